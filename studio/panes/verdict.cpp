/*
 * Works out a Verdict on a quest by exploring it. JudgeQuest builds an explorer with a single
 * worker, the job's unsaved texts as overlays and a stop or cancel flag, and runs it. It then
 * fills the verdict from the explore report: counts and scope flags, the shortest win, every
 * soft-lock and death as a path, and each rule from a rules file. PlayLines turns a path into
 * walkthrough lines by replaying each move on the explorer, and VerdictHeadline sums the verdict
 * up in one line.
 */
#include "studio/panes/verdict.h"

#include "explore/explore_player.h"
#include "explore/explore_report.h"
#include "explore/explorer.h"
#include "explore/soft_locks.h"
#include "explore/walkthrough_writer.h"

namespace morvane::studio::panes {

namespace {

// The seeds tried for a win whose draws matter, as `morvane-check explore
// --walkthrough` tries them.
constexpr long kMaxSeed = 10000;

// Gives the walkthrough line that checks the game is at `location`.
std::string ExpectLocation(std::int16_t location) {
    return "expect location " + std::to_string(location);
}

// The walkthrough lines of `play`, each move played again to learn the
// boxes it asks (left empty, as the explorer leaves them).
std::vector<std::string> PlayLines(explore::Explorer& explorer,
                                   const std::vector<explore::PlayStep>& play) {
    // The lines open with "new" and the start state's location, taken from column 0 of state row
    // 0. Each step adds its command, one empty line per input box its replay asked, and an expect
    // line only when the step reaches a state: a move asking two boxes and reaching location 5
    // adds the command, "", "" and "expect location 5".
    std::vector<std::string> lines = {"new", ExpectLocation(explorer.StateRow(0)[0])};
    for (const explore::PlayStep& step : play) {
        const explore::PlayedMove played = explorer.Replay(step.from, step.move, step.choices);
        lines.push_back(explore::MoveCommand(step.move));
        for (int i = 0; i < played.inputs; ++i)
            lines.push_back("");
        if (step.to)
            lines.push_back(ExpectLocation(played.location));
    }
    return lines;
}

// The move count is the number of steps, and the reason starts empty.
VerdictPath PathOf(explore::Explorer& explorer, std::vector<explore::PlayStep> play,
                   std::string label, std::int16_t location) {
    return {std::move(label), location, play.size(), PlayLines(explorer, play), ""};
}

// The ending's move reaches no state, so its step has no target and PlayLines writes no expect
// line after it.
std::vector<explore::PlayStep> WithLastMove(const explore::Explorer& explorer,
                                            const explore::EndingSeen& ending) {
    std::vector<explore::PlayStep> play = explore::PathTo(explorer, ending.from);
    play.push_back({ending.from, ending.move, ending.choices, std::nullopt});
    return play;
}

std::string Moves(std::size_t count) {
    return explore::Counted(count, "move");
}

void AddPaths(explore::Explorer& explorer, const explore::WinAnalysis& analysis,
              const VerdictJob& job, Verdict& verdict) {
    // An empty path means no win was found, and verdict.win stays empty.
    const std::vector<explore::PlayStep> win = explore::ShortestWin(explorer);
    if (!win.empty()) {
        verdict.win = PathOf(explorer, win, "The shortest win: " + Moves(win.size()),
                             explorer.FirstWin()->location);
        // Draws that matter need the seed under which the game's own
        // generator draws them; only the files on disk can be tried.
        if (explore::NeedsDraws(win) && (!job.texts || job.texts->empty())) {
            if (const auto seed =
                    explore::FindSeed(job.dir, job.main_file, explorer, win, kMaxSeed))
                verdict.win->lines.insert(verdict.win->lines.begin(),
                                          "seed " + std::to_string(*seed));
        }
    }
    // A soft-lock's path leads to its first state, with the finding's message as the reason.
    for (const explore::SoftLock& lock : analysis.soft_locks) {
        VerdictPath path = PathOf(explorer, explore::PathTo(explorer, lock.first),
                                  "Soft-lock at location " + std::to_string(lock.location) + " (" +
                                      explore::Counted(lock.states, "lost state") + ")",
                                  lock.location);
        path.reason = explore::SoftLockFinding(explorer, lock).message;
        verdict.soft_locks.push_back(std::move(path));
    }
    // Each death is played up to and including the move that ends the game.
    for (const auto& [location, death] : explorer.Deaths()) {
        verdict.deaths.push_back(PathOf(explorer, WithLastMove(explorer, death),
                                        "Death at location " + std::to_string(location), location));
    }
}

// Each rule of the rules file, broken or holding; a broken one with its
// finding's message.
void AddRules(const explore::Explorer& explorer, const explore::ExploreReport& report,
              Verdict& verdict) {
    // The rule's index is what BrokenRules holds, so the loop keeps the index.
    for (std::size_t i = 0; i < explorer.Rules().size(); ++i) {
        const explore::Rule& rule = explorer.Rules()[i];
        if (rule.file.empty())
            continue;  // a rule of the command line: the studio gives none
        VerdictRule shown{explore::RuleTitle(rule), explorer.BrokenRules().count(i) == 0, rule.file,
                          rule.line, ""};
        // The reason is the message of the last broken-rule finding at the rule's own file and
        // line.
        for (const quest::Finding& finding : report.findings) {
            if (finding.code == "broken-rule" && finding.file == rule.file &&
                finding.line == rule.line)
                shown.reason = finding.message;
        }
        verdict.rules.push_back(std::move(shown));
    }
}

}  // namespace

// With 1 of 3 rules broken, the headline opens "A rule is broken (1 of 3). "; it ends with the
// rules that hold and, when the run was stopped or ran out of budget, a warning that more may lie
// beyond.
std::string VerdictHeadline(const Verdict& verdict) {
    std::size_t broken = 0;
    for (const VerdictRule& rule : verdict.rules)
        broken += rule.holds ? 0 : 1;
    std::string headline;
    if (broken > 0)
        headline = (broken == 1 ? std::string("A rule is broken")
                                : std::to_string(broken) + " rules are broken") +
                   " (" + std::to_string(broken) + " of " + std::to_string(verdict.rules.size()) +
                   "). ";
    headline += verdict.win ? "Winnable: the shortest win takes " + Moves(verdict.win->moves)
                            : "Not winnable";
    // When several flags are set, complete is named first, then stopped, then the budget.
    const std::string scope = verdict.complete       ? "every state explored"
                              : verdict.stopped      ? "stopped before the end"
                              : verdict.budget_spent ? "the budget ran out"
                                                     : "within the budget of states";
    headline += " (" + explore::Counted(verdict.states, "state") + ", " + scope + "); " +
                explore::Counted(verdict.soft_locks.size(), "soft-lock") + ", " +
                explore::Counted(verdict.deaths.size(), "death");
    if (!verdict.rules.empty())
        headline += ", " + explore::Counted(verdict.rules.size() - broken, "rule") +
                    (verdict.rules.size() - broken == 1 ? " holds" : " hold");
    headline += ".";
    if (verdict.stopped)
        headline += " Stopped after " + explore::Counted(verdict.states, "state") +
                    ": what is shown holds, but a soft-lock or broken rule beyond them may be "
                    "missing.";
    else if (verdict.budget_spent)
        headline += " The budget of " + explore::Counted(verdict.max_states, "state") +
                    " ran out before the quest was explored to its end: what is shown holds, "
                    "but a soft-lock or broken rule beyond it may be missing.";
    return headline;
}

std::optional<Verdict> JudgeQuest(const VerdictJob& job, const std::atomic<bool>& cancel) {
    explore::ExploreOptions options;
    options.max_states = job.max_states;
    options.jobs = 1;  // one worker: the studio and the other panes keep the rest
    options.overlays = job.texts;
    // A job's own stop flag takes the place of `cancel` in the explorer.
    options.cancel = job.stop ? job.stop.get() : &cancel;
    options.progress = job.progress.get();
    explore::Explorer explorer(job.dir, job.main_file, options);
    Verdict verdict;
    // When the quest cannot start, or New Game already ends it, the verdict has only the headline
    // and started false.
    if (!explorer.Start() || explorer.StartEnding()) {
        verdict.started = false;
        verdict.headline = explorer.StartEnding() ? "New Game ends the game before the first move"
                                                  : "The quest does not start";
        if (!explorer.StartError().empty())
            verdict.headline += ": " + explorer.StartError();
        return verdict;
    }
    explorer.Run();
    // A cancel discards the run entirely; a stop instead keeps what was found.
    if (cancel.load())
        return std::nullopt;
    const explore::WinAnalysis analysis = explore::AnalyseWins(explorer);
    const explore::ExploreReport report =
        explore::BuildExploreReport(explorer, analysis, job.main_file);
    verdict.findings = report.findings;
    verdict.states = report.summary.states;
    verdict.max_states = report.summary.max_states;
    verdict.complete = report.summary.exhausted;
    verdict.budget_spent = report.summary.budget_spent;
    // stopped is set only when the exploration did not complete and the job's stop flag was
    // raised.
    verdict.stopped = !verdict.complete && job.stop && job.stop->load();
    verdict.winnable = report.summary.win_reachable;
    AddPaths(explorer, analysis, job, verdict);
    AddRules(explorer, report, verdict);
    verdict.headline = VerdictHeadline(verdict);
    return verdict;
}

}  // namespace morvane::studio::panes
