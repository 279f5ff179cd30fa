#include "map_drawing/compass_pins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "map_drawing/compass_placement.h"

namespace morvane::map_drawing {

namespace {

std::string NodeKey(std::int16_t number, const std::string& key) {
    return key.empty() ? std::to_string(number) : key;
}

// The widest label line, in characters: the grid's columns must hold it.
std::size_t WidestTitle(const QuestMap& map) {
    std::size_t widest = 4;
    for (const MapNode& node : map.nodes)
        widest = std::max(widest, std::min<std::size_t>(node.title.size(), 27));
    return widest;
}

// The places and exits of the map as the compass placement takes them:
// every node but the item pages, every exit between two of them.
struct CompassInput {
    std::vector<std::size_t> node_of_place;
    std::vector<CompassExit> exits;
    std::vector<std::size_t> edge_of_exit;
};

CompassInput InputOf(const QuestMap& map) {
    CompassInput input;
    std::unordered_map<std::string, std::size_t> place_of;
    for (std::size_t i = 0; i < map.nodes.size(); ++i) {
        const MapNode& node = map.nodes[i];
        if (node.item)
            continue;
        place_of.emplace(NodeKey(node.number, node.key), input.node_of_place.size());
        input.node_of_place.push_back(i);
    }
    for (std::size_t i = 0; i < map.edges.size(); ++i) {
        const MapEdge& edge = map.edges[i];
        const auto exit = ExitOfSide(edge.from_side);
        const auto from = place_of.find(NodeKey(edge.from, {}));
        const auto to = place_of.find(NodeKey(edge.to, edge.to_key));
        if (edge.kind == MapEdgeKind::Step || !exit || from == place_of.end() ||
            to == place_of.end())
            continue;
        input.exits.push_back({from->second, to->second, *exit});
        input.edge_of_exit.push_back(i);
    }
    return input;
}

using Cell = std::pair<long long, long long>;

Cell CellAt(const CompassPins& pins, std::pair<double, double> at) {
    return {std::llround(at.first / pins.column_width), std::llround(at.second / pins.row_height)};
}

std::uint64_t CellKey(Cell cell) {
    return (static_cast<std::uint64_t>(cell.first) << 32) ^ static_cast<std::uint32_t>(cell.second);
}

// The free cell nearest `wanted`, searched ring by ring around it.
Cell NearestFree(const std::unordered_set<std::uint64_t>& taken, Cell wanted) {
    for (long long ring = 0;; ++ring) {
        std::optional<Cell> best;
        long long best_distance = 0;
        for (long long dx = -ring; dx <= ring; ++dx) {
            for (long long dy = -ring; dy <= ring; ++dy) {
                if (std::max(std::llabs(dx), std::llabs(dy)) != ring)
                    continue;  // inside the ring: searched already
                const Cell cell{wanted.first + dx, wanted.second + dy};
                const long long distance = dx * dx + dy * dy;
                if (!taken.count(CellKey(cell)) && (!best || distance < best_distance)) {
                    best = cell;
                    best_distance = distance;
                }
            }
        }
        if (best)
            return *best;
    }
}

}  // namespace

void SnapToFreeCells(CompassPins& pins,
                     const std::vector<std::optional<std::pair<double, double>>>& placed_at) {
    std::unordered_set<std::uint64_t> taken;
    for (const auto& at : pins.at) {
        if (at)
            taken.insert(CellKey(CellAt(pins, *at)));
    }
    if (pins.items_caption_at)
        taken.insert(CellKey(CellAt(pins, *pins.items_caption_at)));
    for (std::size_t i = 0; i < pins.at.size() && i < placed_at.size(); ++i) {
        if (pins.at[i] || !placed_at[i])
            continue;
        const Cell cell = NearestFree(taken, CellAt(pins, *placed_at[i]));
        taken.insert(CellKey(cell));
        pins.at[i] = std::make_pair(static_cast<double>(cell.first) * pins.column_width,
                                    static_cast<double>(cell.second) * pins.row_height);
    }
}

std::optional<int> ExitOfSide(const std::string& side) {
    for (int exit = 0; exit < 8; ++exit) {
        if (!side.empty() && ExitSide(exit) == side)
            return exit;
    }
    return std::nullopt;
}

CompassPins PinByCompass(const QuestMap& map) {
    // A column as wide as the widest box and a gap; a row as high as a box
    // of two lines and room for a label between.
    const double column_width = 0.085 * static_cast<double>(WidestTitle(map)) + 0.7;
    const double row_height = map.numbered ? 1.1 : 0.9;
    CompassPins pins;
    pins.column_width = column_width;
    pins.row_height = row_height;
    pins.at.resize(map.nodes.size());
    pins.followed.assign(map.edges.size(), false);
    const CompassInput input = InputOf(map);
    const CompassPlacement placement = PlaceByCompass(input.node_of_place.size(), input.exits);
    int lowest_row = -1;
    for (std::size_t place = 0; place < placement.cells.size(); ++place) {
        if (const auto& cell = placement.cells[place]) {
            pins.at[input.node_of_place[place]] =
                std::make_pair(cell->column * column_width, -cell->row * row_height);
            lowest_row = std::max(lowest_row, cell->row);
        }
    }
    for (std::size_t exit = 0; exit < input.exits.size(); ++exit)
        pins.followed[input.edge_of_exit[exit]] = placement.followed[exit];
    // Item pages in a row of their own beneath the map, behind a caption.
    const double items_row = -(lowest_row + 2) * row_height;
    double column = column_width;
    for (std::size_t i = 0; i < map.nodes.size(); ++i) {
        if (map.nodes[i].item) {
            pins.at[i] = std::make_pair(column, items_row);
            column += column_width;
        }
    }
    if (column > column_width)
        pins.items_caption_at = std::make_pair(0.0, items_row);
    return pins;
}

}  // namespace morvane::map_drawing
