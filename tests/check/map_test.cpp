// morvane-check map: the graph built from the exits and steps, and its text.
#include <gtest/gtest.h>

#include <algorithm>

#include "check/map_graph.h"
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
    // North is up: the edge to the north is given to the layout turned.
    EXPECT_NE(text->find("L2:s -> L1:n"), std::string::npos) << *text;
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

}  // namespace
}  // namespace morvane::check
