// Every map of a quest puts each place in the same cell: `morvane-check
// map`'s layout (Graphviz pinned to the grid), the SVG it draws, the game's
// automap and the studio's Map pane all take their cells from the one grid
// layout. Over fixture quests (the five places with an item page and a
// place reached only by a step among them) and random quests written to
// disk and read as the tools read them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "game/game.h"
#include "map_drawing/automap_graph.h"
#include "map_drawing/compass_pins.h"
#include "map_drawing/graphviz_map.h"
#include "map_drawing/grid_layout.h"
#include "map_drawing/quest_map.h"
#include "studio/panes/map_model.h"
#include "tests/support/example_quest.h"
#include "tests/support/null_screen.h"
#include "tests/support/temp_dir.h"

// Graphviz keeps its plugin configuration and font caches for good; the
// leak checker of sanitizer builds is told to pass over them (as in the
// checker's map tests).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgvc.so\nleak:libfontconfig.so\nleak:libpango\nleak:libcairo.so\n"
           "leak:libglib-2.0.so\nleak:libgobject-2.0.so\n";
}

namespace morvane::map_drawing {
namespace {

// A node's name on every map: its number, or its own key (open ends).
std::string NameOf(const MapNode& node) {
    return node.key.empty() ? "L" + std::to_string(node.number) : node.key;
}

using Cells = std::map<std::string, GridCell>;

// The cells moved so that the first node (by name) stands at (0, 0): a
// drawing counts from its own corner.
Cells FromFirst(Cells cells) {
    if (cells.empty())
        return cells;
    const GridCell first = cells.begin()->second;
    for (auto& [name, cell] : cells)
        cell = {cell.column - first.column, cell.row - first.row};
    return cells;
}

Cells OfGridLayout(const QuestMap& map) {
    const GridLayout layout = LayOutOnGrid(map);
    Cells cells;
    for (std::size_t i = 0; i < map.nodes.size(); ++i)
        cells[NameOf(map.nodes[i])] = layout.cells[i];
    return cells;
}

Cells OfStudioMap(const QuestMap& map) {
    const studio::panes::MapModel model(map);
    Cells cells;
    for (std::size_t i = 0; i < map.nodes.size(); ++i)
        cells[NameOf(map.nodes[i])] = model.Places()[i].cell;
    return cells;
}

using Points = std::map<std::string, std::pair<double, double>>;

// Centres in Graphviz's points (y down) as cells of the grid, counted from
// the first node's: each must lie a whole number of cells from it, since a
// box between cells would not be on the grid at all.
Cells CellsOfPoints(const QuestMap& map, const Points& points) {
    const CompassPins pins = PinByCompass(map);
    Cells cells;
    if (points.empty())
        return cells;
    const auto [x0, y0] = points.begin()->second;
    for (const auto& [name, at] : points) {
        const double column = (at.first - x0) / 72 / pins.column_width;
        const double row = (at.second - y0) / 72 / pins.row_height;
        EXPECT_NEAR(column, std::round(column), 0.02) << name;
        EXPECT_NEAR(row, std::round(row), 0.02) << name;
        cells[name] = {static_cast<int>(std::lround(column)), static_cast<int>(std::lround(row))};
    }
    return cells;
}

// The check map's layout, as `morvane-check map` and the automap's window
// lay it out.
Cells OfGraphvizLayout(const QuestMap& map) {
    std::string error;
    const auto layout = LayOutMap(map, error);
    EXPECT_TRUE(layout) << error;
    Points points;
    if (layout) {
        for (const LaidOutNode& node : layout->nodes)
            points[NameOf(*node.node)] = {node.x, node.y};
    }
    return CellsOfPoints(map, points);
}

// The SVG as drawn (`morvane-check map -o FILE.svg`, `--map-svg`): each
// node's box (a polygon, or an ellipse for an open end) after its title.
Cells OfSvg(const QuestMap& map) {
    std::string error;
    const auto svg = DrawMap(map, "svg", error);
    EXPECT_TRUE(svg) << error;
    std::set<std::string> names;
    for (const MapNode& node : map.nodes)
        names.insert(NameOf(node));
    Points points;
    if (!svg)
        return {};
    for (std::size_t at = svg->find("<title>"); at != std::string::npos;
         at = svg->find("<title>", at + 1)) {
        const std::size_t end = svg->find("</title>", at);
        const std::string name = svg->substr(at + 7, end - at - 7);
        if (!names.count(name))
            continue;  // the graph, an edge, the item pages' caption
        const std::size_t polygon = svg->find("<polygon", end);
        const std::size_t ellipse = svg->find("<ellipse", end);
        double x = 0, y = 0;
        if (ellipse < polygon) {
            std::sscanf(svg->c_str() + svg->find("cx=\"", ellipse), "cx=\"%lf\" cy=\"%lf\"", &x,
                        &y);
        } else {
            const std::size_t from = svg->find("points=\"", polygon) + 8;
            std::istringstream points(svg->substr(from, svg->find('"', from) - from));
            double left = 1e18, right = -1e18, top = 1e18, bottom = -1e18, px = 0, py = 0;
            char comma = 0;
            while (points >> px >> comma >> py) {
                left = std::min(left, px), right = std::max(right, px);
                top = std::min(top, py), bottom = std::max(bottom, py);
            }
            x = (left + right) / 2, y = (top + bottom) / 2;
        }
        points[name] = {x, y};
    }
    return CellsOfPoints(map, points);
}

// The map as the game's automap sees it after a player has stood in every
// place of the quest: the engine shows each location (not the item pages,
// which a player reads from the backpack) and keeps its exits.
QuestMap AutomapOfEveryPlace(const std::string& quest_dir, const QuestMap& check_map) {
    test_support::NullScreen screen;
    game::Game game(screen);
    game.OpenQuest(quest_dir, "main.txt");
    EXPECT_TRUE(game.RunQuest());
    for (const MapNode& node : check_map.nodes) {
        if (!node.item && !node.missing)
            game.ShowLocation(node.number);
    }
    return MapOfVisits(game.Map());
}

// What the automap knows of the check map once every place was visited: the
// places and their exits, no steps and no item pages; an exit to a place
// not visited (missing, or an item page) ends on its own open end.
QuestMap AsTheAutomapSeesIt(const QuestMap& map) {
    QuestMap seen = map;
    seen.nodes.clear();
    seen.edges.clear();
    std::set<std::int16_t> visited;
    for (const MapNode& node : map.nodes) {
        if (!node.item && !node.missing) {
            seen.nodes.push_back(node);
            visited.insert(node.number);
        }
    }
    for (MapEdge edge : map.edges) {
        if (edge.kind == MapEdgeKind::Step)
            continue;
        if (!visited.count(edge.to)) {
            edge.to_key =
                "U" + std::to_string(edge.from) + "_" + std::to_string(*ExitOfSide(edge.from_side));
            seen.nodes.push_back({edge.to, "", false, false, true, edge.to_key});
        }
        seen.edges.push_back(edge);
    }
    return seen;
}

// Compares the cells of every map drawn of the quest in `quest_dir`, and
// returns the check map.
QuestMap ExpectOneLayout(const std::string& quest_dir, const std::string& name) {
    SCOPED_TRACE(name);
    const QuestMap map = BuildQuestMap(quest::ReadQuest(quest_dir, "main.txt"));
    const Cells grid = OfGridLayout(map);
    EXPECT_EQ(grid.size(), map.nodes.size());
    std::set<std::pair<int, int>> distinct;
    for (const auto& [node, cell] : grid)
        distinct.insert({cell.column, cell.row});
    EXPECT_EQ(distinct.size(), grid.size()) << "two places in one cell";

    EXPECT_EQ(OfStudioMap(map), grid) << "the studio's Map pane";
    EXPECT_EQ(OfGraphvizLayout(map), FromFirst(grid)) << "morvane-check map's layout";
    EXPECT_EQ(OfSvg(map), FromFirst(grid)) << "morvane-check map -o FILE.svg";

    // The automap: every place the player stood in, in the cell the check
    // map gives it when it knows what the player saw.
    const QuestMap automap = AutomapOfEveryPlace(quest_dir, map);
    EXPECT_EQ(OfGridLayout(automap), OfGridLayout(AsTheAutomapSeesIt(map))) << "the automap";
    EXPECT_EQ(OfSvg(automap), FromFirst(OfGridLayout(automap))) << "--map-svg";
    return map;
}

std::string Fixture(const std::string& name) {
    return (test_support::SourceDir() / "tests" / "fixtures" / name).string();
}

TEST(OneLayout, FixtureQuestsStandInTheSameCellsOnEveryMap) {
    struct Case {
        const char* name;
        std::string dir;
    };
    const Case cases[] = {
        {"five places: an item page, a well reached only by a step", Fixture("studio_map_steps")},
        {"a place on every side of the green, a maze, a page", Fixture("map_compass")},
        {"an exit to a missing location", Fixture("lint_missing_location")},
        {"a step after a move", Fixture("lint_step_after_move")},
        {"the lantern example", (test_support::SourceDir() / "examples" / "lantern").string()},
    };
    for (const Case& c : cases)
        ExpectOneLayout(c.dir, c.name);
}

// A quest of `places` locations with random exits (some to no location at
// all), random "L" steps and "*" steps that make item pages.
void WriteRandomQuest(const std::filesystem::path& dir, int places, std::mt19937& random) {
    std::ofstream main(dir / "main.txt", std::ios::binary);
    main << "<HEADER>\r\nName=Random\r\nAuthor=Tests\r\nBPSlots= 2\r\nVarShowed=\r\nVarPt=\r\n"
            "MaxPt=0\r\nAbout=\r\n<RESFILES>\r\nNum= 1\r\nRes 1=places.txt\r\n<VARIABLES>\r\n"
            "Num= 0\r\n<END>\r\n";
    std::ofstream file(dir / "places.txt", std::ios::binary);
    const auto below = [&](int n) { return static_cast<int>(random() % n); };
    static const char* const kExits[8] = {"N", "NW", "W", "SW", "S", "SE", "E", "NE"};
    for (int number = 1; number <= places; ++number) {
        file << "<LOC_ " << number << ">\r\nTitle=Place " << number << "\r\n";
        for (const char* exit : kExits) {
            const int roll = below(10);
            // Mostly closed; now and then a place of the quest, rarely one
            // that no file holds.
            const int target = roll < 7 ? 0 : roll < 9 ? 1 + below(places) : places + 1 + below(3);
            file << exit << "=" << target << "\r\n";
        }
        const int actions = below(3);
        file << "ActNum= " << actions << "\r\nTextNum= 0\r\n";
        for (int a = 1; a <= actions; ++a)
            file << "YslA " << a << "=\r\nActn_ " << a << "=Do " << a << "\r\n";
        for (int a = 1; a <= actions; ++a) {
            file << "<ACT_ " << number << "_ " << a << ">\r\nSteps= 1\r\n";
            // The game starts at location 1: it is never an item page.
            const int target = 1 + below(places);
            file << "S 1=" << (below(4) == 0 && target > 1 ? "*" : "L") << target << "\r\n";
        }
    }
}

TEST(OneLayout, RandomQuestsStandInTheSameCellsOnEveryMap) {
    std::mt19937 random(35);
    // What the quests held: each kind of node and edge is met.
    std::set<std::string> met;
    for (int round = 0; round < 12; ++round) {
        const test_support::TempDir dir;
        const int places = 2 + static_cast<int>(random() % 9);
        WriteRandomQuest(dir.path(), places, random);
        const QuestMap map =
            ExpectOneLayout(dir.path().string(), "random quest " + std::to_string(round));
        if (HasFailure())
            return;
        for (const MapNode& node : map.nodes)
            met.insert(node.item ? "item page" : node.missing ? "missing" : "place");
        for (const MapEdge& edge : map.edges)
            met.insert(edge.kind == MapEdgeKind::Step ? "step" : "exit");
    }
    EXPECT_EQ(met, (std::set<std::string>{"item page", "missing", "place", "step", "exit"}));
}

}  // namespace
}  // namespace morvane::map_drawing
