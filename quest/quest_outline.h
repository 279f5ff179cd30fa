// Where a quest's locations, actions and texts stand: each location as the
// game finds it (the file Findwhere names), with the lines of its header, of
// each action's text and of each description text, and the conditions and
// texts the explorer needs to tell what a display showed, and whether an
// action there may step back ("P") to the previous location.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/game.h"

namespace morvane::quest {

// One action ("YslA" i / "Actn_" i) or description text ("Ysl" i / "Text" i).
struct OutlineEntry {
    std::string condition;
    std::string text;
    int line = 0;  // the line of "Actn_" i or "Text" i; 0 when the key is missing
};

struct OutlineLocation {
    std::int16_t number = 0;
    std::string file;  // as the main file names it
    int line = 0;      // the line of "<LOC_ n>"
    std::string title;
    std::vector<OutlineEntry> actions;
    std::vector<OutlineEntry> texts;
    // Some step of an action here may be "P", the one step that reads
    // PrevLoc; true too when the steps were too many to read.
    bool may_step_back = true;
};

class QuestOutline {
  public:
    // Reads every quest file of the game's quest once. `game` must have
    // started a game (its ResFiles are read from it) and is only asked
    // Findwhere.
    explicit QuestOutline(const game::Game& game);

    const std::vector<OutlineLocation>& Locations() const { return locations_; }
    // The index in Locations() of location `number`, or -1.
    int IndexOf(std::int16_t number) const;

  private:
    std::vector<OutlineLocation> locations_;
    std::unordered_map<std::int16_t, int> index_;
};

}  // namespace morvane::quest
