// Finding the saved games of a quest in its folder, for Load Game's input
// box to offer. Only reads: a file is offered, never changed.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::game {

// One saved game found in the quest folder.
struct FoundSavedGame {
    std::string name;        // the file's name inside the quest folder
    std::time_t modified{};  // when it was last written
    long modified_ns = 0;    // and the nanoseconds, to order saves of one second
};

// The most saved games that Load Game offers: the newest ones.
inline constexpr std::size_t kMostOfferedSavedGames = 100;

// True when `bytes` read as a saved game of a quest with `slots` backpack
// slots and `vars` variables, exactly as the save step writes one: 2 +
// slots + vars lines (ended by CR LF or LF), each a whole number from
// -32768 to 32767 with blanks around it at most, and nothing behind them
// but empty lines.
bool IsSavedGameOfShape(std::string_view bytes, std::size_t slots, std::size_t vars);

// The regular files directly inside `quest_dir` that are saved games of
// that shape, newest first (equal times by name), at most `most` of them. A
// folder that cannot be read gives none; a file larger than any saved game
// of that shape is not read.
std::vector<FoundSavedGame> FindSavedGames(const std::string& quest_dir, std::size_t slots,
                                           std::size_t vars,
                                           std::size_t most = kMostOfferedSavedGames);

// How Load Game's box lists a found game: "tavern.sav (2026-12-13 02:10)",
// the date in local time.
std::string SavedGameLabel(const FoundSavedGame& found);

}  // namespace morvane::game
