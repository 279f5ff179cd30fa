// Where each node of a map is pinned for Graphviz, which then only routes
// the edges: the grid layout's cells (grid_layout.h) turned into inches.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "map_drawing/map_graph.h"

namespace morvane::map_drawing {

struct CompassPins {
    // Per node of the map: its centre in inches, y growing upwards as
    // Graphviz counts.
    std::vector<std::pair<double, double>> at;
    // Per edge of the map: true when the grid shows the exit on its side.
    std::vector<bool> followed;
    // Where the item pages' row is captioned, when there are item pages.
    std::optional<std::pair<double, double>> items_caption_at;
    // The grid's cell, in inches.
    double column_width = 1;
    double row_height = 1;
};

CompassPins PinByCompass(const QuestMap& map);

}  // namespace morvane::map_drawing
