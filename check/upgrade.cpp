// morvane-check upgrade: the update check (check/upgrade_check.h) on the
// command line.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "check/subcommand_line.h"
#include "check/subcommands.h"
#include "explore/upgrade_check.h"
#include "language/workspace.h"

namespace morvane::check {

using explore::CheckUpgrade;
using explore::UpgradeOptions;
using explore::UpgradeReport;
using explore::UpgradeSummary;
using explore::UpgradeSummaryText;
using quest::Finding;
using quest::FindingsSummary;
using quest::PrintFindingsJson;
using quest::PrintFindingsText;
using quest::Severity;

namespace {

constexpr const char* kUsage =
    "usage: morvane-check upgrade OLD_DIR NEW_DIR [MAIN_FILE] [--saves FILE]... "
    "[--max-states N] [--json]\n"
    "       morvane-check upgrade --since REVISION NEW_DIR [MAIN_FILE] ...\n"
    "Compares two versions of a quest as an old saved game meets the new one. Saved games\n"
    "hold numbers matched by position, so it reports variables that moved, were removed or\n"
    "inserted in the middle, a changed number of backpack slots, and locations and items\n"
    "that old saves may hold and that are gone. Then it loads every save the old version\n"
    "can make (the explorer finds them, within --max-states, 200000 unless given) and each\n"
    "--saves FILE into the new version with the game's own loader and reports each from\n"
    "which no win is reachable [stranded-save], with the old way to it. --since reads the\n"
    "old version from Git (REVISION of NEW_DIR's folder). MAIN_FILE defaults to the\n"
    "folder's main file. Exit status 0 without errors, 1 with errors, 2 for a wrong\n"
    "command line.\n";

// The options for the update check together with the choice of output format.
struct UpgradeArgs {
    UpgradeOptions check;
    bool json = false;
};

// Turns the parsed command line into the check's options. It returns nothing, with the reason in
// `error`, when the command line does not fit.
std::optional<UpgradeArgs> ArgsOf(const shared::ParsedCommandLine& line, std::string& error) {
    UpgradeArgs parsed;
    UpgradeOptions& check = parsed.check;
    parsed.json = line.Has("json");
    check.since = line.Value("since");
    // --saves may be given several times, so every occurrence is collected, in order, from the
    // option list.
    for (const auto& [name, value] : line.options) {
        if (name == "saves")
            check.saves.push_back(value);
    }
    if (const auto states = line.Value("max-states")) {
        // At most nine digits keeps the value within the range of atol. Zero, written as "0" or
        // "000", is refused. "200" gives 200 and "12a" is refused. Without the option,
        // UpgradeOptions keeps its own default.
        const bool digits = !states->empty() && states->size() <= 9 &&
                            states->find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::atol(states->c_str()) == 0) {
            error = "--max-states needs a whole number from 1 up";
            return std::nullopt;
        }
        check.max_states = static_cast<std::size_t>(std::atol(states->c_str()));
    }
    std::vector<std::string> operands = line.operands;
    // With --since the old version comes from Git, so one folder operand fits. With --since, "new
    // main" gives new_dir "new" and main_file "main". Without it, "old new main" gives old "old",
    // new "new" and main "main".
    const std::size_t dirs = check.since ? 1 : 2;
    if (operands.size() < dirs || operands.size() > dirs + 1) {
        error = check.since ? "give the new quest folder (and its main file)"
                            : "give the old and the new quest folder (and the main file)";
        return std::nullopt;
    }
    if (!check.since)
        check.old_dir = operands[0];
    check.new_dir = operands[dirs - 1];
    if (operands.size() > dirs) {
        check.main_file = operands[dirs];
    } else if (const auto found = language::FindMainFile(check.new_dir)) {
        check.main_file = *found;
    } else {
        error = "no main file found in " + check.new_dir + ": name it";
        return std::nullopt;
    }
    return parsed;
}

// Prints the report as one JSON object or as the summary text followed by the findings. The
// findings summary always goes to `err`. The status is 1 only when some finding is an error.
int Report(const UpgradeArgs& args, const UpgradeReport& report, std::ostream& out,
           std::ostream& err) {
    const std::vector<Finding>& findings = report.findings;
    const UpgradeSummary& summary = report.summary;
    if (args.json) {
        // The summary's counts are written by hand, and PrintFindingsJson's output becomes the
        // value of "findings".
        out << "{\"save_points\": " << summary.points << ", \"save_files\": " << summary.files
            << ", \"win_reachable\": " << summary.wins << ", \"stranded\": " << summary.stranded
            << ", \"undecided\": " << summary.undecided << ",\n \"findings\": ";
        PrintFindingsJson(findings, out);
        out << "}\n";
    } else {
        out << UpgradeSummaryText(summary) << "\n";
        // A blank line separates the summary from the findings, but only when there are findings.
        if (!findings.empty())
            out << "\n";
        PrintFindingsText(findings, out);
    }
    err << "morvane-check upgrade: " << FindingsSummary(findings) << "\n";
    const bool errors = std::any_of(findings.begin(), findings.end(), [](const Finding& finding) {
        return finding.severity == Severity::Error;
    });
    return errors ? kExitFindings : kExitClean;
}

}  // namespace

// "upgrade OLD_DIR NEW_DIR [MAIN_FILE]", "upgrade --since REV NEW_DIR [MAIN_FILE]"
int RunUpgrade(const Args& args, std::ostream& out, std::ostream& err) {
    int usage_status = kExitClean;
    const auto line = ParseSubcommandLine(
        args,
        {"upgrade",
         kUsage,
         {{"since", 0, true}, {"saves", 0, true}, {"max-states", 'n', true}, {"json", 'j', false}}},
        out, err, usage_status);
    if (!line)
        return usage_status;
    std::string error;
    const std::optional<UpgradeArgs> parsed = ArgsOf(*line, error);
    if (!parsed) {
        err << "morvane-check upgrade: " << error << "\n" << kUsage;
        return kExitUsage;
    }
    const UpgradeReport report = CheckUpgrade(parsed->check);
    // A report with an error means the comparison could not run. That is status 2, like a usage
    // error, not 1 as for findings.
    if (!report.error.empty()) {
        err << "morvane-check upgrade: " << report.error << "\n";
        return kExitUsage;
    }
    return Report(*parsed, report, out, err);
}

}  // namespace morvane::check
