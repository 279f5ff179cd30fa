// One list of entries that the dialogs have confirmed since the program
// started or since the last OK: its entries are numbered from 1 in the order
// they were added, and it holds at most kPendingCapacity of them.
#pragma once

#include <cstdint>
#include <vector>

#include "shared/location_block.h"

namespace morvane::location_editor {

inline constexpr std::int16_t kPendingCapacity = 10000;

class PendingList {
  public:
    // Appends the entry as number Count() + 1. A full list refuses it and
    // stays as it was, so nothing pending is ever overwritten.
    bool Add(shared::CondText entry);

    // Entries 1 to Count(), in the order they were added.
    const std::vector<shared::CondText>& Entries() const { return entries_; }
    std::int16_t Count() const { return static_cast<std::int16_t>(entries_.size()); }
    bool IsFull() const { return Count() >= kPendingCapacity; }

    // Drops every entry; the next one added is number 1 again.
    void Reset() { entries_.clear(); }

  private:
    std::vector<shared::CondText> entries_;
};

}  // namespace morvane::location_editor
