// How far the game walks a count read from a quest file ("ActNum",
// "TextNum", "Steps", "Num", "BPSlots"): over the indices 1, 2, ... that are
// not above the count's number reading, so "2.5" admits 1 and 2. The "S i"
// keys of an action beyond its "Steps" are never run.
#pragma once

#include <cstddef>
#include <string_view>

namespace morvane::syntax {

// Counts are held in 16 bits: no count reaches beyond this.
inline constexpr int kMaxCount = 32767;

// The last index admitted by the count `text`: 0 for a missing, negative or
// unreadable count, at most kMaxCount.
int IndexLimit(std::string_view text);

// The same, and never beyond a table of `table_size` entries: the main file
// may have been edited since the table was built.
int IndexLimit(std::string_view text, std::size_t table_size);

}  // namespace morvane::syntax
