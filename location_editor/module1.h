// The pending actions and description texts of the location being composed:
// what the action and text dialogs append to and what OK writes into the
// location block.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "location_editor/pending_list.h"
#include "shared/location_block.h"

namespace morvane::location_editor {

class PendingEntries {
  public:
    const std::vector<shared::CondText>& Acts() const { return acts_.Entries(); }
    const std::vector<shared::CondText>& Texts() const { return texts_.Entries(); }
    std::int16_t ActCount() const { return acts_.Count(); }
    std::int16_t TextCount() const { return texts_.Count(); }

    // False, with nothing stored, when the list already holds kPendingCapacity.
    bool AddAct(shared::CondText entry) { return acts_.Add(std::move(entry)); }
    bool AddText(shared::CondText entry) { return texts_.Add(std::move(entry)); }

    // Both counts back to 0, as after OK.
    void ResetCounts() {
        acts_.Reset();
        texts_.Reset();
    }

  private:
    PendingList acts_;
    PendingList texts_;
};

}  // namespace morvane::location_editor
