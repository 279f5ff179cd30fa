#include "map_drawing/automap_graph.h"

#include <gtest/gtest.h>

#include "map_drawing/graphviz_map.h"

namespace morvane::test_support {
namespace {

using game::Automap;
using game::MapExits;
using map_drawing::MapEdgeKind;

constexpr int kN = 0, kS = 4, kSE = 5, kE = 6;

MapExits ExitsTo(const std::vector<std::pair<int, std::int16_t>>& open) {
    MapExits exits;
    for (const auto& [index, target] : open)
        exits[index] = target;
    return exits;
}

// The hall (1) with the yard (2) north of it, both ways; the hall's east
// leads to the unvisited cellar (3); the yard's south-east is a slide that
// leads one way to the hall.
Automap HallAndYard() {
    Automap map;
    map.Visit(1, "Hall", ExitsTo({{kN, 2}, {kE, 3}}));
    map.Visit(2, "Yard", ExitsTo({{kS, 1}, {kSE, 1}}));
    return map;
}

TEST(AutomapGraph, TwoWayExitsAreOneEdgeOneWayExitsAndOpenEndsTheirOwn) {
    const map_drawing::QuestMap graph = map_drawing::MapOfVisits(HallAndYard());
    EXPECT_FALSE(graph.numbered);
    ASSERT_EQ(graph.nodes.size(), 3u);
    EXPECT_EQ(graph.nodes[0].title, "Hall");
    EXPECT_FALSE(graph.nodes[0].current);
    EXPECT_TRUE(graph.nodes[1].current);
    EXPECT_TRUE(graph.nodes[2].unexplored);
    EXPECT_EQ(graph.nodes[2].key, "U1_6");
    ASSERT_EQ(graph.edges.size(), 3u);
    EXPECT_EQ(graph.edges[0].kind, MapEdgeKind::TwoWay);  // hall north, yard south
    EXPECT_EQ(graph.edges[0].from_side, "n");
    EXPECT_EQ(graph.edges[1].to_key, "U1_6");             // the hall's east: the cellar
    EXPECT_EQ(graph.edges[2].kind, MapEdgeKind::OneWay);  // the slide
    EXPECT_EQ(graph.edges[2].from, 2);
}

TEST(AutomapGraph, TheLayoutPutsTheNorthUp) {
    std::string error;
    const map_drawing::QuestMap graph = map_drawing::MapOfVisits(HallAndYard());
    const auto layout = map_drawing::LayOutMap(graph, error);
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->nodes.size(), 3u);
    EXPECT_LT(layout->nodes[1].y, layout->nodes[0].y);  // the yard above the hall
    EXPECT_EQ(layout->nodes[1].label, "Yard");
    EXPECT_GT(layout->nodes[0].width, 0);
    for (const auto& edge : layout->edges)
        EXPECT_GE(edge.points.size(), 4u);
}

TEST(AutomapGraph, AnEmptyMapLaysOutEmpty) {
    std::string error;
    const auto layout = map_drawing::LayOutMap(map_drawing::MapOfVisits(Automap()), error);
    ASSERT_TRUE(layout) << error;
    EXPECT_TRUE(layout->nodes.empty());
}

}  // namespace
}  // namespace morvane::test_support
