// The pins given to Graphviz: the compass grid in inches, item pages apart,
// and the nodes Graphviz placed moved onto free cells.
#include "map_drawing/compass_pins.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(CompassPins, PlacesOnTheGridItemsBeneathTheRestLeft) {
    const CompassPins pins = PinByCompass(HallYardWellLamp());
    ASSERT_TRUE(pins.at[0] && pins.at[1] && pins.at[3]);
    EXPECT_FALSE(pins.at[2]);
    EXPECT_DOUBLE_EQ(pins.at[1]->first - pins.at[0]->first, pins.column_width);
    EXPECT_DOUBLE_EQ(pins.at[1]->second, pins.at[0]->second);
    EXPECT_LT(pins.at[3]->second, pins.at[0]->second - pins.row_height);  // y grows upwards
    ASSERT_TRUE(pins.items_caption_at);
    EXPECT_DOUBLE_EQ(pins.items_caption_at->second, pins.at[3]->second);
    EXPECT_EQ(pins.followed, (std::vector<bool>{true, false}));
}

TEST(CompassPins, ANodeGraphvizPutOnATakenCellMovesToTheNearestFreeOne) {
    CompassPins pins = PinByCompass(HallYardWellLamp());
    const auto hall = *pins.at[0];
    // Graphviz put the well almost on the hall.
    SnapToFreeCells(pins, {std::nullopt, std::nullopt,
                           std::make_pair(hall.first + 0.1, hall.second - 0.1), std::nullopt});
    ASSERT_TRUE(pins.at[2]);
    const double columns = (pins.at[2]->first - hall.first) / pins.column_width;
    const double rows = (pins.at[2]->second - hall.second) / pins.row_height;
    EXPECT_FALSE(columns == 0 && rows == 0);
    EXPECT_FALSE(columns == 1 && rows == 0);  // the yard's cell
    // One step away from where Graphviz put it.
    EXPECT_LE(std::abs(columns), 1.0);
    EXPECT_LE(std::abs(rows), 1.0);
}

TEST(CompassPins, TwoNodesGraphvizPutTogetherGetCellsOfTheirOwn) {
    QuestMap map;
    map.nodes = {Place(1), Place(2)};
    CompassPins pins = PinByCompass(map);
    SnapToFreeCells(pins, {std::make_pair(3.0, 3.0), std::make_pair(3.0, 3.0)});
    ASSERT_TRUE(pins.at[0] && pins.at[1]);
    EXPECT_NE(*pins.at[0], *pins.at[1]);
}

TEST(CompassPins, ExitSidesReadBack) {
    for (int exit = 0; exit < 8; ++exit)
        EXPECT_EQ(ExitOfSide(ExitSide(exit)), exit);
    EXPECT_FALSE(ExitOfSide(""));
    EXPECT_FALSE(ExitOfSide("up"));
}

}  // namespace
}  // namespace morvane::map_drawing
