// Where each node of a map is pinned before Graphviz lays out the rest: the
// compass placement's grid (compass_placement.h) turned into inches, item
// pages in a row of their own beneath it.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "map_drawing/map_graph.h"

namespace morvane::map_drawing {

struct CompassPins {
    // Per node of the map: its centre in inches, y growing upwards as
    // Graphviz counts; none where Graphviz places the node.
    std::vector<std::optional<std::pair<double, double>>> at;
    // Per edge of the map: true when the grid shows the exit on its side.
    std::vector<bool> followed;
    // Where the item pages' row is captioned, when there are item pages.
    std::optional<std::pair<double, double>> items_caption_at;
    // The grid's cell, in inches.
    double column_width = 1;
    double row_height = 1;
};

CompassPins PinByCompass(const QuestMap& map);

// Pins each node that the compass left (none in `pins.at`) to the free cell
// of the grid nearest to where Graphviz put it (`placed_at`, in the pins'
// inches): Graphviz chooses the neighbourhood, the grid keeps boxes apart.
// Nodes without a place in `placed_at` stay unpinned.
void SnapToFreeCells(CompassPins& pins,
                     const std::vector<std::optional<std::pair<double, double>>>& placed_at);

// The exit (0 to 7 in the exit keys' order) of a compass side ("n",
// "sw", ...); none for an empty or unknown side.
std::optional<int> ExitOfSide(const std::string& side);

}  // namespace morvane::map_drawing
