// The game's automap as a map to draw: the visited places by title, the
// one the player is at marked, an edge per exit seen between two visited
// places (two-way where the exit back is seen too), and an open end per
// exit to a place not visited yet.
#pragma once

#include "game/automap.h"
#include "map_drawing/map_graph.h"

namespace morvane::map_drawing {

QuestMap MapOfVisits(const game::Automap& automap);

}  // namespace morvane::map_drawing
