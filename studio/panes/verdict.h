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

#include "check/finding.h"

namespace morvane::studio::panes {

struct VerdictJob {
    std::string dir;
    std::string main_file;
    std::shared_ptr<const std::map<std::string, std::string>> texts;  // by path
    std::size_t max_states = 1000000;
};

// A path a button plays: walkthrough lines from "new" on (a "seed N" line
// first when its draws need one), up to the point it shows.
struct VerdictPath {
    std::string label;
    std::int16_t location = 0;  // where it ends
    std::size_t moves = 0;      // after New Game
    std::vector<std::string> lines;
};

struct Verdict {
    bool started = true;    // New Game opened the game
    bool winnable = false;  // a win was found
    bool complete = false;  // every state was explored
    std::size_t states = 0;
    // One line: "Winnable: ...", "Not winnable: ...", or why the quest does
    // not start.
    std::string headline;
    std::optional<VerdictPath> win;
    std::vector<VerdictPath> soft_locks;
    std::vector<VerdictPath> deaths;
    // The findings `morvane-check explore` prints for the quest.
    std::vector<check::Finding> findings;
};

// Explores the quest with one worker; none when `cancel` was set meanwhile.
std::optional<Verdict> JudgeQuest(const VerdictJob& job, const std::atomic<bool>& cancel);

}  // namespace morvane::studio::panes
