/*
 * Turns what a CoverageRecorder saw during the replays into three shares (locations, actions and
 * texts) and a not-covered note for each location, action and text of the quest that no replay
 * reached. It also formats a share as a percentage.
 */
#include "explore/coverage_recorder.h"

#include <cstdio>

#include "game/counts.h"
#include "shared/quest_keys.h"

namespace morvane::explore {

using quest::Finding;
using quest::Quest;
using quest::QuestFile;
using quest::Section;
using quest::Severity;

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// An empty share counts as full: 3 of 4 gives "75.0%" and 0 of 0 gives "100.0%".
std::string Percent(const Tally& tally) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%",
                  tally.total == 0 ? 100.0 : 100.0 * tally.reached / tally.total);
    return text;
}

// tallies[0] counts locations, tallies[1] actions and tallies[2] texts. Each is added to, not
// reset, so the caller passes them at zero.
std::vector<Finding> NotCovered(const Quest& quest, const CoverageRecorder& recorder,
                                Tally tallies[3]) {
    std::vector<Finding> findings;
    auto note = [&findings](const std::string& file, int line, std::string message) {
        findings.push_back({file, line, Severity::Note, "not-covered", std::move(message)});
    };
    for (const auto& [number, file_index] : quest.location_file) {
        const QuestFile& file = quest.File(file_index);
        // Every location in location_file must have its header section in that file, because the
        // lookup is used without a check.
        const Section& section = *file.Find(shared::keys::LocHeader(number));
        const std::string where = "location " + std::to_string(number);
        ++tallies[0].total;
        if (recorder.locations().count(number))
            ++tallies[0].reached;
        else
            note(file.name, section.line,
                 where + " " + Quoted(section.Value(shared::keys::kTitle)) + " was never shown");
        const int actions = game::IndexLimit(section.Value(shared::keys::kActNum));
        // Indices run from 1 to the count key's limit. A missing entry is neither counted nor
        // noted. The recorder keys actions and texts by location and index.
        for (int i = 1; i <= actions; ++i) {
            const auto text = section.Find(shared::keys::IndexedKey(shared::keys::kActn, i));
            if (!text)
                continue;
            ++tallies[1].total;
            if (recorder.actions().count({number, i}))
                ++tallies[1].reached;
            else
                note(file.name, text->line,
                     "action " + Quoted(std::string(text->value)) + " of " + where + " never ran");
        }
        const int texts = game::IndexLimit(section.Value(shared::keys::kTextNum));
        for (int i = 1; i <= texts; ++i) {
            const auto text = section.Find(shared::keys::IndexedKey(shared::keys::kText, i));
            if (!text)
                continue;
            ++tallies[2].total;
            if (recorder.texts().count({number, i}))
                ++tallies[2].reached;
            else
                note(file.name, text->line,
                     std::string(text->key) + " of " + where + " was never shown");
        }
    }
    return findings;
}

}  // namespace morvane::explore
