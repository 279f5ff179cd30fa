// Places laid out on a grid by the compass directions of the exits between
// them: west left of east, north above south, the diagonals between. Plain
// C++, no Qt and no Graphviz. The grid layout (grid_layout.h) asks it first
// and places what it leaves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace morvane::map_drawing {

// An exit as the placement takes it: from place `from` to place `to`
// (indices into the places) in the compass direction `direction`, 0 to 7 in
// the exit keys' order (N, NW, W, SW, S, SE, E, NE).
struct PlacementExit {
    std::size_t from = 0;
    std::size_t to = 0;
    int direction = 0;
};

// A cell of the grid: columns grow eastwards, rows southwards.
struct GridCell {
    int column = 0;
    int row = 0;
};

bool operator==(const GridCell& a, const GridCell& b);

// The one key that names a cell, for every set and map of cells of the
// grid. Every cell has its own key, negative columns and rows included; the
// bits are moved as an unsigned number, since shifting a negative one is
// undefined.
std::uint64_t CellKey(GridCell cell);

struct CompassPlacement {
    // Per place: its cell, or none when it is left to Graphviz (it has no
    // exit with a direction, or every cell its exits point to was taken).
    std::vector<std::optional<GridCell>> cells;
    // Per exit: whether the grid shows it as it is written (its target lies
    // on its side of its source). An exit that contradicts the others, one
    // with an end left to Graphviz, and one back to its own place are not.
    std::vector<bool> followed;
};

// The grid step of `direction` (0 to 7, as in PlacementExit).
GridCell CompassStep(int direction);

// The direction (0 to 7) nearest to the way from (0, 0) to (dx, dy), y
// growing south as the rows do; N for (0, 0).
int NearestDirection(double dx, double dy);

// Walks each group of places joined by exits breadth first from its first
// place, putting each neighbour one step in its exit's direction (further
// along when that cell is taken). Groups are set side by side, west to
// east, in the order of their first places. Runs in time linear in the
// places and exits (hashing aside), for maps of tens of thousands of places.
// Exits with an index out of range or a direction outside 0 to 7 are not
// followed.
CompassPlacement PlaceByCompass(std::size_t place_count, const std::vector<PlacementExit>& exits);

}  // namespace morvane::map_drawing
