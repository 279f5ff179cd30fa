// The Map pane's model: every place on its own cell, by the compass where
// exits say so; the exit pair a drag asks for, only onto free sides.
#include <gtest/gtest.h>

#include <set>

#include "studio/panes/map_model.h"

namespace morvane::studio::panes {
namespace {

using map_drawing::MapEdge;
using map_drawing::MapEdgeKind;
using map_drawing::QuestMap;

MapEdge Exit(std::int16_t from, std::int16_t to, const char* side, const char* back,
             MapEdgeKind kind = MapEdgeKind::TwoWay) {
    return {from, to, kind, side, back, "", false, {}};
}

MapEdge Step(std::int16_t from, std::int16_t to) {
    return {from, to, MapEdgeKind::Step, "", "", "L", false, {}};
}

// 1 with 2 to its north (both ways), 3 to its east (one way), 4 reached
// only by a step from 3, and 5 joined to nothing.
QuestMap Village() {
    QuestMap map;
    for (std::int16_t n = 1; n <= 5; ++n)
        map.nodes.push_back({n, "Place " + std::to_string(n), false, false, false, {}});
    map.edges = {Exit(1, 2, "n", "s"), Exit(1, 3, "e", "w", MapEdgeKind::OneWay), Step(3, 4)};
    return map;
}

GridCell CellOf(const MapModel& model, std::int16_t number) {
    return model.Places()[*model.PlaceNumbered(number)].cell;
}

TEST(MapModel, PlacesStandByTheCompassEachOnItsOwnCell) {
    const MapModel model(Village(), PlaceByCompass);
    const GridCell one = CellOf(model, 1);
    EXPECT_EQ(CellOf(model, 2), (GridCell{one.column, one.row - 1}));
    EXPECT_EQ(CellOf(model, 3), (GridCell{one.column + 1, one.row}));
    // A place reached only by a step stands next to the place it is
    // reached from.
    const GridCell three = CellOf(model, 3), four = CellOf(model, 4);
    EXPECT_LE(std::abs(four.column - three.column), 1);
    EXPECT_LE(std::abs(four.row - three.row), 1);
    std::set<std::pair<int, int>> cells;
    for (const MapPlace& place : model.Places())
        cells.insert({place.cell.column, place.cell.row});
    EXPECT_EQ(cells.size(), model.Places().size());
    for (const MapPlace& place : model.Places())
        EXPECT_EQ(model.PlaceAt(place.cell), model.PlaceNumbered(place.number));
}

TEST(MapModel, PlacesInARectangleAreFoundEitherWay) {
    const MapModel model(Village(), PlaceByCompass);
    // A small rectangle is searched cell by cell, a large one place by
    // place: both find the same places.
    const GridCell low = model.Min(), high = model.Max();
    std::vector<std::size_t> all = model.PlacesIn({low.column - 1000, low.row - 1000},
                                                  {high.column + 1000, high.row + 1000});
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.size(), model.Places().size());
    const GridCell one = CellOf(model, 1);
    EXPECT_EQ(model.PlacesIn(one, one), std::vector<std::size_t>{*model.PlaceNumbered(1)});
    EXPECT_TRUE(model.PlacesIn({high.column + 1, high.row + 1}, {high.column + 5, high.row + 5})
                    .empty());
}

TEST(MapModel, NearestDirectionFollowsTheExitKeys) {
    struct Case {
        const char* name;
        double dx, dy;
        int direction;
    };
    const Case cases[] = {
        {"north", 0, -1, 0},     {"north-west", -1, -1, 1}, {"west", -1, 0, 2},
        {"south-west", -1, 1, 3}, {"south", 0, 1, 4},       {"south-east", 1, 1, 5},
        {"east", 1, 0, 6},       {"north-east", 1, -1, 7},  {"nearly east", 1, 0.3, 6},
        {"nowhere", 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestDirection(c.dx, c.dy), c.direction) << c.name;
}

TEST(MapModel, ADragAsksForAnExitPairOnlyOntoFreeSides) {
    const MapModel model(Village(), PlaceByCompass);
    const auto place = [&model](std::int16_t n) { return *model.PlaceNumbered(n); };
    struct Case {
        const char* name;
        std::int16_t from, to;
        double dx, dy;
        std::optional<int> direction;
    };
    const Case cases[] = {
        {"onto the east side of 2: 5 goes west", 5, 2, 1, 0, 2},
        {"onto the south of 4: 5 goes north", 5, 4, 0, 1, 0},
        {"onto 1's north, taken by its exit to 2", 5, 1, 0, -1, std::nullopt},
        {"onto 3's west: free, as 3 has no exit back", 5, 3, -1, 0, 6},
        {"from 1 going east, taken by its exit to 3", 1, 4, -1, 0, std::nullopt},
        {"from 2 going north, free", 2, 4, 0, 1, 0},
        {"onto itself", 2, 2, 1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto pair = model.DragExitPair(place(c.from), place(c.to), c.dx, c.dy);
        ASSERT_EQ(pair.has_value(), c.direction.has_value()) << c.name;
        if (!pair)
            continue;
        EXPECT_EQ(pair->from, c.from) << c.name;
        EXPECT_EQ(pair->direction, *c.direction) << c.name;
        EXPECT_EQ(pair->to, c.to) << c.name;
    }
}

TEST(MapModel, AMissingPlaceTakesNoExits) {
    QuestMap map = Village();
    map.nodes.push_back({9, "", true, false, false, {}});
    map.edges.push_back(Exit(5, 9, "n", "s", MapEdgeKind::OneWay));
    const MapModel model(map, PlaceByCompass);
    EXPECT_FALSE(model.DragExitPair(*model.PlaceNumbered(2), *model.PlaceNumbered(9), 1, 0));
}

}  // namespace
}  // namespace morvane::studio::panes
