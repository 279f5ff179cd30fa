// What `morvane-check coverage` measures, for the tools that show it
// themselves (the studio's Walkthroughs pane): the walkthroughs replayed by
// the terminal game's own replay, where each stopped early, and how much of
// the quest they reached together.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "explore/coverage_recorder.h"
#include "quest/finding.h"

namespace morvane::explore {

using quest::Finding;

// One share: "locations shown", "actions run" or "texts shown".
using CoverageTally = Tally;

struct CoverageResult {
    // The main file cannot be read, or a walkthrough cannot (the replay's
    // message went to `err`): nothing was measured.
    bool unusable = false;
    std::string error;
    // Every replay ran to its end with its expectations held.
    bool all_ran = true;
    // Where replays stopped early, as errors at the walkthroughs' lines
    // [replay-stopped].
    std::vector<Finding> stops;
    std::vector<CoverageTally> tallies;
    // What no replay reached, as notes [not-covered], sorted.
    std::vector<Finding> not_covered;
};

// Replays `walkthroughs` as morvane-tty --check does (with `seed`, "--seed"
// and its value, or nothing), writing the replays' reports to `err`.
CoverageResult MeasureCoverage(const std::string& quest_dir, const std::string& main_file,
                               const std::vector<std::string>& walkthroughs,
                               const std::vector<std::string>& seed, std::ostream& err);

}  // namespace morvane::explore
