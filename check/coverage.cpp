// morvane-check coverage: replays walkthroughs with the terminal front
// end's own replay and reports which locations, actions and texts they
// reached.
#include <cstdio>
#include <fstream>
#include <set>
#include <streambuf>
#include <utility>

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
