#include "quest/quest_outline.h"

#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "game/counts.h"
#include "game/quest_path.h"
#include "shared/quest_index.h"
#include "shared/quest_keys.h"
#include "shared/section_index.h"

namespace morvane::quest {

namespace {

// One quest file as the game's quest index holds it: the lookups, header
// lines and key lines give the same answers as a scan of the file (as the
// plain lookup walks it), from the split the game made already, so outlining a
// quest of thousands of locations does not scan its files once per key.
using QuestFile = std::shared_ptr<const shared::SectionIndex>;

int LineOrZero(const std::optional<std::size_t>& line) {
    return line ? static_cast<int>(*line) : 0;
}

std::vector<OutlineEntry> Entries(const shared::SectionIndex& file, const std::string& header,
                                  std::string_view count_key, std::string_view condition_key,
                                  std::string_view text_key) {
    std::vector<OutlineEntry> entries;
    const int count = game::IndexLimit(file.GetValue(header, count_key));
    for (int i = 1; i <= count; ++i) {
        const std::string condition = shared::keys::IndexedKey(condition_key, i);
        const std::string text = shared::keys::IndexedKey(text_key, i);
        entries.push_back({file.GetValue(header, condition), file.GetValue(header, text),
                           LineOrZero(file.KeyLine(header, text))});
    }
    return entries;
}

// Whether `step` may be "P" or a conditional "P". Generous: a text read as
// a step back where it is none only keeps states apart that could be one.
bool MayStepBack(std::string_view step) {
    if (step.empty())
        return false;
    return step.front() == 'P' || (step.front() == ':' && step.find('P') != std::string_view::npos);
}

// Whether an action of the location may step back. Each action's steps are
// read from its own section in the location's file, as the game reads them
// until a step moves; `budget` bounds the lookups of a whole quest, so that
// hostile counts cost no more than a fixed amount of reading.
bool AnyActionMayStepBack(const shared::SectionIndex& file, std::int16_t location,
                          std::size_t actions, std::size_t& budget) {
    for (std::size_t i = 1; i <= actions; ++i) {
        const std::string header = shared::keys::ActHeader(location, static_cast<long long>(i));
        const int steps = game::IndexLimit(file.GetValue(header, shared::keys::kSteps));
        if (static_cast<std::size_t>(steps) > budget)
            return true;
        budget -= static_cast<std::size_t>(steps);
        for (int j = 1; j <= steps; ++j) {
            if (MayStepBack(
                    file.GetValue(header, shared::keys::IndexedKey(shared::keys::kStep, j))))
                return true;
        }
    }
    return false;
}

// Step lookups spent on telling where "P" may run, for the whole quest.
constexpr std::size_t kStepLookupBudget = 4'000'000;

}  // namespace

QuestOutline::QuestOutline(const game::Game& game) {
    const game::GameState& state = game.State();
    shared::QuestIndex& quest = game.QuestFiles();
    const auto command = quest.BeginCommand();
    std::vector<std::string> names{state.MainFile};
    names.insert(names.end(), state.ResFiles.begin(), state.ResFiles.end());
    std::unordered_map<std::string, QuestFile> files;
    std::set<std::int16_t> numbers;
    for (const std::string& name : names) {
        if (files.count(name) != 0)
            continue;
        const QuestFile& file = files[name] = quest.File(game::PathInQuest(state.QuestDir, name));
        numbers.insert(file->Locations().begin(), file->Locations().end());
    }
    std::size_t step_budget = kStepLookupBudget;
    for (const std::int16_t number : numbers) {
        // The game's own rule decides which file's section counts.
        const std::string name = game.Findwhere(number);
        const auto found = files.find(name);
        if (name.empty() || found == files.end())
            continue;
        const shared::SectionIndex& file = *found->second;
        const std::string header = shared::keys::LocHeader(number);
        OutlineLocation location;
        location.number = number;
        location.file = name;
        location.line = LineOrZero(file.HeaderLine(header));
        location.title = file.GetValue(header, shared::keys::kTitle);
        location.actions =
            Entries(file, header, shared::keys::kActNum, shared::keys::kYslA, shared::keys::kActn);
        location.texts =
            Entries(file, header, shared::keys::kTextNum, shared::keys::kYsl, shared::keys::kText);
        location.may_step_back =
            AnyActionMayStepBack(file, number, location.actions.size(), step_budget);
        index_[number] = static_cast<int>(locations_.size());
        locations_.push_back(std::move(location));
    }
}

int QuestOutline::IndexOf(std::int16_t number) const {
    const auto found = index_.find(number);
    return found == index_.end() ? -1 : found->second;
}

}  // namespace morvane::quest
