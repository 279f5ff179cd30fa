// Where each place of a quest's map stands on the grid: the map drawing's
// compass placement (map_drawing/compass_placement.h) for every place it
// can put by its exits' directions, and for the rest (places joined only by
// steps, or whose cells were taken) the free cell nearest to a place they
// are joined to, else rows of their own below the map. Item pages are not
// places: they stand apart in rows of their own beneath all that, after a
// free cell for their caption, as `morvane-check map` draws them. The Map
// pane draws every place on the grid, without Graphviz, so that a map of
// tens of thousands of places is laid out at once.
#pragma once

#include <vector>

#include "map_drawing/compass_placement.h"
#include "map_drawing/map_graph.h"

namespace morvane::studio::panes {

using map_drawing::GridCell;

// The cell of each node of `map`, in the order of map.nodes; no two alike.
// The cell just west of the first item page is left free.
std::vector<GridCell> PlaceByCompass(const map_drawing::QuestMap& map);

// The direction (0 to 7 in the exit keys' order: N, NW, W, SW, S, SE, E,
// NE) nearest to the way from (0, 0) to (dx, dy), y growing south; N for
// (0, 0).
int NearestDirection(double dx, double dy);

// The exit (0 to 7) of a side as the map names it ("n", "nw", ...), or -1.
int ExitOfSide(const std::string& side);

}  // namespace morvane::studio::panes
