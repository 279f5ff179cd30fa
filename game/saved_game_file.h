// The saved-game file: one number a line in number form, each line ended by
// carriage return and line feed, in this order: the current location, the
// previous location, every backpack slot, every variable value. No header,
// no names and no counts: both sides take the counts from the main file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::game {

struct SavedGame {
    std::int16_t CurLoc = 0;
    std::int16_t PrevLoc = 0;
    std::vector<std::int16_t> Backpack;
    std::vector<std::int16_t> Values;  // the variables' values, Var 1 first
};

// The bytes of the saved-game file.
std::string FormatSavedGame(const SavedGame& saved);

struct SavedGameRead {
    std::optional<SavedGame> saved;
    std::string error;  // why the file cannot be loaded, when saved is empty
};

// Reads a saved game for a quest with `slots` backpack slots and `vars`
// variables from `bytes`, which messages call `name`. Each line is read with
// the number reading (blanks and trailing letters are passed over; a line
// that is no number reads as 0); lines behind the last one needed are not
// read. Fails when the file has fewer lines than the positions and the
// backpack slots need, or a number does not fit 16 bits. A file that ends
// before the last variables (a save of an older version of the quest, before
// they were added at the end of the list) gives fewer Values than `vars`.
SavedGameRead ParseSavedGame(std::string_view bytes, std::size_t slots, std::size_t vars,
                             const std::string& name);

// The same, reading `in` line by line and only as far as needed, so that a
// huge file costs no memory. ParseSavedGame is its reference.
SavedGameRead ReadSavedGame(std::istream& in, std::size_t slots, std::size_t vars,
                            const std::string& name);

// A line is read by its first kSavedLineKept bytes behind its leading
// blanks: ample for any number, and a line of gigabytes costs no memory.
inline constexpr std::size_t kSavedLineKept = 4096;

}  // namespace morvane::game
