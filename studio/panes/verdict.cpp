#include "studio/panes/verdict.h"

#include "check/explore_player.h"
#include "check/explore_report.h"
#include "check/explorer.h"
#include "check/soft_locks.h"
#include "check/walkthrough_writer.h"

namespace morvane::studio::panes {

namespace {

// The seeds tried for a win whose draws matter, as `morvane-check explore
// --walkthrough` tries them.
constexpr long kMaxSeed = 10000;

std::string ExpectLocation(std::int16_t location) {
    return "expect location " + std::to_string(location);
}

// The walkthrough lines of `play`, each move played again to learn the
// boxes it asks (left empty, as the explorer leaves them).
std::vector<std::string> PlayLines(check::Explorer& explorer,
                                   const std::vector<check::PlayStep>& play) {
    std::vector<std::string> lines = {"new", ExpectLocation(explorer.StateRow(0)[0])};
    for (const check::PlayStep& step : play) {
        const check::PlayedMove played = explorer.Replay(step.from, step.move, step.choices);
        lines.push_back(check::MoveCommand(step.move));
        for (int i = 0; i < played.inputs; ++i)
            lines.push_back("");
        if (step.to)
            lines.push_back(ExpectLocation(played.location));
    }
    return lines;
}

VerdictPath PathOf(check::Explorer& explorer, std::vector<check::PlayStep> play,
                   std::string label, std::int16_t location) {
    return {std::move(label), location, play.size(), PlayLines(explorer, play)};
}

std::vector<check::PlayStep> WithLastMove(const check::Explorer& explorer,
                                          const check::EndingSeen& ending) {
    std::vector<check::PlayStep> play = check::PathTo(explorer, ending.from);
    play.push_back({ending.from, ending.move, ending.choices, std::nullopt});
    return play;
}

std::string Moves(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " move" : " moves");
}

void AddPaths(check::Explorer& explorer, const check::WinAnalysis& analysis, const VerdictJob& job,
              Verdict& verdict) {
    const std::vector<check::PlayStep> win = check::ShortestWin(explorer);
    if (!win.empty()) {
        verdict.win = PathOf(explorer, win, "The shortest win: " + Moves(win.size()),
                             explorer.FirstWin()->location);
        // Draws that matter need the seed under which the game's own
        // generator draws them; only the files on disk can be tried.
        if (check::NeedsDraws(win) && (!job.texts || job.texts->empty())) {
            if (const auto seed = check::FindSeed(job.dir, job.main_file, explorer, win, kMaxSeed))
                verdict.win->lines.insert(verdict.win->lines.begin(),
                                          "seed " + std::to_string(*seed));
        }
    }
    for (const check::SoftLock& lock : analysis.soft_locks) {
        verdict.soft_locks.push_back(
            PathOf(explorer, check::PathTo(explorer, lock.first),
                   "Soft-lock at location " + std::to_string(lock.location) + " (" +
                       std::to_string(lock.states) + " lost states)",
                   lock.location));
    }
    for (const auto& [location, death] : explorer.Deaths()) {
        verdict.deaths.push_back(PathOf(explorer, WithLastMove(explorer, death),
                                        "Death at location " + std::to_string(location),
                                        location));
    }
}

}  // namespace

std::optional<Verdict> JudgeQuest(const VerdictJob& job, const std::atomic<bool>& cancel) {
    check::ExploreOptions options;
    options.max_states = job.max_states;
    options.jobs = 1;  // one worker: the studio and the other panes keep the rest
    options.overlays = job.texts;
    options.cancel = &cancel;
    check::Explorer explorer(job.dir, job.main_file, options);
    Verdict verdict;
    if (!explorer.Start() || explorer.StartEnding()) {
        verdict.started = false;
        verdict.headline = explorer.StartEnding() ? "New Game ends the game before the first move"
                                                  : "The quest does not start";
        if (!explorer.StartError().empty())
            verdict.headline += ": " + explorer.StartError();
        return verdict;
    }
    explorer.Run();
    if (cancel.load())
        return std::nullopt;
    const check::WinAnalysis analysis = check::AnalyseWins(explorer);
    const check::ExploreReport report = check::BuildExploreReport(explorer, analysis, job.main_file);
    verdict.findings = report.findings;
    verdict.states = report.summary.states;
    verdict.complete = report.summary.exhausted;
    verdict.winnable = report.summary.win_reachable;
    AddPaths(explorer, analysis, job, verdict);
    const std::string scope = verdict.complete ? "every state explored"
                                               : "within the budget of states";
    verdict.headline = verdict.win ? "Winnable: the shortest win takes " + Moves(verdict.win->moves)
                                   : "Not winnable";
    verdict.headline += " (" + std::to_string(verdict.states) + " states, " + scope + "); " +
                        std::to_string(verdict.soft_locks.size()) + " soft-locks, " +
                        std::to_string(verdict.deaths.size()) + " deaths.";
    return verdict;
}

}  // namespace morvane::studio::panes
