// The Map pane's model: every place on its own cell, by the compass where
// exits say so; each kind of edge drawn as it goes; item pages apart; the
// exit pair a drag asks for, only onto free sides.
#include "studio/panes/map_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "map_drawing/quest_map.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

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
    std::vector<std::size_t> all =
        model.PlacesIn({low.column - 1000, low.row - 1000}, {high.column + 1000, high.row + 1000});
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.size(), model.Places().size());
    const GridCell one = CellOf(model, 1);
    EXPECT_EQ(model.PlacesIn(one, one), std::vector<std::size_t>{*model.PlaceNumbered(1)});
    EXPECT_TRUE(
        model.PlacesIn({high.column + 1, high.row + 1}, {high.column + 5, high.row + 5}).empty());
}

TEST(MapModel, NearestDirectionFollowsTheExitKeys) {
    struct Case {
        const char* name;
        double dx, dy;
        int direction;
    };
    const Case cases[] = {
        {"north", 0, -1, 0},      {"north-west", -1, -1, 1}, {"west", -1, 0, 2},
        {"south-west", -1, 1, 3}, {"south", 0, 1, 4},        {"south-east", 1, 1, 5},
        {"east", 1, 0, 6},        {"north-east", 1, -1, 7},  {"nearly east", 1, 0.3, 6},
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
    map.edges.back().to_missing = true;
    const MapModel model(map, PlaceByCompass);
    EXPECT_FALSE(model.DragExitPair(*model.PlaceNumbered(2), *model.PlaceNumbered(9), 1, 0));
    const auto to_missing =
        std::find_if(model.Links().begin(), model.Links().end(),
                     [&](const MapLink& link) { return link.to == *model.PlaceNumbered(9); });
    ASSERT_NE(to_missing, model.Links().end());
    EXPECT_TRUE(to_missing->to_missing);
    EXPECT_TRUE(to_missing->Arrowed());
}

// The map of the studio, as the Map pane reads it: the quest's files read
// as `morvane-check map` reads them.
MapModel StudioMap(const std::string& quest_dir) {
    return MapModel(map_drawing::BuildQuestMap(quest::ReadQuest(quest_dir, "main.txt")),
                    PlaceByCompass);
}

// A hall (1) and a yard (2) joined both ways, a shed (4) east of the yard
// with no way back, a well (3) reached only by a step from the hall and left
// by a step back, and the page of a lamp (10) that the hall's action takes,
// whose exit north is the way out of the backpack and whose action lights
// it and goes down the well (a step from the page).
MapModel WellAndShed() {
    return StudioMap((test_support::SourceDir() / "tests/fixtures/studio_map_steps").string());
}

const MapLink* LinkBetween(const MapModel& model, std::int16_t from, std::int16_t to) {
    const auto found =
        std::find_if(model.Links().begin(), model.Links().end(), [&](const MapLink& link) {
            return model.Places()[link.from].number == from && model.Places()[link.to].number == to;
        });
    return found == model.Links().end() ? nullptr : &*found;
}

TEST(MapModel, EachKindOfEdgeIsDrawnAsItGoes) {
    const MapModel model = WellAndShed();
    struct Case {
        const char* name;
        std::int16_t from, to;
        MapEdgeKind kind;
        bool arrowed, dashed;
    };
    const Case cases[] = {
        {"an exit and its way back: one plain line", 1, 2, MapEdgeKind::TwoWay, false, false},
        {"an exit with no way back: an arrow", 2, 4, MapEdgeKind::OneWay, true, false},
        {"a step down the well: dashed, with an arrow", 1, 3, MapEdgeKind::Step, true, true},
        {"a step back up: dashed, with an arrow", 3, 1, MapEdgeKind::Step, true, true},
        {"a step from an item page: dashed, with an arrow", 10, 3, MapEdgeKind::Step, true, true},
    };
    for (const Case& c : cases) {
        const MapLink* link = LinkBetween(model, c.from, c.to);
        ASSERT_NE(link, nullptr) << c.name;
        EXPECT_EQ(link->kind, c.kind) << c.name;
        EXPECT_EQ(link->Arrowed(), c.arrowed) << c.name;
        EXPECT_EQ(link->Dashed(), c.dashed) << c.name;
        EXPECT_FALSE(link->to_missing) << c.name;
    }
    // Those and no more: the two-way pair is one line, and the lamp's page
    // has no exits on the map.
    EXPECT_EQ(model.Links().size(), std::size(cases));
    EXPECT_EQ(LinkBetween(model, 2, 1), nullptr);
    EXPECT_EQ(LinkBetween(model, 10, 1), nullptr);
}

TEST(MapModel, ItemPagesStandApartBeneathTheMap) {
    // The village's place 5 is joined to nothing: it has a row of its own
    // below the map, and the item pages rows beneath that.
    QuestMap village = Village();
    village.nodes.push_back({6, "Coin", false, false, false, {}, true});
    village.nodes.push_back({7, "Rope", false, false, false, {}, true});
    struct Case {
        const char* name;
        MapModel model;
        std::int16_t first_item;
    };
    const Case cases[] = {
        {"the well and the shed", WellAndShed(), 10},
        {"the village with two pages", MapModel(village, PlaceByCompass), 6},
    };
    for (const Case& c : cases) {
        int lowest_place = c.model.Min().row, highest_item = c.model.Max().row;
        for (const MapPlace& place : c.model.Places()) {
            if (place.item)
                highest_item = std::min(highest_item, place.cell.row);
            else
                lowest_place = std::max(lowest_place, place.cell.row);
        }
        // One free row between the places and the item pages.
        EXPECT_EQ(highest_item, lowest_place + 2) << c.name;
        // The caption stands just west of the first page, on a cell of its
        // own.
        const MapPlace& first = c.model.Places()[*c.model.PlaceNumbered(c.first_item)];
        EXPECT_TRUE(first.item) << c.name;
        ASSERT_TRUE(c.model.ItemsCaption()) << c.name;
        EXPECT_EQ(*c.model.ItemsCaption(), (GridCell{first.cell.column - 1, first.cell.row}))
            << c.name;
        EXPECT_FALSE(c.model.PlaceAt(*c.model.ItemsCaption())) << c.name;
        // The rows begin at the map's west edge: the caption is within the
        // map's bounds, where the pane draws.
        EXPECT_EQ(c.model.ItemsCaption()->column, c.model.Min().column) << c.name;
    }
    EXPECT_FALSE(MapModel(Village(), PlaceByCompass).ItemsCaption());
    // No exit leads across the map from an item page, nor onto one.
    const MapModel model = WellAndShed();
    for (const double dx : {-1.0, 1.0}) {
        EXPECT_FALSE(model.DragExitPair(*model.PlaceNumbered(4), *model.PlaceNumbered(10), dx, 0));
        EXPECT_FALSE(model.DragExitPair(*model.PlaceNumbered(10), *model.PlaceNumbered(4), dx, 0));
    }
}

TEST(MapModel, CellsWestAndNorthOfTheFirstPlaceEachHaveTheirOwnKey) {
    // The well stands next to the hall, west or north of the compass's
    // first cell: negative columns and rows are looked up like the others.
    const MapModel model = WellAndShed();
    EXPECT_LT(model.Min().column, 0);
    for (const MapPlace& place : model.Places())
        EXPECT_EQ(model.PlaceAt(place.cell), model.PlaceNumbered(place.number)) << place.number;
    std::set<std::uint64_t> keys;
    for (int column = -2; column <= 2; ++column) {
        for (int row = -2; row <= 2; ++row)
            keys.insert(map_drawing::CellKey({column, row}));
    }
    EXPECT_EQ(keys.size(), 25u);
}

// A location section with its exits (all eight written, "0" where `exits`
// names none) and `actions` actions.
std::string Location(int number, const std::string& title, const std::map<std::string, int>& exits,
                     int actions) {
    std::string text = "<LOC_ " + std::to_string(number) + ">\r\nTitle=" + title + "\r\n";
    for (const char* side : {"N", "NW", "W", "SW", "S", "SE", "E", "NE"}) {
        const auto exit = exits.find(side);
        text += std::string(side) + "=" + std::to_string(exit == exits.end() ? 0 : exit->second) +
                "\r\n";
    }
    text += "ActNum= " + std::to_string(actions) + "\r\nTextNum= 1\r\n";
    for (int i = 1; i <= actions; ++i) {
        text += "YslA " + std::to_string(i) + "=\r\nActn_ " + std::to_string(i) + "=Go " +
                std::to_string(i) + "\r\n";
    }
    return text + "Ysl 1=\r\nText 1=" + title + ".\r\n";
}

std::string Action(int location, int number, const std::string& step) {
    return "<ACT_ " + std::to_string(location) + "_ " + std::to_string(number) +
           ">\r\nSteps= 1\r\nS 1=" + step + "\r\n";
}

TEST(MapModel, PlacesJoinedOnlyBySteps) {
    // The hall (1) has the yard (2) north of it, both ways; the cellar (3)
    // is reached only by a step from the hall; the tunnel (5) by a step from
    // the hall and the cave (4) by a step from the tunnel, so the cave can
    // be placed only once the tunnel is. Whatever the order of the sections
    // in the file, every place is on the map, on a cell of its own, next to
    // the place whose step leads there, and every step is drawn.
    const std::vector<std::string> sections = {
        Location(1, "Hall", {{"N", 2}}, 2),
        Action(1, 1, "L3"),
        Action(1, 2, "L5"),
        Location(2, "Yard", {{"S", 1}}, 0),
        Location(3, "Cellar", {}, 0),
        Location(5, "Tunnel", {}, 1),
        Action(5, 1, "L4"),
        Location(4, "Cave", {}, 0),
    };
    struct Order {
        const char* name;
        std::vector<int> sections;
    };
    const Order orders[] = {
        {"each location followed by its actions", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"reversed", {7, 6, 5, 4, 3, 2, 1, 0}},
        {"every action before every location", {1, 2, 6, 0, 3, 4, 5, 7}},
        {"the places reached by steps first", {7, 5, 6, 4, 3, 0, 1, 2}},
        {"the steps' actions last", {4, 7, 3, 0, 5, 6, 2, 1}},
    };
    for (const Order& order : orders) {
        test_support::TempDir dir;
        dir.Write("main.txt", test_support::CrLfLines(
                                  {"<HEADER>", "Name=Steps", "Author=Tests", "BPSlots= 1",
                                   "VarShowed=", "VarPt=", "MaxPt=0", "About=Steps.", "<RESFILES>",
                                   "Num= 1", "Res 1=rooms.txt", "<VARIABLES>", "Num= 0", "<END>"}));
        std::string rooms;
        for (int section : order.sections)
            rooms += sections[section];
        dir.Write("rooms.txt", rooms);
        const MapModel model = StudioMap(dir.path().string());
        ASSERT_EQ(model.Places().size(), 5u) << order.name;
        std::set<std::uint64_t> cells;
        for (const MapPlace& place : model.Places()) {
            EXPECT_FALSE(place.missing) << order.name << ": " << place.number;
            cells.insert(map_drawing::CellKey(place.cell));
        }
        EXPECT_EQ(cells.size(), 5u) << order.name;
        for (const auto& [from, to] : {std::pair<int, int>{1, 3}, {1, 5}, {5, 4}}) {
            const MapLink* step = LinkBetween(model, from, to);
            ASSERT_NE(step, nullptr) << order.name << ": " << from << " to " << to;
            EXPECT_EQ(step->kind, MapEdgeKind::Step) << order.name;
            EXPECT_TRUE(step->Arrowed() && step->Dashed()) << order.name;
            const GridCell a = model.Places()[step->from].cell, b = model.Places()[step->to].cell;
            EXPECT_LE(std::max(std::abs(a.column - b.column), std::abs(a.row - b.row)), 1)
                << order.name << ": " << from << " to " << to;
        }
        const MapLink* exit = LinkBetween(model, 1, 2);
        ASSERT_NE(exit, nullptr) << order.name;
        EXPECT_EQ(exit->kind, MapEdgeKind::TwoWay) << order.name;
        EXPECT_EQ(model.Links().size(), 4u) << order.name;
    }
}

}  // namespace
}  // namespace morvane::studio::panes
