// The explorer's verdict on the quest as the author sees it (unsaved texts
// included), in the words of `morvane-check explore`, with the paths the
// Verdict pane's buttons play: the shortest win, the way into each
// soft-lock, the way to each death.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quest/finding.h"

namespace morvane::studio::panes {

struct VerdictJob {
    std::string dir;
    std::string main_file;
    std::shared_ptr<const std::map<std::string, std::string>> texts;  // by path
    std::size_t max_states = 1000000;
    // Set from another thread: the run stops at its next state and the
    // verdict tells what was found so far (the pane's Stop button).
    std::shared_ptr<std::atomic<bool>> stop;
    // When given, the states expanded so far, for the pane's progress.
    std::shared_ptr<std::atomic<std::size_t>> progress;
};

// A path a button plays: walkthrough lines from "new" on (a "seed N" line
// first when its draws need one), up to the point it shows.
struct VerdictPath {
    std::string label;
    std::int16_t location = 0;  // where it ends
    std::size_t moves = 0;      // after New Game
    std::vector<std::string> lines;
    // Why it is on the list, in the words of `morvane-check explore` (for a
    // soft-lock: the moves that lead there and what the last one changed).
    std::string reason;
};

// A rule of the quest's rules file and whether it held in every state
// explored.
struct VerdictRule {
    std::string title;  // as explore::RuleTitle names it
    bool holds = true;
    std::string file;  // relative to the quest folder
    int line = 0;
    std::string reason;  // for a broken rule: the shortest way to break it
};

struct Verdict {
    bool started = true;        // New Game opened the game
    bool winnable = false;      // a win was found
    bool complete = false;      // every state was explored
    bool budget_spent = false;  // the budget of states ran out first
    bool stopped = false;       // the author stopped the run
    std::size_t states = 0;
    std::size_t max_states = 0;
    // One line: "Winnable: ...", "Not winnable: ...", or why the quest does
    // not start; it begins with the broken rules when there are any.
    std::string headline;
    std::optional<VerdictPath> win;
    std::vector<VerdictPath> soft_locks;
    std::vector<VerdictPath> deaths;
    std::vector<VerdictRule> rules;  // the rules file's, in its order
    // The findings `morvane-check explore` prints for the quest.
    std::vector<quest::Finding> findings;
};

// Explores the quest with one worker; none when `cancel` was set meanwhile.
std::optional<Verdict> JudgeQuest(const VerdictJob& job, const std::atomic<bool>& cancel);

// The one line over the verdict's rows: the broken rules first, then
// winnable or not, the states explored and why the exploring ended, the
// soft-locks, deaths and rules counted.
std::string VerdictHeadline(const Verdict& verdict);

}  // namespace morvane::studio::panes
