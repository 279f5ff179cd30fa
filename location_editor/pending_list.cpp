/*
 * Appends a confirmed entry, refusing it once the list holds kPendingCapacity entries.
 */
#include "location_editor/pending_list.h"

#include <utility>

namespace morvane::location_editor {

bool PendingList::Add(shared::CondText entry) {
    if (IsFull())
        return false;
    entries_.push_back(std::move(entry));
    return true;
}

}  // namespace morvane::location_editor
