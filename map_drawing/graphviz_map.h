// A map drawn by Graphviz's library: every place in its cell of the grid
// layout (grid_layout.h), west left of east and north up; Graphviz routes
// every edge, leaving its place on its compass side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map_drawing/map_graph.h"

namespace morvane::map_drawing {

// The map drawn in `format` ("svg", "png"), or for "dot" the graph text
// without layout. Empty with `error` set when Graphviz fails.
std::optional<std::string> DrawMap(const QuestMap& map, const std::string& format,
                                   std::string& error);

// The map's layout, for a front end that draws it itself. Points in
// Graphviz's units (72 to the inch), y growing downwards, (0, 0) top left.
struct LaidOutNode {
    const MapNode* node = nullptr;  // into the map laid out
    std::string label;              // as drawn, lines joined by "\n"
    double x = 0, y = 0;            // the centre
    double width = 0, height = 0;
};

struct LaidOutEdge {
    const MapEdge* edge = nullptr;
    // A B-spline: the first point, then three more for each cubic piece.
    std::vector<std::pair<double, double>> points;
    // Where an arrowhead ends, when the edge has one at that end.
    std::optional<std::pair<double, double>> arrow_at_head, arrow_at_tail;
};

struct MapLayout {
    double width = 0, height = 0;
    std::vector<LaidOutNode> nodes;
    std::vector<LaidOutEdge> edges;
};

std::optional<MapLayout> LayOutMap(const QuestMap& map, std::string& error);

}  // namespace morvane::map_drawing
