// Building the game's tables from the quest main file, as New Game and Load
// Game do: the resource file names, the variable names, the backpack slots,
// and (for New Game) the starting values.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"

namespace morvane::game {

struct QuestTables {
    std::vector<std::string> ResFiles;
    std::vector<VarEntry> Vars;          // names in place, values 0
    std::vector<std::int16_t> Backpack;  // every slot free
};

// A lookup in the main file: header and key in, value out.
using MainLookup = std::function<std::string(std::string_view header, std::string_view key)>;

struct QuestTablesResult {
    std::optional<QuestTables> tables;
    std::string error;  // why the quest cannot start, when tables is empty
};

// A count that sizes a table ("Num" of "<RESFILES>" or "<VARIABLES>",
// "BPSlots"): a whole number from 0 to 32767 in `main`, the main file;
// otherwise empty, and `error` says why, naming the key and the file
// `main_name`.
std::optional<std::size_t> ReadTableCount(const MainLookup& main, std::string_view header,
                                          std::string_view key, const std::string& main_name,
                                          std::string& error);

// Reads the tables from `main`, the main file, which messages call
// `main_name`. The three counts ("Num" of "<RESFILES>" and of
// "<VARIABLES>", "BPSlots") must each be a whole number from 0 to 32767;
// otherwise nothing is built and the error names the key and the file.
QuestTablesResult ReadQuestTables(const MainLookup& main, const std::string& main_name);

// Sets each variable to its starting value ("Var" i "N", rounded half to
// even). A value that does not fit 16 bits leaves the variable at 0; the
// returned messages say which.
std::vector<std::string> ApplyStartValues(const MainLookup& main, const std::string& main_name,
                                          std::vector<VarEntry>& vars);

}  // namespace morvane::game
