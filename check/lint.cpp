// morvane-check lint: the quest's defects, as text or JSON.
#include "lint/lint.h"

#include <algorithm>
#include <ostream>

#include "check/subcommand_line.h"
#include "check/subcommands.h"

namespace morvane::check {

using lint::LintQuest;
using quest::Finding;
using quest::FindingsSummary;
using quest::PrintFindingsJson;
using quest::PrintFindingsText;
using quest::Quest;
using quest::ReadQuest;
using quest::Severity;

namespace {

// The usage text promises the three exit statuses that RunLint returns below: kExitClean,
// kExitFindings and kExitUsage.
constexpr const char* kLintUsage =
    "usage: morvane-check lint [--json] QUEST_DIR MAIN_FILE\n"
    "Reports the quest's defects as FILE:LINE: error|warning|note: MESSAGE [CODE],\n"
    "sorted by file and line; with --json as a JSON array. Exit status: 0 without\n"
    "errors, 1 with errors, 2 for a wrong command line or an unreadable quest.\n";

}  // namespace

// "lint QUEST_DIR MAIN_FILE", "lint --json QUEST_DIR MAIN_FILE"
int RunLint(const Args& args, std::ostream& out, std::ostream& err) {
    // When the parse yields no line (a bad option, or a request it answered itself), RunLint
    // returns whatever status the parse left here; it starts as kExitClean.
    int usage_status = kExitClean;
    const auto line = ParseSubcommandLine(args, {"lint", kLintUsage, {{"json", 'j', false}}}, out,
                                          err, usage_status);
    if (!line)
        return usage_status;
    const bool json = line->Has("json");
    const std::vector<std::string>& operands = line->operands;
    // Exactly two operands, the folder and the main file; any other count is a usage error.
    if (operands.size() != 2) {
        err << "morvane-check lint: give the quest folder and the main file\n" << kLintUsage;
        return kExitUsage;
    }
    const Quest quest = ReadQuest(operands[0], operands[1]);
    const std::vector<Finding> findings = LintQuest(quest);
    // The findings go to `out` and the one-line summary goes to `err`, so `out` holds only the
    // text or JSON report.
    json ? PrintFindingsJson(findings, out) : PrintFindingsText(findings, out);
    err << FindingsSummary(findings) << "\n";
    // An unreadable main file still has its findings and summary printed first, then exits with
    // the usage status 2, as the usage text says.
    if (!quest.main.readable)
        return kExitUsage;
    // Only findings of severity Error make the status 1; warnings and notes alone leave it 0.
    const bool errors = std::any_of(findings.begin(), findings.end(), [](const Finding& finding) {
        return finding.severity == Severity::Error;
    });
    return errors ? kExitFindings : kExitClean;
}

}  // namespace morvane::check
