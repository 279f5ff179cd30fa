// The quest's map as plain data: a node per location, an edge per open exit
// and per "L" step. Rendering it is map_render's business.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "map_drawing/map_graph.h"
#include "quest/quest_files.h"

namespace morvane::map_drawing {

using quest::Quest;

QuestMap BuildQuestMap(const Quest& quest);

// The map drawn by Graphviz in `format` ("svg", "png"), or for "dot" the
// graph text without layout. Empty with `error` set when Graphviz fails.
std::optional<std::string> DrawQuestMap(const QuestMap& map, const std::string& format,
                                        std::string& error);

}  // namespace morvane::map_drawing
