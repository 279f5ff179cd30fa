// morvane-check explore: plays every reachable state of a quest and tells
// whether it can be won, where it is lost, and what is never reached.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "check/subcommand_line.h"
#include "check/subcommands.h"
#include "explore/explore_report.h"
#include "explore/explorer.h"
#include "explore/soft_locks.h"
#include "explore/walkthrough_writer.h"
#include "game/quest_path.h"
#include "shared/atomic_file.h"
#include "shared/scratch_folder.h"
#include "walkthrough/walkthrough_seed.h"

namespace morvane::check {

using explore::AnalyseWins;
using explore::BuildExploreReport;
using explore::ExploreOptions;
using explore::Explorer;
using explore::ExploreReport;
using explore::FindSeed;
using explore::kMaxExploreJobs;
using explore::NeedsDraws;
using explore::ParseRule;
using explore::PathTo;
using explore::PlayStep;
using explore::PrintExploreJson;
using explore::PrintExploreText;
using explore::ReplayCommand;
using explore::Rule;
using explore::RuleExpectations;
using explore::RuleTitle;
using explore::ShortestWin;
using explore::WalkthroughGoal;
using explore::WalkthroughText;
using explore::WinAnalysis;
using quest::Finding;
using quest::FindingsSummary;
using quest::PrintFindingsJson;
using quest::PrintFindingsText;
using quest::Severity;

namespace {

// Games side by side: one a core, as many as the machine says it has.
std::size_t DefaultJobs() {
    // hardware_concurrency may report 0 when the count is unknown, so at least one job is used.
    return std::max(1u, std::thread::hardware_concurrency());
}

// Seeds tried for a win that needs lucky draws.
constexpr long kMaxSeed = 100000;

// Holds what the command line asks for; the defaults stand when an option is absent.
struct ExploreArgs {
    std::string quest_dir;
    std::string main_file;
    // Starts from ExploreOptions' own default, so leaving out --max-states changes nothing.
    std::size_t max_states = ExploreOptions{}.max_states;
    std::optional<std::string> walkthrough;
    std::optional<std::string> walkthroughs_dir;
    std::vector<Rule> always;
    bool json = false;
    std::size_t jobs = DefaultJobs();
};

constexpr const char* kUsage =
    "usage: morvane-check explore QUEST_DIR MAIN_FILE [--max-states N] [--walkthrough FILE] "
    "[--always CONDITION]... [--walkthroughs DIR] [--jobs N] [--json]\n"
    "Plays every state a player can reach from New Game and reports whether a win is\n"
    "reachable, every soft-lock (a state from which no win is reachable), deaths, and the\n"
    "locations, actions and texts never reached. --walkthrough writes the shortest win as\n"
    "a morvane-tty --check walkthrough. --jobs plays N games side by side (default: one a\n"
    "core); the report is the same for any N. Exit status 0: winnable, no soft-lock, space\n"
    "exhausted; 1: otherwise; 2: a wrong command line.\n"
    "--always gives a rule that must hold in every state (\"coins>0\", \"door=1 at location\n"
    "5\"), as do the lines of the quest folder's rules.morvane; each broken rule is an\n"
    "error with the shortest way to a state that breaks it. --walkthroughs writes that\n"
    "way for each broken rule N as DIR/broken-rule-N.txt, a morvane-tty --check walkthrough.\n";

// A whole number from 1 up.
std::optional<std::size_t> Count(const std::string& text) {
    // Accepts only digits, at most 12 of them, so strtoull cannot overflow. A leading zero is
    // allowed, so "007" gives 7, while "", "-3" and "0" give nothing.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 12)
        return std::nullopt;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (value == 0)
        return std::nullopt;
    return static_cast<std::size_t>(value);
}

// The options of a command line the shared parser has read.
std::optional<ExploreArgs> ExploreArgsOf(const shared::ParsedCommandLine& line,
                                         std::string& error) {
    ExploreArgs parsed;
    // Options are checked in a fixed order, and the first bad one ends parsing with its reason in
    // `error`.
    parsed.json = line.Has("json");
    if (const auto states = line.Value("max-states")) {
        const auto count = Count(*states);
        if (!count) {
            error = "--max-states needs a whole number from 1 up";
            return std::nullopt;
        }
        parsed.max_states = *count;
    }
    if (const auto jobs = line.Value("jobs")) {
        const auto count = Count(*jobs);
        // Zero is already refused by Count, so this keeps jobs within 1 to kMaxExploreJobs.
        if (!count || *count > kMaxExploreJobs) {
            error = "--jobs needs a whole number from 1 to " + std::to_string(kMaxExploreJobs);
            return std::nullopt;
        }
        parsed.jobs = *count;
    }
    if (const auto file = line.Value("walkthrough")) {
        // An empty value is refused here, before any exploration runs.
        if (file->empty()) {
            error = "--walkthrough needs a file name";
            return std::nullopt;
        }
        parsed.walkthrough = *file;
    }
    if (const auto dir = line.Value("walkthroughs")) {
        if (dir->empty()) {
            error = "--walkthroughs needs a folder";
            return std::nullopt;
        }
        parsed.walkthroughs_dir = *dir;
    }
    // Walking all options picks up every --always given, so each repeated rule adds one, in the
    // order line.options holds them.
    for (const auto& [name, value] : line.options) {
        if (name != "always")
            continue;
        // ParseRule puts its reason in `error`, which is then prefixed with the rule's own text.
        std::optional<Rule> rule = ParseRule(value, error);
        if (!rule) {
            error = "--always \"" + value + "\": " + error;
            return std::nullopt;
        }
        parsed.always.push_back(std::move(*rule));
    }
    const std::vector<std::string>& quest = line.operands;
    // Operands are checked after the options, so an option's error is reported first.
    if (quest.size() != 2) {
        error = "give the quest folder and the main file";
        return std::nullopt;
    }
    parsed.quest_dir = quest[0];
    parsed.main_file = quest[1];
    return parsed;
}

// Writes `play` as a walkthrough to `file`; false (with the reason on
// `err`) when it cannot. `what` names the play in messages.
bool WritePlay(Explorer& explorer, const ExploreArgs& args, const std::vector<PlayStep>& play,
               const std::string& file, const WalkthroughGoal& goal, const std::string& what,
               std::ostream& err) {
    // The seed stays empty unless the play depends on draws.
    ReplayCommand replay{file, args.quest_dir, args.main_file, std::nullopt};
    if (NeedsDraws(play)) {
        // FindSeed searches seeds up to kMaxSeed for one whose draws reproduce the play. When none
        // does, nothing is written and the caller counts the run as unclean.
        replay.seed = FindSeed(args.quest_dir, args.main_file, explorer, play, kMaxSeed);
        if (!replay.seed) {
            err << "morvane-check explore: " << what << " needs draws of \"r\" that no seed "
                << "from 1 to " << kMaxSeed << " gives, so no walkthrough was written\n";
            return false;
        }
    }
    // A failed write is reported from `written`, and the caller then counts the run as unclean.
    const shared::WriteResult written =
        shared::WriteFileAtomically(file, WalkthroughText(explorer, play, replay, goal));
    if (!written.ok) {
        err << "morvane-check explore: the walkthrough was not written: " << written.error << "\n";
        return false;
    }
    // Progress notes go to err, leaving out to the report.
    err << "morvane-check explore: wrote " << what << " (" << play.size() << " moves) to " << file
        << (replay.seed
                ? " (its line \"" + walkthrough::SeedLine(*replay.seed) + "\" fixes the dice)"
                : "")
        << "\n";
    return true;
}

// Writes the shortest win; false (with the reason on `err`) when it cannot.
bool WriteWalkthrough(Explorer& explorer, const ExploreArgs& args, std::ostream& err) {
    // ShortestWin gives an empty play when no win was found.
    const std::vector<PlayStep> win = ShortestWin(explorer);
    if (win.empty()) {
        err << "morvane-check explore: no win was found, so no walkthrough was written\n";
        return false;
    }
    return WritePlay(explorer, args, win, *args.walkthrough, {}, "the shortest win", err);
}

// Writes the shortest way to each broken rule into the --walkthroughs
// folder; false when one is not written.
bool WriteRuleWalkthroughs(Explorer& explorer, const ExploreArgs& args, std::ostream& err) {
    std::error_code error;
    // A failure to create the folder is not reported here; it shows up as a failed write of each
    // file below.
    std::filesystem::create_directories(*args.walkthroughs_dir, error);
    bool all = true;
    for (const auto& [index, broken] : explorer.BrokenRules()) {
        // Rule indexes are 0-based and file names 1-based, so rule index 0 is written as
        // broken-rule-1.txt.
        const std::string file = (std::filesystem::path(*args.walkthroughs_dir) /
                                  ("broken-rule-" + std::to_string(index + 1) + ".txt"))
                                     .string();
        WalkthroughGoal goal;
        goal.description = "The shortest way to a state that breaks the rule " +
                           RuleTitle(explorer.Rules()[index]);
        goal.expectations = RuleExpectations(explorer, index, broken.state);
        // WritePlay comes before `&& all`, so every broken rule is still written after one fails.
        // With the operands swapped, short-circuiting would skip the rest.
        all = WritePlay(explorer, args, PathTo(explorer, broken.state), file, goal,
                        "the shortest way to break rule " + std::to_string(index + 1), err) &&
              all;
    }
    return all;
}

// New Game failed or ended the game at once: nothing to explore.
int ReportStart(const Explorer& explorer, const ExploreArgs& args, std::ostream& out,
                std::ostream& err) {
    // StartEnding tells a quest that ended at New Game from one that failed to start. The engine's
    // own message is appended when there is one.
    std::string message = explorer.StartEnding() ? "New Game ends the game before the first move"
                                                 : "the quest does not start";
    if (!explorer.StartError().empty())
        message += ": " + explorer.StartError();
    // A single error finding against the main file, with 0 as its line.
    const std::vector<Finding> findings{{args.main_file, 0, Severity::Error, "no-start", message}};
    if (args.json)
        PrintFindingsJson(findings, out);
    else
        PrintFindingsText(findings, out);
    err << "morvane-check explore: " << FindingsSummary(findings) << "\n";
    // Always status 1: a quest that cannot be played is a finding, not a command-line error.
    return kExitFindings;
}

}  // namespace

// The steps run in order: parse the command line, check the main file, make a scratch folder, then
// start, run, analyse and report the explorer. Walkthroughs are written only after that.
int RunExplore(const Args& args, std::ostream& out, std::ostream& err) {
    int usage_status = kExitClean;
    const auto line = ParseSubcommandLine(args,
                                          {"explore",
                                           kUsage,
                                           {{"max-states", 'n', true},
                                            {"walkthrough", 'w', true},
                                            {"always", 0, true},
                                            {"walkthroughs", 0, true},
                                            {"jobs", 'J', true},
                                            {"json", 'j', false}}},
                                          out, err, usage_status);
    if (!line)
        return usage_status;
    std::string error;
    const std::optional<ExploreArgs> parsed = ExploreArgsOf(*line, error);
    if (!parsed) {
        err << "morvane-check explore: " << error << "\n" << kUsage;
        return kExitUsage;
    }
    // The main file is checked before any scratch folder is made, and its absence is a
    // command-line error with status 2.
    if (!game::IsExistingFile(
            game::PathInQuest(game::AbsoluteDir(parsed->quest_dir), parsed->main_file))) {
        err << "morvane-check explore: there is no main file " << parsed->main_file << " in "
            << parsed->quest_dir << "\n";
        return kExitUsage;
    }
    ExploreOptions options;
    options.max_states = parsed->max_states;
    options.jobs = parsed->jobs;
    std::string why;
    // The scratch folder object lives until RunExplore returns, and its path becomes the
    // explorer's saved-games folder.
    const auto saves = shared::ScratchFolder::Make("morvane-explore-", &why);
    if (!saves) {
        err << "morvane-check explore: " << why << "\n";
        return kExitUsage;
    }
    options.saved_games_dir = saves->Path().string();
    // Only the --always rules are passed in here, shared read-only with the explorer.
    options.rules = std::make_shared<const std::vector<Rule>>(parsed->always);
    Explorer explorer(parsed->quest_dir, parsed->main_file, options);
    // A quest that fails to start or ends at New Game gets its own report, and Run is never
    // called.
    if (!explorer.Start() || explorer.StartEnding())
        return ReportStart(explorer, *parsed, out, err);
    explorer.Run();
    const WinAnalysis analysis = AnalyseWins(explorer);
    const ExploreReport report = BuildExploreReport(explorer, analysis, parsed->main_file);
    if (parsed->json)
        PrintExploreJson(report, out);
    else
        PrintExploreText(report, out);
    err << "morvane-check explore: " << FindingsSummary(report.findings) << "\n";
    // Any error-level finding, such as a broken rule, makes the run unclean.
    const bool errors =
        std::any_of(report.findings.begin(), report.findings.end(),
                    [](const Finding& finding) { return finding.severity == Severity::Error; });
    // A clean run needs all four: a reachable win, no soft-lock, a fully explored space and no
    // error finding. This matches status 0 in the usage text.
    bool clean = report.summary.win_reachable && report.summary.soft_locks == 0 &&
                 report.summary.exhausted && !errors;
    // Walkthroughs are still written when the report is unclean; a failed write only turns the
    // status to 1.
    if (parsed->walkthrough && !WriteWalkthrough(explorer, *parsed, err))
        clean = false;
    if (parsed->walkthroughs_dir && !WriteRuleWalkthroughs(explorer, *parsed, err))
        clean = false;
    return clean ? kExitClean : kExitFindings;
}

}  // namespace morvane::check
