// morvane-check coverage: replays walkthroughs with the terminal front
// end's own replay and reports which locations, actions and texts they
// reached.
#include <cstdio>
#include <fstream>
#include <set>
#include <streambuf>
#include <utility>

#include "check/coverage.h"
#include "check/coverage_recorder.h"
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
    "A walkthrough's line \"seed N\" before \"new\" seeds its games; --seed overrides it.\n"
    "Exit status: 0 when every replay ran to its end, 1 when one stopped early, 2 for\n"
    "a wrong command line or an unreadable quest.\n";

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
    const std::vector<std::string> walkthroughs(operands.begin() + 2, operands.end());
    const CoverageResult result = MeasureCoverage(operands[0], operands[1], walkthroughs, seed, err);
    if (result.unusable) {
        if (!result.error.empty())
            err << "morvane-check coverage: " << result.error << "\n";
        return kExitUsage;
    }
    PrintFindingsText(result.stops, out);
    for (const Tally& tally : result.tallies)
        out << TallyLabel(tally, result.stops) << ": " << tally.reached << " of " << tally.total
            << " (" << Percent(tally) << ")\n";
    PrintFindingsText(result.not_covered, out);
    return result.all_ran && result.stops.empty() ? kExitClean : kExitFindings;
}

CoverageResult MeasureCoverage(const std::string& quest_dir, const std::string& main_file,
                               const std::vector<std::string>& walkthroughs,
                               const std::vector<std::string>& seed, std::ostream& err) {
    CoverageResult result;
    const Quest quest = ReadQuest(quest_dir, main_file);
    if (!quest.main.readable) {
        result.unusable = true;
        result.error = "cannot read the main file " + main_file;
        return result;
    }
    CoverageRecorder recorder(quest);
    for (const std::string& walkthrough : walkthroughs) {
        recorder.Replaying(walkthrough);
        std::vector<std::string> replay = seed;
        replay.insert(replay.end(), {"--check", walkthrough, quest_dir, main_file});
        DiscardBuffer discarded;
        std::ostream screens(&discarded);  // the replay's screens are not wanted here
        std::istream no_input(nullptr);
        const int replayed =
            game::tty::RunProgram(replay, no_input, screens, err, false, &recorder);
        if (replayed == game::tty::kExitUsage) {
            result.unusable = true;
            return result;
        }
        if (replayed != game::tty::kExitOk)
            result.all_ran = false;
    }
    result.stops = recorder.stops();
    result.tallies = {{"locations shown"}, {"actions run"}, {"texts shown"}};
    result.not_covered = NotCovered(quest, recorder, result.tallies.data());
    SortFindings(result.not_covered);
    return result;
}

}  // namespace morvane::check
