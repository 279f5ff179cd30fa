// morvane-check map: the graph built from the exits and steps, and its text.
#include <gtest/gtest.h>

#include <algorithm>

#include "map_drawing/compass_pins.h"
#include "map_drawing/graphviz_map.h"
#include "map_drawing/quest_map.h"
#include "tests/support/example_quest.h"

// Graphviz keeps the plugin configuration that gvContext() reads for good,
// and the font libraries it measures labels with keep their caches. These
// libraries are built without frame pointers, so the leak checker of
// sanitizer builds sees only their own allocators: it is told to pass over
// leaks that start inside them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgvc.so\nleak:libfontconfig.so\nleak:libpango\nleak:libcairo.so\n"
           "leak:libglib-2.0.so\nleak:libgobject-2.0.so\n";
}

namespace morvane::check {

using map_drawing::MapEdge;
using map_drawing::MapEdgeKind;
using map_drawing::MapNode;
using map_drawing::QuestMap;

using map_drawing::BuildQuestMap;
using map_drawing::DrawQuestMap;
using quest::ReadQuest;

namespace {

std::string FixtureDir(const std::string& name) {
    return (test_support::SourceDir() / "tests" / "fixtures" / name).string();
}

const MapEdge* EdgeBetween(const QuestMap& map, int from, int to) {
    const auto found = std::find_if(map.edges.begin(), map.edges.end(),
                                    [&](const MapEdge& e) { return e.from == from && e.to == to; });
    return found == map.edges.end() ? nullptr : &*found;
}

TEST(QuestMap, TwoWayExitsAreOneEdgeWithBothSides) {
    const QuestMap map = BuildQuestMap(ReadQuest(FixtureDir("lint_clean"), "main.txt"));
    ASSERT_EQ(map.nodes.size(), 3u);
    const MapEdge* hall_yard = EdgeBetween(map, 1, 2);
    ASSERT_NE(hall_yard, nullptr);
    EXPECT_EQ(hall_yard->kind, MapEdgeKind::TwoWay);
    EXPECT_EQ(hall_yard->from_side, "n");
    EXPECT_EQ(hall_yard->to_side, "s");
    EXPECT_EQ(EdgeBetween(map, 2, 1), nullptr);
}

TEST(QuestMap, ExitsToMissingLocationsAndStepsAreMarked) {
    const QuestMap map = BuildQuestMap(ReadQuest(FixtureDir("lint_missing_location"), "main.txt"));
    const MapEdge* to_seven = EdgeBetween(map, 1, 7);
    ASSERT_NE(to_seven, nullptr);
    EXPECT_TRUE(to_seven->to_missing);
    EXPECT_EQ(to_seven->kind, MapEdgeKind::OneWay);
    EXPECT_EQ(to_seven->from_side, "e");
    // The empty west exit leads to location 0.
    ASSERT_NE(EdgeBetween(map, 1, 0), nullptr);
    EXPECT_TRUE(std::any_of(map.nodes.begin(), map.nodes.end(),
                            [](const MapNode& node) { return node.number == 7 && node.missing; }));

    const QuestMap moved = BuildQuestMap(ReadQuest(FixtureDir("lint_step_after_move"), "main.txt"));
    const MapEdge* step = EdgeBetween(moved, 1, 2);
    ASSERT_NE(step, nullptr);
    const bool has_step = std::any_of(moved.edges.begin(), moved.edges.end(), [](const MapEdge& e) {
        return e.from == 1 && e.to == 2 && e.kind == MapEdgeKind::Step;
    });
    EXPECT_TRUE(has_step);
}

TEST(QuestMap, DotTextNamesEveryLocationAndPort) {
    const QuestMap map = BuildQuestMap(ReadQuest(FixtureDir("lint_missing_location"), "main.txt"));
    std::string error;
    const auto text = DrawQuestMap(map, "dot", error);
    ASSERT_TRUE(text) << error;
    EXPECT_NE(text->find("Hall"), std::string::npos) << *text;
    // The edge leaves on its compass side; the compass pins both ends.
    EXPECT_NE(text->find("L1:e -> L7:w"), std::string::npos) << *text;
    EXPECT_NE(text->find("pos=\"0.000,-1.100!\""), std::string::npos) << *text;
    EXPECT_NE(text->find("color=red"), std::string::npos) << *text;
}

TEST(QuestMap, SvgIsDrawnByGraphviz) {
    const QuestMap map = BuildQuestMap(
        ReadQuest((test_support::SourceDir() / "examples" / "lantern").string(), "main.txt"));
    std::string error;
    const auto svg = DrawQuestMap(map, "svg", error);
    ASSERT_TRUE(svg) << error;
    EXPECT_NE(svg->find("<svg"), std::string::npos);
    EXPECT_NE(svg->find("Saltmere Harbour"), std::string::npos);
}

// The green (1) with a place on each of its eight sides, each leading back;
// the north field's east leads to the maze (10), whose east leads back to
// the field; picking a flower puts the flower's page (20) into the backpack.
const QuestMap& CompassMap() {
    static const QuestMap map = BuildQuestMap(ReadQuest(FixtureDir("map_compass"), "main.txt"));
    return map;
}

const map_drawing::LaidOutNode& Drawn(const map_drawing::MapLayout& layout, int number) {
    const auto found = std::find_if(
        layout.nodes.begin(), layout.nodes.end(),
        [&](const map_drawing::LaidOutNode& node) { return node.node->number == number; });
    if (found == layout.nodes.end())
        throw std::runtime_error("location " + std::to_string(number) + " not drawn");
    return *found;
}

int Sign(double value) {
    return (value > 0.5) - (value < -0.5);
}

TEST(QuestMap, EachNeighbourIsDrawnOnItsCompassSide) {
    std::string error;
    const auto layout = map_drawing::LayOutMap(CompassMap(), error);
    ASSERT_TRUE(layout) << error;
    const auto& green = Drawn(*layout, 1);
    // N NW W SW S SE E NE, locations 2 to 9; y grows downwards.
    const int columns[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    const int rows[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    for (int exit = 0; exit < 8; ++exit) {
        const auto& neighbour = Drawn(*layout, exit + 2);
        EXPECT_EQ(Sign(neighbour.x - green.x), columns[exit]) << neighbour.label;
        EXPECT_EQ(Sign(neighbour.y - green.y), rows[exit]) << neighbour.label;
    }
    // The cottage, reached by the green's west exit, is drawn left of it.
    EXPECT_EQ(Drawn(*layout, 4).label, "4\nWidow's Cottage");
    EXPECT_LT(Drawn(*layout, 4).x + Drawn(*layout, 4).width / 2, green.x - green.width / 2);
}

TEST(QuestMap, AnItemPageIsDrawnApartWithoutItsExits) {
    const QuestMap& map = CompassMap();
    const auto flower = std::find_if(map.nodes.begin(), map.nodes.end(),
                                     [](const MapNode& node) { return node.number == 20; });
    ASSERT_NE(flower, map.nodes.end());
    EXPECT_TRUE(flower->item);
    EXPECT_EQ(EdgeBetween(map, 20, 1), nullptr);  // its way out is not a road
    std::string error;
    const auto layout = map_drawing::LayOutMap(map, error);
    ASSERT_TRUE(layout) << error;
    const auto& page = Drawn(*layout, 20);
    for (const auto& node : layout->nodes) {
        if (node.node->number != 20) {
            EXPECT_GT(page.y - page.height / 2, node.y + node.height / 2) << node.label;
        }
    }
    const auto svg = DrawQuestMap(map, "svg", error);
    ASSERT_TRUE(svg) << error;
    EXPECT_NE(svg->find("Item pages:"), std::string::npos);
}

TEST(QuestMap, ConflictingDirectionsFallBackToGraphviz) {
    // The field's east is the maze, and the maze's east the field: one of
    // the two cannot hold; the maze still lies east of the field.
    const QuestMap& map = CompassMap();
    const map_drawing::CompassPins pins = map_drawing::PinByCompass(map);
    const MapEdge* field_to_maze = EdgeBetween(map, 2, 10);
    const MapEdge* maze_to_field = EdgeBetween(map, 10, 2);
    ASSERT_NE(field_to_maze, nullptr);
    ASSERT_NE(maze_to_field, nullptr);
    EXPECT_TRUE(pins.followed[field_to_maze - map.edges.data()]);
    EXPECT_FALSE(pins.followed[maze_to_field - map.edges.data()]);
    std::string error;
    const auto layout = map_drawing::LayOutMap(map, error);
    ASSERT_TRUE(layout) << error;
    EXPECT_GT(Drawn(*layout, 10).x, Drawn(*layout, 2).x);
    for (const auto& edge : layout->edges)
        EXPECT_GE(edge.points.size(), 4u) << edge.edge->from << "->" << edge.edge->to;
}

}  // namespace
}  // namespace morvane::check
