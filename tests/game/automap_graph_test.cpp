#include "map_drawing/automap_graph.h"

#include <gtest/gtest.h>

#include <cmath>

#include "map_drawing/graphviz_map.h"

namespace morvane::test_support {
namespace {

using game::Automap;
using game::MapExits;
using map_drawing::MapEdgeKind;

constexpr int kN = 0, kW = 2, kS = 4, kSE = 5, kE = 6;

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

const map_drawing::LaidOutNode* Drawn(const map_drawing::MapLayout& layout,
                                      const std::string& label) {
    for (const auto& node : layout.nodes) {
        if (node.label == label)
            return &node;
    }
    return nullptr;
}

// The hall's east door is shut and a west door opened between two visits:
// the map draws the exits seen last, and lays them out by their sides.
TEST(AutomapGraph, ExitsChangedBetweenVisitsAreDrawnAsLastSeen) {
    Automap map = HallAndYard();
    map.Visit(1, "Hall", ExitsTo({{kN, 2}, {kW, 4}}));
    const map_drawing::QuestMap graph = map_drawing::MapOfVisits(map);
    ASSERT_EQ(graph.nodes.size(), 3u);
    EXPECT_TRUE(graph.nodes[0].current);
    EXPECT_EQ(graph.nodes[2].key, "U1_2");  // the west door's open end; the east one is gone
    ASSERT_EQ(graph.edges.size(), 3u);
    EXPECT_EQ(graph.edges[0].kind, MapEdgeKind::TwoWay);
    EXPECT_EQ(graph.edges[1].from_side, "w");
    std::string error;
    const auto layout = map_drawing::LayOutMap(graph, error);
    ASSERT_TRUE(layout) << error;
    const auto* hall = Drawn(*layout, "Hall");
    const auto* yard = Drawn(*layout, "Yard");
    const auto* west = Drawn(*layout, "?");
    ASSERT_TRUE(hall && yard && west);
    EXPECT_LT(yard->y, hall->y);
    EXPECT_NEAR(yard->x, hall->x, 0.5);
    EXPECT_LT(west->x, hall->x);
    EXPECT_NEAR(west->y, hall->y, 0.5);
}

// A place reached by no exit (a step led there) is placed by Graphviz, on
// a cell of its own: no box lies on another.
TEST(AutomapGraph, APlaceWithoutExitsIsKeptOffTheOthers) {
    Automap map = HallAndYard();
    map.Visit(5, "Tower Top", MapExits());
    map.Visit(6, "Crypt", MapExits());
    std::string error;
    const auto layout = map_drawing::LayOutMap(map_drawing::MapOfVisits(map), error);
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->nodes.size(), 5u);
    for (std::size_t i = 0; i < layout->nodes.size(); ++i) {
        for (std::size_t j = i + 1; j < layout->nodes.size(); ++j) {
            const auto& a = layout->nodes[i];
            const auto& b = layout->nodes[j];
            const bool apart = std::abs(a.x - b.x) * 2 >= a.width + b.width ||
                               std::abs(a.y - b.y) * 2 >= a.height + b.height;
            EXPECT_TRUE(apart) << a.label << " on " << b.label;
        }
    }
}

TEST(AutomapGraph, AnEmptyMapLaysOutEmpty) {
    std::string error;
    const auto layout = map_drawing::LayOutMap(map_drawing::MapOfVisits(Automap()), error);
    ASSERT_TRUE(layout) << error;
    EXPECT_TRUE(layout->nodes.empty());
}

}  // namespace
}  // namespace morvane::test_support
