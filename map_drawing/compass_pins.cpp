#include "map_drawing/compass_pins.h"

#include <algorithm>

#include "map_drawing/grid_layout.h"

namespace morvane::map_drawing {

namespace {

// The widest label line, in characters: the grid's columns must hold it.
std::size_t WidestTitle(const QuestMap& map) {
    std::size_t widest = 4;
    for (const MapNode& node : map.nodes)
        widest = std::max(widest, std::min<std::size_t>(node.title.size(), 27));
    return widest;
}

}  // namespace

CompassPins PinByCompass(const QuestMap& map) {
    // A column as wide as the widest box and a gap; a row as high as a box
    // of two lines and room for a label between.
    CompassPins pins;
    pins.column_width = 0.085 * static_cast<double>(WidestTitle(map)) + 0.7;
    pins.row_height = map.numbered ? 1.1 : 0.9;
    const GridLayout layout = LayOutOnGrid(map);
    const auto inches = [&](GridCell cell) {
        return std::make_pair(cell.column * pins.column_width, -cell.row * pins.row_height);
    };
    pins.at.reserve(layout.cells.size());
    for (const GridCell& cell : layout.cells)
        pins.at.push_back(inches(cell));
    pins.followed = layout.followed;
    if (layout.items_caption)
        pins.items_caption_at = inches(*layout.items_caption);
    return pins;
}

}  // namespace morvane::map_drawing
