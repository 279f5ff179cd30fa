// The quest's map as plain data: a node per location, an edge per open exit
// and per "L" step. Rendering it is map_render's business.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/quest_files.h"

namespace morvane::check {

struct MapNode {
    std::int16_t number = 0;
    std::string title;
    bool missing = false;  // named by an exit or a step, held by no file
};

enum class MapEdgeKind {
    OneWay,  // an exit with no exit back the opposite way
    TwoWay,  // an exit and the opposite exit back, drawn once
    Step,    // an "L" step of an action
};

struct MapEdge {
    std::int16_t from = 0;
    std::int16_t to = 0;
    MapEdgeKind kind = MapEdgeKind::OneWay;
    std::string from_side;  // compass port: "n", "ne", ...; empty for steps
    std::string to_side;    // the side it enters: opposite its exit
    std::string label;
    bool to_missing = false;
};

struct QuestMap {
    std::vector<MapNode> nodes;
    std::vector<MapEdge> edges;
};

QuestMap BuildQuestMap(const Quest& quest);

// The map drawn by Graphviz in `format` ("svg", "png"), or for "dot" the
// graph text without layout. Empty with `error` set when Graphviz fails.
std::optional<std::string> DrawQuestMap(const QuestMap& map, const std::string& format,
                                        std::string& error);

}  // namespace morvane::check
