// A map of locations as plain data: a node per location, an edge per exit
// or step between two of them. The author's checker builds one of the whole
// quest, the game one of the places the player has visited; Graphviz lays
// both out and draws them (graphviz_map.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/quest_keys.h"

namespace morvane::map_drawing {

struct MapNode {
    std::int16_t number = 0;
    std::string title;
    bool missing = false;     // named by an exit or a step, held by no file
    bool current = false;     // where the player is
    bool unexplored = false;  // an open end: an exit's target not visited yet
    // The node's own name when several nodes share a number (open ends);
    // empty: the number names it.
    std::string key;
    // An item page: a location that a take step ("*N") puts into the
    // backpack. Not a place: drawn apart, without its exits.
    bool item = false;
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
    std::string to_key;  // the head node's key, when it has one
};

struct QuestMap {
    std::vector<MapNode> nodes;
    std::vector<MapEdge> edges;
    // Labels carry the location's number above its title (for authors).
    bool numbered = true;
};

// The compass side of exit `exit` (0 to 7 in the exit keys' order), in
// lower case ("n", "nw", ...).
std::string ExitSide(int exit);

// The exit (0 to 7) of a compass side ("n", "sw", ...): ExitSide read back;
// none for an empty or unknown side (a step's edge has no side).
std::optional<int> ExitOfSide(const std::string& side);

// The exit opposite an exit: the quest format's one rule.
using shared::keys::OppositeExit;

}  // namespace morvane::map_drawing
