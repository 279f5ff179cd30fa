// The terminal's "map": a line per visited place, in the order of their
// location numbers, with its open exits and where each leads.
#pragma once

#include <string>

#include "game/automap.h"

namespace morvane::walkthrough {

// "Map:" then, per place, two blanks, its title (with " (you are here)" for
// the current one), ":" and its open exits as "N Yard" or "E unexplored",
// joined by ", "; "no open exits" where there are none. "Map: (empty)"
// before the first game.
std::string MapText(const game::Automap& map);

}  // namespace morvane::walkthrough
