/*
 * Turns the automap's visited places into map nodes and each recorded exit into an edge. It works
 * in two passes, so every visited place is a node before any edge is made. An exit to an unvisited
 * place gets its own open-end node, keyed by its origin and exit; an exit whose target leads
 * straight back becomes one two-way edge.
 */
#include "map_drawing/automap_graph.h"

namespace morvane::map_drawing {

namespace {

std::string OpenEndKey(std::int16_t from, int exit) {
    return "U" + std::to_string(from) + "_" + std::to_string(exit);
}

bool LeadsBack(const game::VisitedPlace* target, int exit, std::int16_t from) {
    return target && target->exits[OppositeExit(exit)] == from;
}

}  // namespace

QuestMap MapOfVisits(const game::Automap& automap) {
    QuestMap map;
    map.numbered = false;
    for (const auto& [number, place] : automap.VisitedPlaces())
        map.nodes.push_back({number, place.title, false, automap.Current() == number, false, {}});
    for (const auto& [from, place] : automap.VisitedPlaces()) {
        for (int exit = 0; exit < 8; ++exit) {
            if (!place.exits[exit])
                continue;
            const std::int16_t to = *place.exits[exit];
            const game::VisitedPlace* target = automap.Find(to);
            MapEdge edge{
                from,  to, MapEdgeKind::OneWay, ExitSide(exit), ExitSide(OppositeExit(exit)), "",
                false, {}};
            if (!target) {
                // Each unexplored exit ends on its own: the map does not
                // tell which of them meet.
                edge.to_key = OpenEndKey(from, exit);
                map.nodes.push_back({to, "", false, false, true, edge.to_key});
            } else if (LeadsBack(target, exit, from)) {
                // A two-way pair is drawn once, from its lower end.
                if (to < from || (to == from && exit > OppositeExit(exit)))
                    continue;
                edge.kind = MapEdgeKind::TwoWay;
            }
            map.edges.push_back(std::move(edge));
        }
    }
    return map;
}

}  // namespace morvane::map_drawing
