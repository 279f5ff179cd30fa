/*
 * Stores each distinct state row once and numbers rows in the order they were first inserted.
 * Insert and Find both hash the row, then SlotOf probes linearly from the hashed slot until it
 * meets the same row or an empty slot. When Insert adds a row that would push the table to half
 * full, Grow doubles the slots and re-places every number before the new one is written. Slot
 * counts stay powers of two, so a mask takes the place of a modulo.
 */
#include "explore/state_table.h"

#include <algorithm>
#include <cstring>

#include "explore/hash_mix.h"

namespace morvane::explore {

namespace {

// A power of two: SlotOf and Grow mask with size minus one, and doubling keeps it a power of two.
constexpr std::size_t kFirstSlots = 1024;

}  // namespace

// The width is clamped to 1 so that Size() never divides by zero.
StateTable::StateTable(std::size_t width) : width_(std::max<std::size_t>(width, 1)) {
    slots_.assign(kFirstSlots, 0);
}

std::uint64_t StateTable::Hash(const std::int16_t* words) const {
    std::uint64_t hash = width_;
    std::size_t i = 0;
    // Four words at a time; the last chunk is padded with zeros.
    for (; i + 4 <= width_; i += 4) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, words + i, sizeof chunk);
        hash = Mix(hash ^ chunk);
    }
    if (i < width_) {
        std::uint64_t chunk = 0;
        // Only the leftover words are copied, and the rest of the chunk stays zero. For example,
        // with width 6 the loop takes words 0 to 3 and this takes words 4 and 5.
        std::memcpy(&chunk, words + i, (width_ - i) * sizeof(std::int16_t));
        hash = Mix(hash ^ chunk);
    }
    return hash;
}

bool StateTable::SameRow(StateId id, const std::int16_t* words) const {
    return std::memcmp(Row(id), words, width_ * sizeof(std::int16_t)) == 0;
}

std::size_t StateTable::SlotOf(const std::int16_t* words, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    // This ends because the table is kept under half full, so an empty slot always stops the
    // probe.
    while (slots_[slot] != 0 && !SameRow(slots_[slot] - 1, words))
        slot = (slot + 1) & mask;
    return slot;
}

bool StateTable::Find(const std::int16_t* words, StateId& id) const {
    const std::size_t slot = SlotOf(words, Hash(words));
    if (slots_[slot] == 0)
        return false;
    id = slots_[slot] - 1;
    return true;
}

std::pair<StateId, bool> StateTable::Insert(const std::int16_t* words) {
    const std::uint64_t hash = Hash(words);
    std::size_t slot = SlotOf(words, hash);
    if (slots_[slot] != 0)
        return {slots_[slot] - 1, false};
    // The number is taken before the row is appended, so it equals the new Size() - 1.
    const auto id = static_cast<StateId>(Size());
    // Appending may reallocate rows_. That is why `words` must not point into the table, since it
    // is read again below.
    rows_.insert(rows_.end(), words, words + width_);
    // Size() already counts the new row. With 1024 slots, the 512th row (id 511) gives 2 * 513 >
    // 1024, so the table doubles to 2048 before that number is stored.
    if (2 * (Size() + 1) > slots_.size()) {
        Grow();
        // The slot found before growing means nothing in the new table, so the probe is redone
        // with the saved hash.
        slot = SlotOf(words, hash);
    }
    slots_[slot] = id + 1;
    return {id, true};
}

void StateTable::Grow() {
    // Entries keep their numbers and only change position. No row comparison is needed because
    // stored rows are all distinct.
    std::vector<std::uint32_t> old = std::move(slots_);
    slots_.assign(old.size() * 2, 0);
    const std::size_t mask = slots_.size() - 1;
    for (const std::uint32_t entry : old) {
        if (entry == 0)
            continue;
        std::size_t slot = Hash(Row(entry - 1)) & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = entry;
    }
}

}  // namespace morvane::explore
