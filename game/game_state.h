// Everything a game remembers, under the names the quest format and its
// documentation use. Quest data itself is not part of it: every title, text,
// action and step is looked up in its file (through the quest index, which
// sees each file as it is on disk) when it is needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::game {

// One quest variable.
struct VarEntry {
    std::string Name;
    std::int16_t Value = 0;
};

struct GameState {
    // The quest main file's name as given; a relative name is taken against
    // QuestDir.
    std::string MainFile;
    // The quest folder, made absolute when the quest was chosen. Every
    // relative name (main file, resource files, saved games) is resolved
    // against it.
    std::string QuestDir;
    // The resource file names, in the main file's order (Res 1 first).
    std::vector<std::string> ResFiles;
    // The variables, in the main file's order (Var 1 first).
    std::vector<VarEntry> Vars;
    // The backpack slots (slot 1 first); each holds an item's location
    // number, or 0 when free.
    std::vector<std::int16_t> Backpack;
    // The location on show, the one shown before it, and the one a new
    // play window opens on.
    std::int16_t CurLoc = 0;
    std::int16_t PrevLoc = 0;
    std::int16_t StartLoc = 0;
    // Set by a take step that finds the backpack full; stops the rest of the
    // running action.
    bool StopSteps = false;
    // The file (as Findwhere named it) that holds the location on show; the
    // location's exits, actions and steps are read from it.
    std::string LocFile;
    // The player's notes: kept for the whole run, never saved, never cleared
    // by a new game.
    std::string NotesText;
};

}  // namespace morvane::game
