#include "map_drawing/quest_map.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include "game/counts.h"
#include "map_drawing/graphviz_map.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::map_drawing {

using quest::KeyLine;
using quest::Quest;
using quest::QuestFile;
using quest::Section;

namespace {

using map_drawing::ExitSide;
using map_drawing::OppositeExit;

// The locations an exit leads to: a closed exit ("0" exactly) leads nowhere;
// an empty or missing one leads to location 0, as in the game.
std::optional<std::int16_t> ExitTarget(const Section& section, int exit) {
    const auto line = section.Find(shared::keys::kExitKeys[exit]);
    if (line && line->value == "0")
        return std::nullopt;
    return shared::ToInt16(shared::ReadNumber(line ? line->value : std::string_view()));
}

// The location a step (plain or behind a condition) names when it is the
// command `letter`: "L" goes there, "*" puts it into the backpack.
std::optional<std::int16_t> StepTarget(std::string_view step, char letter) {
    std::string command(step);
    if (!step.empty() && step.front() == ':')
        command = shared::TextAfter(step.substr(1), ":");
    if (command.empty() || command.front() != letter)
        return std::nullopt;
    return shared::ToInt16(shared::ReadNumber(std::string_view(command).substr(1)));
}

// Each action's step lines of the location `number`.
template <typename Visit>
void ForEachStep(const QuestFile& file, std::int16_t number, const Section& section,
                 const Visit& visit) {
    const int actions = game::IndexLimit(section.Value(shared::keys::kActNum));
    for (int i = 1; i <= actions; ++i) {
        const Section* action = file.Find(shared::keys::ActHeader(number, i));
        if (!action)
            continue;
        auto lines = action->Lines();
        for (KeyLine line; lines.Next(line);) {
            if (line.key.rfind("S ", 0) == 0)
                visit(line.value);
        }
    }
}

// The item pages: every location a take step names.
std::set<std::int16_t> ItemPages(const Quest& quest) {
    std::set<std::int16_t> items;
    for (const auto& [number, file_index] : quest.location_file) {
        ForEachStep(quest.File(file_index), number, *quest.Location(number),
                    [&](std::string_view step) {
                        if (const auto item = StepTarget(step, '*'))
                            items.insert(*item);
                    });
    }
    return items;
}

void AddStepEdges(const Quest& quest, std::int16_t number, const QuestFile& file,
                  const Section& section, std::vector<MapEdge>& edges) {
    std::set<std::int16_t> seen;
    ForEachStep(file, number, section, [&](std::string_view step) {
        const auto target = StepTarget(step, 'L');
        // A step to the location itself would only draw a loop.
        if (!target || *target == number || !seen.insert(*target).second)
            return;
        edges.push_back(
            {number, *target, MapEdgeKind::Step, "", "", "L", !quest.LocationFile(*target), {}});
    });
}

}  // namespace

QuestMap BuildQuestMap(const Quest& quest) {
    QuestMap map;
    std::set<std::int16_t> missing;
    // exits[from][exit] = target
    std::map<std::int16_t, std::array<std::optional<std::int16_t>, 8>> exits;
    const std::set<std::int16_t> items = ItemPages(quest);
    for (const auto& [number, file_index] : quest.location_file) {
        const Section* section = quest.Location(number);
        const bool item = items.count(number) > 0;
        map.nodes.push_back(
            {number, section->Value(shared::keys::kTitle), false, false, false, {}, item});
        // An item page's exits lead the player out of the backpack, not
        // from one place to the next: the map leaves them out.
        for (int exit = 0; exit < 8 && !item; ++exit)
            exits[number][exit] = ExitTarget(*section, exit);
        AddStepEdges(quest, number, quest.File(file_index), *section, map.edges);
    }
    for (const auto& [from, targets] : exits) {
        for (int exit = 0; exit < 8; ++exit) {
            if (!targets[exit])
                continue;
            const std::int16_t to = *targets[exit];
            const auto back = exits.find(to);
            const bool two_way = back != exits.end() && back->second[OppositeExit(exit)] == from;
            // A two-way pair is drawn once, from its lower end.
            if (two_way && (to < from || (to == from && exit > OppositeExit(exit))))
                continue;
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
    for (const MapEdge& edge : map.edges) {
        if (edge.to_missing && missing.insert(edge.to).second)
            map.nodes.push_back({edge.to, "", true, false, false, {}});
    }
    return map;
}

std::optional<std::string> DrawQuestMap(const QuestMap& map, const std::string& format,
                                        std::string& error) {
    return DrawMap(map, format, error);
}

}  // namespace morvane::map_drawing
