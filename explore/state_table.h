// The states the explorer has met, each stored once: a state is a row of
// 16-bit words (CurLoc, PrevLoc, the backpack slots, the variable values),
// all rows of one quest being equally wide. Rows live end to end in one
// array and are found again through an open-addressing hash table of their
// numbers, so a state costs its words and a few bytes of table, and never a
// string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace morvane::explore {

using StateId = std::uint32_t;

class StateTable {
  public:
    // `width` words a state; at least 1.
    explicit StateTable(std::size_t width);

    std::size_t Width() const { return width_; }
    std::size_t Size() const { return rows_.size() / width_; }

    // The number of the state `words` (Width() words), and whether it was
    // new: a new state is stored and numbered Size() - 1. `words` must not
    // point into the table itself.
    std::pair<StateId, bool> Insert(const std::int16_t* words);

    // The number of the state `words`, if it is stored.
    bool Find(const std::int16_t* words, StateId& id) const;

    // The words of state `id` (valid until the next Insert).
    const std::int16_t* Row(StateId id) const { return rows_.data() + id * width_; }

  private:
    std::uint64_t Hash(const std::int16_t* words) const;
    bool SameRow(StateId id, const std::int16_t* words) const;
    // The slot that holds `words`, or the empty slot where it belongs.
    std::size_t SlotOf(const std::int16_t* words, std::uint64_t hash) const;
    void Grow();

    std::size_t width_;
    std::vector<std::int16_t> rows_;
    // Each slot holds a state's number plus one; 0 marks an empty slot. The
    // table is at most half full, so probes stay short.
    std::vector<std::uint32_t> slots_;
};

}  // namespace morvane::explore
