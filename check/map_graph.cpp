/*
 * Builds the quest's map as plain data from the locations the quest maps to files. Each location
 * gets a node titled from its section, its eight exits go into a table, and the "S " lines of its
 * action sections that run an "L" step become step edges. A second pass over the exit table looks
 * at each open exit together with its target's opposite exit: a matching pair becomes one two-way
 * edge, and any other open exit becomes a one-way edge. Last, each target that no file holds is
 * added once as a missing node.
 */
#include "check/map_graph.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include "game/counts.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::check {

namespace {

using map_drawing::ExitSide;
using map_drawing::OppositeExit;

// The locations an exit leads to: a closed exit ("0" exactly) leads nowhere;
// an empty or missing one leads to location 0, as in the game.
std::optional<std::int16_t> ExitTarget(const Section& section, int exit) {
    // Only the exact text "0" closes the exit; "00" or " 0" goes to the number reader like any
    // other value.
    const auto line = section.Find(shared::keys::kExitKeys[exit]);
    if (line && line->value == "0")
        return std::nullopt;
    return shared::ToInt16(shared::ReadNumber(line ? line->value : std::string_view()));
}

// The location an "L" step (plain or behind a condition) goes to.
std::optional<std::int16_t> StepTarget(std::string_view step) {
    // A conditional step starting with ":" is cut to the text after its next colon, so ":x:L12"
    // leaves "L12" and reads 12.
    std::string command(step);
    if (!step.empty() && step.front() == ':')
        command = shared::TextAfter(step.substr(1), ":");
    // Only commands starting with "L" count, and the number is read from the text after that
    // letter.
    if (command.empty() || command.front() != 'L')
        return std::nullopt;
    return shared::ToInt16(shared::ReadNumber(std::string_view(command).substr(1)));
}

void AddStepEdges(const Quest& quest, std::int16_t number, const QuestFile& file,
                  const Section& section, std::vector<MapEdge>& edges) {
    // Actions 1 to the limit that game::IndexLimit gives from the location's action count are
    // looked up by header, and any action section that is missing is skipped.
    const int actions = game::IndexLimit(section.Value(shared::keys::kActNum));
    // Targets that already have an edge from this location, so several steps to one place draw a
    // single arrow.
    std::set<std::int16_t> seen;
    for (int i = 1; i <= actions; ++i) {
        const Section* action = file.Find(shared::keys::ActHeader(number, i));
        if (!action)
            continue;
        auto lines = action->Lines();
        for (KeyLine line; lines.Next(line);) {
            // Only keys starting with "S " are steps; a step with no readable target, or one to a
            // target already seen, adds nothing.
            const auto target = StepTarget(line.value);
            // A step to the location itself would only draw a loop.
            if (line.key.rfind("S ", 0) != 0 || !target || *target == number ||
                !seen.insert(*target).second)
                continue;
            // Step edges have no compass sides and carry the label "L".
            edges.push_back({number,
                             *target,
                             MapEdgeKind::Step,
                             "",
                             "",
                             "L",
                             !quest.LocationFile(*target),
                             {}});
        }
    }
}

}  // namespace

QuestMap BuildQuestMap(const Quest& quest) {
    QuestMap map;
    // Each missing target gets only one node, however many edges name it.
    std::set<std::int16_t> missing;
    // exits[from][exit] = target
    std::map<std::int16_t, std::array<std::optional<std::int16_t>, 8>> exits;
    // Every location's exits are stored before any exit edge is made, because deciding two-way
    // needs both ends; step edges are pushed here, so they come before all exit edges.
    for (const auto& [number, file_index] : quest.location_file) {
        const Section* section = quest.Location(number);
        map.nodes.push_back(
            {number, section->Value(shared::keys::kTitle), false, false, false, {}});
        for (int exit = 0; exit < 8; ++exit)
            exits[number][exit] = ExitTarget(*section, exit);
        AddStepEdges(quest, number, quest.File(file_index), *section, map.edges);
    }
    // exits is a std::map, so exit edges come out in rising order of the location they leave.
    for (const auto& [from, targets] : exits) {
        for (int exit = 0; exit < 8; ++exit) {
            if (!targets[exit])
                continue;
            const std::int16_t to = *targets[exit];
            const auto back = exits.find(to);
            // With 3 leading to 7 and 7's opposite exit leading back to 3, the pair is seen from
            // both ends and only the pass from 3 keeps it; when a location's exit and its opposite
            // both lead to itself, the lower-numbered exit keeps it.
            const bool two_way = back != exits.end() && back->second[OppositeExit(exit)] == from;
            // A two-way pair is drawn once, from its lower end.
            if (two_way && (to < from || (to == from && exit > OppositeExit(exit))))
                continue;
            // A two-way label joins the exit's side and the opposite side with "/", while a
            // one-way label is the exit's side alone.
            MapEdge edge{
                from,
                to,
                two_way ? MapEdgeKind::TwoWay : MapEdgeKind::OneWay,
                ExitSide(exit),
                ExitSide(OppositeExit(exit)),
                two_way ? ExitSide(exit) + "/" + ExitSide(OppositeExit(exit)) : ExitSide(exit),
                !quest.LocationFile(to),
                {}};
            map.edges.push_back(edge);
        }
    }
    // Missing nodes are placed after all the real ones, in the order in which their first edge
    // appears.
    for (const MapEdge& edge : map.edges) {
        if (edge.to_missing && missing.insert(edge.to).second)
            map.nodes.push_back({edge.to, "", true, false, false, {}});
    }
    return map;
}

}  // namespace morvane::check
