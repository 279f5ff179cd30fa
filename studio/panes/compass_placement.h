// Where each place of a quest's map stands on a grid of whole cells, by the
// compass: a place reached by an exit "N" stands one cell north of the place
// the exit leaves, and so on for the eight directions, as far as the map
// lets it (a cell already taken gives way to the nearest free one). The
// Map pane draws its places at these cells.
#pragma once

#include <cstddef>
#include <vector>

#include "map_drawing/map_graph.h"

namespace morvane::studio::panes {

struct GridCell {
    int x = 0;  // east grows
    int y = 0;  // south grows
    bool operator==(const GridCell& other) const { return x == other.x && y == other.y; }
};

// The cell of each node of `map`, in the order of map.nodes; no two alike.
// Places joined by exits or steps stand together, from the lowest-numbered
// place of each group on; groups stand side by side, west to east.
std::vector<GridCell> PlaceByCompass(const map_drawing::QuestMap& map);

// The cell one step from (0, 0) in direction `exit` (0 to 7 in the exit
// keys' order: N, NW, W, SW, S, SE, E, NE).
GridCell CompassStep(int exit);

// The direction (0 to 7, as above) nearest to the way from (0, 0) to
// (dx, dy), y growing south; N for (0, 0).
int NearestDirection(double dx, double dy);

}  // namespace morvane::studio::panes
