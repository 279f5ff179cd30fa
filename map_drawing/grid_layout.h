// Where every node of a map stands on the grid: the one layout of every map
// the project draws (`morvane-check map`, `--map-svg`, the game's automap and
// the studio's Map pane), so that a quest puts each place in the same cell
// wherever it is drawn. Plain C++, no Qt and no Graphviz: Graphviz only
// routes the edges between the cells given here.
//
// Places stand where the compass placement (compass_placement.h) puts them
// by their exits' directions; each place it leaves (joined only by steps, or
// whose cells were taken) goes to the free cell nearest a place it is joined
// to, and the rest in rows of their own below the map. Item pages are not
// places: they stand in rows beneath all that, after a free cell for their
// caption.
#pragma once

#include <optional>
#include <vector>

#include "map_drawing/compass_placement.h"
#include "map_drawing/map_graph.h"

namespace morvane::map_drawing {

struct GridLayout {
    // Per node of the map, in the order of map.nodes: its cell, no two alike.
    std::vector<GridCell> cells;
    // Per edge of the map: true when the grid shows the exit on its side.
    std::vector<bool> followed;
    // The free cell just west of the first item page, where the row is
    // captioned; none when the map has no item pages.
    std::optional<GridCell> items_caption;
};

GridLayout LayOutOnGrid(const QuestMap& map);

}  // namespace morvane::map_drawing
