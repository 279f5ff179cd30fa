// What walkthroughs or random games reached: the locations shown, the
// actions run and the texts shown, recorded through the terminal replay's
// observer (or by a player that calls it), and the quest's entries that none
// of them reached as not-covered notes.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/counts.h"
#include "quest/finding.h"
#include "quest/quest_files.h"
#include "shared/quest_keys.h"
#include "walkthrough/replay_observer.h"

namespace morvane::explore {

using quest::Finding;
using quest::Quest;
using quest::QuestFile;
using quest::Section;
using quest::Severity;

// An action or text of a location: the location and its index there (from 1).
using LocationEntry = std::pair<std::int16_t, int>;

// Records what a game showed and ran, by location number and entry index.
class CoverageRecorder : public walkthrough::ReplayObserver {
  public:
    explicit CoverageRecorder(const Quest& quest) : quest_(quest) {}

    void LocationShown(const game::Game& game) override {
        const std::int16_t location = game.State().CurLoc;
        locations_.insert(location);
        const Section* section = SectionOf(game);
        if (!section)
            return;
        const int count = game::IndexLimit(section->Value(shared::keys::kTextNum));
        for (int i = 1; i <= count; ++i) {
            if (!game.CheckCondition(
                    section->Value(shared::keys::IndexedKey(shared::keys::kYsl, i))))
                continue;
            texts_.insert({location, i});
            // A shown text ending in "@" is the death marker: the display
            // reads no later text.
            const std::string text =
                section->Value(shared::keys::IndexedKey(shared::keys::kText, i));
            if (!text.empty() && text.back() == '@')
                return;
        }
    }

    void ActionChosen(const game::Game& game, std::optional<std::size_t> row) override {
        const auto& actions = game.View().actions;
        const std::string chosen = row && *row < actions.size() ? actions[*row] : std::string();
        const Section* section = SectionOf(game);
        if (!section)
            return;
        // Do It runs the first action with the chosen text.
        const int count = game::IndexLimit(section->Value(shared::keys::kActNum));
        for (int i = 1; i <= count; ++i) {
            if (section->Value(shared::keys::IndexedKey(shared::keys::kActn, i)) == chosen) {
                actions_.insert({game.State().CurLoc, i});
                return;
            }
        }
    }

    void ReplayStopped(int line, const std::string& why) override {
        stops_.push_back({walkthrough_, line, Severity::Error, "replay-stopped",
                          "the replay stopped here: " + why});
    }

    // The walkthrough being replayed, for the findings of its stop.
    void Replaying(std::string walkthrough) { walkthrough_ = std::move(walkthrough); }
    const std::vector<Finding>& stops() const { return stops_; }

    // Adds what `other` recorded.
    void Add(const CoverageRecorder& other) {
        locations_.insert(other.locations_.begin(), other.locations_.end());
        actions_.insert(other.actions_.begin(), other.actions_.end());
        texts_.insert(other.texts_.begin(), other.texts_.end());
    }
    void Clear() {
        locations_.clear();
        actions_.clear();
        texts_.clear();
    }

    const std::set<std::int16_t>& locations() const { return locations_; }
    const std::set<LocationEntry>& actions() const { return actions_; }
    const std::set<LocationEntry>& texts() const { return texts_; }

  private:
    // The location on show, from the file the game read it from.
    const Section* SectionOf(const game::Game& game) const {
        const std::string header = shared::keys::LocHeader(game.State().CurLoc);
        for (const QuestFile* file : quest_.Files()) {
            if (file->name == game.State().LocFile)
                return file->Find(header);
        }
        return nullptr;
    }

    const Quest& quest_;
    std::set<std::int16_t> locations_;
    std::set<LocationEntry> actions_;
    std::set<LocationEntry> texts_;
    std::string walkthrough_;
    std::vector<Finding> stops_;
};

struct Tally {
    const char* what;
    int reached = 0;
    int total = 0;
};

// "12.5%" of the tally's total.
std::string Percent(const Tally& tally);

// Every location, action and text of the quest, as the game reads it (the
// location from its file, the entries up to their counts), counted into
// `tallies` (locations, actions, texts); those `recorder` never saw come back
// as not-covered notes.
std::vector<Finding> NotCovered(const Quest& quest, const CoverageRecorder& recorder,
                                Tally tallies[3]);

}  // namespace morvane::explore
