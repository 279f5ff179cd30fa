// morvane-check coverage: replays walkthroughs with the terminal front
// end's own replay and reports which locations, actions and texts they
// reached.

#include "explore/coverage.h"

#include "check/subcommand_line.h"
#include "check/subcommands.h"
#include "quest/finding.h"

namespace morvane::check {

using explore::CoverageResult;
using explore::MeasureCoverage;
using explore::Percent;
using explore::Tally;
using quest::Finding;
using quest::PrintFindingsText;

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
    // Stops at a.txt:12 and b.txt:7 give "locations shown (replay up to a.txt:12, b.txt:7)". With
    // no stops, the tally's own label is returned.
    std::string label = tally.what;
    if (stops.empty())
        return label;
    label += " (replay up to ";
    for (std::size_t i = 0; i < stops.size(); ++i)
        label += (i ? ", " : "") + stops[i].file + ":" + std::to_string(stops[i].line);
    return label + ")";
}

}  // namespace

// "coverage QUEST_DIR MAIN_FILE WALKTHROUGH...", "coverage --seed N ..."
int RunCoverage(const Args& args, std::ostream& out, std::ostream& err) {
    // Holds the status to return when ParseSubcommandLine gives no line.
    int usage_status = kExitClean;
    const auto line = ParseSubcommandLine(args, {"coverage", kCoverageUsage, {{"seed", 's', true}}},
                                          out, err, usage_status);
    if (!line)
        return usage_status;
    const std::vector<std::string>& operands = line->operands;
    std::vector<std::string> seed;
    // Passed on to MeasureCoverage as the two arguments "--seed N"; it stays empty when the option
    // is absent.
    if (const auto value = line->Value("seed"))
        seed = {"--seed", *value};
    // The quest folder, the main file and at least one walkthrough are needed, so fewer than three
    // operands is a command-line error.
    if (operands.size() < 3) {
        err << "morvane-check coverage: give the quest folder, the main file and at least "
               "one walkthrough\n"
            << kCoverageUsage;
        return kExitUsage;
    }
    // Every operand after the quest folder and the main file is a walkthrough.
    const std::vector<std::string> walkthroughs(operands.begin() + 2, operands.end());
    const CoverageResult result =
        MeasureCoverage(operands[0], operands[1], walkthroughs, seed, err);
    // An unusable result maps to exit status 2, the one the usage text gives for an unreadable
    // quest. Its error text may be empty, in which case nothing is printed.
    if (result.unusable) {
        if (!result.error.empty())
            err << "morvane-check coverage: " << result.error << "\n";
        return kExitUsage;
    }
    // Stopped replays come first, then one line per tally, then the not-covered notes.
    PrintFindingsText(result.stops, out);
    for (const Tally& tally : result.tallies)
        out << TallyLabel(tally, result.stops) << ": " << tally.reached << " of " << tally.total
            << " (" << Percent(tally) << ")\n";
    PrintFindingsText(result.not_covered, out);
    // Status 1 when any replay did not run to its end or any stop was recorded.
    return result.all_ran && result.stops.empty() ? kExitClean : kExitFindings;
}

}  // namespace morvane::check
