#include "location_editor/pending_list.h"

#include <utility>

namespace morvane {

bool PendingList::Add(CondText entry) {
    if (IsFull())
        return false;
    entries_.push_back(std::move(entry));
    return true;
}

}  // namespace morvane
