// Every walkthrough of a quest replayed, as `morvane-check coverage` replays
// them: whether each ran to its end, the first expectation that failed, and
// how much of the quest they reach together. A quest's walkthroughs are the
// files "walkthrough*.txt" in its folder.
#pragma once

#include <string>
#include <vector>

#include "explore/coverage.h"

namespace morvane::studio::panes {

// The walkthroughs of the quest in `dir`, by name.
std::vector<std::string> FindWalkthroughs(const std::string& dir);

// The name for a new walkthrough in `dir`: "walkthrough.txt", else the first
// free "walkthrough-N.txt".
std::string NewWalkthroughName(const std::string& dir);

struct WalkthroughRow {
    std::string file;  // absolute
    bool passed = true;
    int line = 0;         // where it stopped, when it did
    std::string failure;  // why
};

struct WalkthroughRuns {
    std::string error;  // the quest cannot be read: nothing was replayed
    std::vector<WalkthroughRow> rows;
    std::vector<explore::CoverageTally> tallies;
};

WalkthroughRuns RunWalkthroughs(const std::string& dir, const std::string& main_file);

}  // namespace morvane::studio::panes
