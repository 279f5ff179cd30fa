// The one grid layout: compass places first, a place joined only by steps
// beside what it is joined to, a place joined to nothing in a row below,
// item pages beneath all that behind a free caption cell, no two nodes in
// one cell.
#include "map_drawing/grid_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace morvane::map_drawing {
namespace {

constexpr int kN = 0, kE = 6;

MapNode Node(std::int16_t number, bool item = false) {
    MapNode node;
    node.number = number;
    node.item = item;
    return node;
}

MapEdge Exit(std::int16_t from, std::int16_t to, int exit) {
    return {from,  to, MapEdgeKind::OneWay, ExitSide(exit), ExitSide(OppositeExit(exit)), "",
            false, {}};
}

MapEdge Step(std::int16_t from, std::int16_t to) {
    return {from, to, MapEdgeKind::Step, "", "", "L", false, {}};
}

// The hall (1) with the yard (2) north and the shed (3) east; the well (4)
// reached only by a step from the shed; the attic (5) joined to nothing;
// the lamp (6) an item page, with a step from it to the well.
QuestMap Farm() {
    QuestMap map;
    map.nodes = {Node(1), Node(2), Node(3), Node(4), Node(5), Node(6, true)};
    map.edges = {Exit(1, 2, kN), Exit(1, 3, kE), Step(3, 4), Step(6, 4)};
    return map;
}

bool Neighbours(GridCell a, GridCell b) {
    return !(a == b) && std::abs(a.column - b.column) <= 1 && std::abs(a.row - b.row) <= 1;
}

TEST(GridLayout, EachKindOfPlaceStandsWhereItBelongs) {
    const GridLayout layout = LayOutOnGrid(Farm());
    const auto& cell = layout.cells;
    ASSERT_EQ(cell.size(), 6u);
    EXPECT_EQ(cell[1], (GridCell{cell[0].column, cell[0].row - 1}));  // the yard north
    EXPECT_EQ(cell[2], (GridCell{cell[0].column + 1, cell[0].row}));  // the shed east
    EXPECT_TRUE(Neighbours(cell[3], cell[2]));                        // the well by the shed
    int lowest_place = cell[0].row, west = cell[0].column;
    for (int i = 0; i < 5; ++i) {
        if (i != 4)
            lowest_place = std::max(lowest_place, cell[i].row);
        west = std::min(west, cell[i].column);
    }
    EXPECT_EQ(cell[4].row, lowest_place + 2);  // the attic below
    EXPECT_EQ(cell[5].row, cell[4].row + 2);   // the lamp beneath it
    ASSERT_TRUE(layout.items_caption);
    EXPECT_EQ(*layout.items_caption, (GridCell{cell[5].column - 1, cell[5].row}));
    EXPECT_EQ(layout.items_caption->column, west);
    std::set<std::pair<int, int>> taken{{layout.items_caption->column, layout.items_caption->row}};
    for (const GridCell& c : cell)
        taken.insert({c.column, c.row});
    EXPECT_EQ(taken.size(), 7u);  // six nodes and the caption, each a cell of its own
    EXPECT_EQ(layout.followed, (std::vector<bool>{true, true, false, false}));
}

TEST(GridLayout, AChainOfStepsHangsTogetherWhateverTheOrderOfThePlaces) {
    // 1 east of nothing but a step to 5, 5 to 4, 4 to 3: sections in the
    // reverse of the chain's order.
    QuestMap map;
    map.nodes = {Node(1), Node(2), Node(3), Node(4), Node(5)};
    map.edges = {Exit(1, 2, kE), Step(4, 3), Step(5, 4), Step(1, 5)};
    const GridLayout layout = LayOutOnGrid(map);
    EXPECT_TRUE(Neighbours(layout.cells[4], layout.cells[0]));
    EXPECT_TRUE(Neighbours(layout.cells[3], layout.cells[4]));
    EXPECT_TRUE(Neighbours(layout.cells[2], layout.cells[3]));
    EXPECT_FALSE(layout.items_caption);
}

TEST(GridLayout, AnEmptyMapHasNoCells) {
    const GridLayout layout = LayOutOnGrid(QuestMap{});
    EXPECT_TRUE(layout.cells.empty());
    EXPECT_FALSE(layout.items_caption);
}

}  // namespace
}  // namespace morvane::map_drawing
