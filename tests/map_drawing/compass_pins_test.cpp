// The pins given to Graphviz: the grid layout's cells in inches, item pages
// apart beneath the places.
#include "map_drawing/compass_pins.h"

#include <gtest/gtest.h>

#include "map_drawing/grid_layout.h"

namespace morvane::map_drawing {
namespace {

MapNode Place(std::int16_t number, bool item = false) {
    MapNode node;
    node.number = number;
    node.title = "Place";
    node.item = item;
    return node;
}

MapEdge Exit(std::int16_t from, std::int16_t to, int exit) {
    return {from,  to, MapEdgeKind::OneWay, ExitSide(exit), ExitSide(OppositeExit(exit)), "",
            false, {}};
}

// The hall (1) with the yard (2) to its east; the well (3) reached by a
// step only; the lamp (4) an item page.
QuestMap HallYardWellLamp() {
    QuestMap map;
    map.nodes = {Place(1), Place(2), Place(3), Place(4, true)};
    map.edges = {Exit(1, 2, 6), {1, 3, MapEdgeKind::Step, "", "", "L", false, {}}};
    return map;
}

TEST(CompassPins, EveryNodeIsPinnedToItsGridCellItemsBeneath) {
    const QuestMap map = HallYardWellLamp();
    const CompassPins pins = PinByCompass(map);
    const GridLayout layout = LayOutOnGrid(map);
    ASSERT_EQ(pins.at.size(), map.nodes.size());
    for (std::size_t i = 0; i < map.nodes.size(); ++i) {
        // Columns east, rows south; Graphviz's y grows upwards.
        EXPECT_DOUBLE_EQ(pins.at[i].first, layout.cells[i].column * pins.column_width) << i;
        EXPECT_DOUBLE_EQ(pins.at[i].second, -layout.cells[i].row * pins.row_height) << i;
    }
    EXPECT_DOUBLE_EQ(pins.at[1].first - pins.at[0].first, pins.column_width);
    EXPECT_DOUBLE_EQ(pins.at[1].second, pins.at[0].second);
    EXPECT_LT(pins.at[3].second, pins.at[0].second - pins.row_height);  // y grows upwards
    ASSERT_TRUE(pins.items_caption_at);
    EXPECT_DOUBLE_EQ(pins.items_caption_at->second, pins.at[3].second);
    EXPECT_DOUBLE_EQ(pins.items_caption_at->first, pins.at[3].first - pins.column_width);
    EXPECT_EQ(pins.followed, (std::vector<bool>{true, false}));
}

TEST(CompassPins, ExitSidesReadBack) {
    for (int exit = 0; exit < 8; ++exit)
        EXPECT_EQ(ExitOfSide(ExitSide(exit)), exit);
    EXPECT_FALSE(ExitOfSide(""));
    EXPECT_FALSE(ExitOfSide("up"));
}

}  // namespace
}  // namespace morvane::map_drawing
