// morvane-check coverage: replays walkthroughs with the terminal front
// end's own replay and reports which locations, actions and texts they
// reached.
#include <cstdio>
#include <fstream>
#include <set>
#include <streambuf>
#include <utility>

#include "check/finding.h"
#include "check/quest_files.h"
#include "check/subcommand_line.h"
#include "check/subcommands.h"
#include "game/counts.h"
#include "game/tty/program.h"
#include "game/tty/replay_observer.h"
#include "shared/quest_keys.h"

namespace morvane::check {

namespace {

constexpr const char* kCoverageUsage =
    "usage: morvane-check coverage [--seed N] QUEST_DIR MAIN_FILE WALKTHROUGH...\n"
    "Replays each walkthrough as morvane-tty --check does and reports the share of\n"
    "locations shown, actions run and texts shown, then what none of them reached as\n"
    "FILE:LINE: note: ... [not-covered]. A replay that stops early (an expectation\n"
    "fails, the walkthrough ends in a game or at a question) is an error at the\n"
    "walkthrough's line [replay-stopped], and the shares are those of the replay up to\n"
    "there. Saved games go to a scratch folder that each replay removes at its end.\n"
    "Exit status: 0 when every replay ran to its end, 1 when one stopped early, 2 for\n"
    "a wrong command line or an unreadable quest.\n";

// An action or text of a location: the location and its index there.
using LocationEntry = std::pair<std::int16_t, int>;

class CoverageRecorder : public game::tty::ReplayObserver {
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

// "locations shown", and where the replays stopped when one did early.
std::string TallyLabel(const Tally& tally, const std::vector<Finding>& stops) {
    std::string label = tally.what;
    if (stops.empty())
        return label;
    label += " (replay up to ";
    for (std::size_t i = 0; i < stops.size(); ++i)
        label += (i ? ", " : "") + stops[i].file + ":" + std::to_string(stops[i].line);
    return label + ")";
}

std::string Percent(const Tally& tally) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%",
                  tally.total == 0 ? 100.0 : 100.0 * tally.reached / tally.total);
    return text;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Every location, action and text of the quest, as the game reads it: the
// location from its file, the entries up to their counts.
std::vector<Finding> NotCovered(const Quest& quest, const CoverageRecorder& recorder,
                                Tally tallies[3]) {
    std::vector<Finding> findings;
    auto note = [&findings](const std::string& file, int line, std::string message) {
        findings.push_back({file, line, Severity::Note, "not-covered", std::move(message)});
    };
    for (const auto& [number, file_index] : quest.location_file) {
        const QuestFile& file = quest.File(file_index);
        const Section& section = *file.Find(shared::keys::LocHeader(number));
        const std::string where = "location " + std::to_string(number);
        ++tallies[0].total;
        if (recorder.locations().count(number))
            ++tallies[0].reached;
        else
            note(file.name, section.line,
                 where + " " + Quoted(section.Value(shared::keys::kTitle)) + " was never shown");
        const int actions = game::IndexLimit(section.Value(shared::keys::kActNum));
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

// Takes every byte and keeps none: the replay's screens must be written
// somewhere that never fails (the terminal stops on a failed write), but
// nobody reads them.
class DiscardBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

}  // namespace

// "coverage QUEST_DIR MAIN_FILE WALKTHROUGH...", "coverage --seed N ..."
int RunCoverage(const Args& args, std::ostream& out, std::ostream& err) {
    int usage_status = kExitClean;
    const auto line = ParseSubcommandLine(args, {"coverage", kCoverageUsage, {{"seed", 's', true}}},
                                          out, err, usage_status);
    if (!line)
        return usage_status;
    const std::vector<std::string>& operands = line->operands;
    std::vector<std::string> seed;
    if (const auto value = line->Value("seed"))
        seed = {"--seed", *value};
    if (operands.size() < 3) {
        err << "morvane-check coverage: give the quest folder, the main file and at least "
               "one walkthrough\n"
            << kCoverageUsage;
        return kExitUsage;
    }
    const Quest quest = ReadQuest(operands[0], operands[1]);
    if (!quest.main.readable) {
        err << "morvane-check coverage: cannot read the main file " << operands[1] << "\n";
        return kExitUsage;
    }
    CoverageRecorder recorder(quest);
    int status = kExitClean;
    for (std::size_t i = 2; i < operands.size(); ++i) {
        recorder.Replaying(operands[i]);
        std::vector<std::string> replay = seed;
        replay.insert(replay.end(), {"--check", operands[i], operands[0], operands[1]});
        DiscardBuffer discarded;
        std::ostream screens(&discarded);  // the replay's screens are not wanted here
        std::istream no_input(nullptr);
        const int replayed =
            game::tty::RunProgram(replay, no_input, screens, err, false, &recorder);
        if (replayed == game::tty::kExitUsage)
            return kExitUsage;
        if (replayed != game::tty::kExitOk)
            status = kExitFindings;
    }
    // A stop is an error on its own, also when no expectation failed.
    if (!recorder.stops().empty())
        status = kExitFindings;
    PrintFindingsText(recorder.stops(), out);
    Tally tallies[3] = {{"locations shown"}, {"actions run"}, {"texts shown"}};
    std::vector<Finding> findings = NotCovered(quest, recorder, tallies);
    for (const Tally& tally : tallies)
        out << TallyLabel(tally, recorder.stops()) << ": " << tally.reached << " of " << tally.total
            << " (" << Percent(tally) << ")\n";
    SortFindings(findings);
    PrintFindingsText(findings, out);
    return status;
}

}  // namespace morvane::check
