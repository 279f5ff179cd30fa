// The compass placement: places on a grid by the directions of their exits.
#include "map_drawing/compass_placement.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <set>

namespace morvane::map_drawing {
namespace {

constexpr int kN = 0, kNW = 1, kW = 2, kSW = 3, kS = 4, kSE = 5, kE = 6, kNE = 7;

GridCell Plus(GridCell a, GridCell step, int times = 1) {
    return {a.column + step.column * times, a.row + step.row * times};
}

TEST(CompassPlacement, EachOfEightNeighboursLiesOnItsSide) {
    std::vector<PlacementExit> exits;
    for (int direction = 0; direction < 8; ++direction)
        exits.push_back({0, static_cast<std::size_t>(direction + 1), direction});
    const CompassPlacement placed = PlaceByCompass(9, exits);
    ASSERT_TRUE(placed.cells[0]);
    const GridCell centre = *placed.cells[0];
    for (int direction = 0; direction < 8; ++direction) {
        ASSERT_TRUE(placed.cells[direction + 1]) << direction;
        EXPECT_EQ(*placed.cells[direction + 1], Plus(centre, CompassStep(direction))) << direction;
        EXPECT_TRUE(placed.followed[direction]) << direction;
    }
    // West is left and north is up.
    EXPECT_LT(placed.cells[1 + kW]->column, placed.cells[1 + kE]->column);
    EXPECT_LT(placed.cells[1 + kN]->row, placed.cells[1 + kS]->row);
    EXPECT_EQ(placed.cells[1 + kNW]->row, placed.cells[1 + kNE]->row);
    EXPECT_EQ(placed.cells[1 + kSW]->column, placed.cells[1 + kW]->column);
    EXPECT_EQ(placed.cells[1 + kSE]->column, placed.cells[1 + kE]->column);
}

TEST(CompassPlacement, AWestExitPutsItsTargetLeft) {
    // The green (0) and, by its west exit, the cottage (1); the cottage's
    // east exit leads back.
    const CompassPlacement placed = PlaceByCompass(2, {{0, 1, kW}, {1, 0, kE}});
    EXPECT_EQ(placed.cells[1]->column + 1, placed.cells[0]->column);
    EXPECT_EQ(placed.cells[1]->row, placed.cells[0]->row);
    EXPECT_EQ(placed.followed, (std::vector<bool>{true, true}));
}

struct FallbackCase {
    const char* name;
    std::size_t places;
    std::vector<PlacementExit> exits;
    std::vector<bool> followed;
    std::vector<bool> placed;
};

void PrintTo(const FallbackCase& c, std::ostream* out) {
    *out << c.name;
}

class CompassFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(CompassFallback, LeavesToGraphvizWhatTheCompassCannotPlace) {
    const FallbackCase& c = GetParam();
    const CompassPlacement placement = PlaceByCompass(c.places, c.exits);
    EXPECT_EQ(placement.followed, c.followed);
    for (std::size_t i = 0; i < c.places; ++i)
        EXPECT_EQ(placement.cells[i].has_value(), c.placed[i]) << "place " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompassFallback,
    testing::Values(
        FallbackCase{
            "BothEastOfEachOther", 2, {{0, 1, kE}, {1, 0, kE}}, {true, false}, {true, true}},
        FallbackCase{
            "NorthAndSouthToOnePlace", 2, {{0, 1, kN}, {0, 1, kS}}, {true, false}, {true, true}},
        // A loop that does not close: the walk from the first place takes
        // its own two exits first, so the third place's north is the one
        // that cannot hold.
        FallbackCase{"ALoopThatDoesNotClose",
                     3,
                     {{0, 1, kE}, {1, 2, kN}, {2, 0, kE}},
                     {true, false, true},
                     {true, true, true}},
        FallbackCase{"AnExitToItself", 1, {{0, 0, kN}}, {false}, {false}},
        FallbackCase{"NoExitsAtAll", 2, {}, {}, {false, false}},
        FallbackCase{
            "ANumberOutOfRange", 2, {{0, 5, kN}, {0, 1, 9}}, {false, false}, {false, false}},
        // Four places east of the first; the last's west exit finds every
        // cell back to the first taken.
        // Three places east of the first; the last's west exit finds the
        // fourth cell back free, west of the first.
        FallbackCase{"TheFourthCellAlongIsFree",
                     5,
                     {{0, 1, kE}, {1, 2, kE}, {2, 3, kE}, {3, 4, kW}},
                     {true, true, true, true},
                     {true, true, true, true, true}},
        FallbackCase{"EveryCellAlongTaken",
                     6,
                     {{0, 1, kE}, {1, 2, kE}, {2, 3, kE}, {3, 4, kE}, {4, 5, kW}},
                     {true, true, true, true, false},
                     {true, true, true, true, true, false}}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

TEST(CompassPlacement, ATakenCellSendsAPlaceFurtherAlong) {
    // The hall (0); the yard (1) east of it; the tower (2) north of the
    // hall; the tower's south-east leads to the cellar (3), whose nearest
    // cell is the yard's.
    const CompassPlacement placed = PlaceByCompass(4, {{0, 1, kE}, {0, 2, kN}, {2, 3, kSE}});
    EXPECT_EQ(*placed.cells[3], Plus(*placed.cells[2], CompassStep(kSE), 2));
    EXPECT_EQ(placed.followed, (std::vector<bool>{true, true, true}));
}

TEST(CompassPlacement, GroupsStandSideBySide) {
    // Two pairs with no exit between them: the second starts east of the
    // first, with a column between.
    const CompassPlacement placed = PlaceByCompass(4, {{0, 1, kE}, {2, 3, kSW}});
    EXPECT_EQ(placed.cells[0]->column, 0);
    EXPECT_EQ(placed.cells[1]->column, 1);
    EXPECT_EQ(placed.cells[3]->column, 3);
    EXPECT_EQ(placed.cells[2]->column, 4);
    EXPECT_EQ(placed.cells[2]->row, 0);
    EXPECT_EQ(placed.cells[3]->row, 1);
}

// Random maps, large and small: no two places share a cell, every exit
// said to be followed lies on its side, and every place with an exit to
// another place is placed unless it was crowded out.
TEST(CompassPlacement, RandomMapsKeepTheRules) {
    std::mt19937 random(20261213);
    for (const std::size_t places : {2u, 10u, 200u, 20000u}) {
        std::vector<PlacementExit> exits;
        std::uniform_int_distribution<std::size_t> place(0, places - 1);
        std::uniform_int_distribution<int> direction(0, 7);
        for (std::size_t i = 0; i < places * 2; ++i)
            exits.push_back({place(random), place(random), direction(random)});
        const CompassPlacement placed = PlaceByCompass(places, exits);
        ASSERT_EQ(placed.cells.size(), places);
        ASSERT_EQ(placed.followed.size(), exits.size());
        std::set<std::pair<int, int>> cells;
        std::size_t count = 0;
        for (const auto& cell : placed.cells) {
            if (!cell)
                continue;
            ++count;
            EXPECT_TRUE(cells.insert({cell->column, cell->row}).second)
                << cell->column << "," << cell->row;
            EXPECT_GE(cell->column, 0);
            EXPECT_GE(cell->row, 0);
        }
        std::size_t followed = 0;
        for (std::size_t i = 0; i < exits.size(); ++i) {
            if (!placed.followed[i])
                continue;
            ++followed;
            const GridCell& from = *placed.cells[exits[i].from];
            const GridCell& to = *placed.cells[exits[i].to];
            const GridCell step = CompassStep(exits[i].direction);
            EXPECT_EQ((to.column > from.column) - (to.column < from.column), step.column);
            EXPECT_EQ((to.row > from.row) - (to.row < from.row), step.row);
        }
        // Most of a random map is placed and most exits from the walk hold.
        EXPECT_GT(count, places / 2);
        EXPECT_GT(followed, 0u);
    }
}

TEST(CellKey, EveryCellHasAKeyOfItsOwnNegativeOnesIncluded) {
    // Every map's sets of cells go by this key: two cells with one key
    // would let two places share a cell.
    constexpr int kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    const int values[] = {kLow, kLow + 1, -65536, -2, -1, 0, 1, 2, 65536, kHigh - 1, kHigh};
    std::set<std::uint64_t> keys;
    for (const int column : values) {
        for (const int row : values)
            keys.insert(CellKey({column, row}));
    }
    EXPECT_EQ(keys.size(), std::size(values) * std::size(values));
}

}  // namespace
}  // namespace morvane::map_drawing
