// The update check: two versions of a quest as a player's saved game meets
// them. A saved game holds numbers only, matched to slots and variables by
// their order in the main file at loading time; so the check compares the
// two main files' orders (the save format's facts), then loads every save
// the old version can make into the new one with the engine's own loader
// and asks the explorer whether a win is still reachable there (the
// player's facts). `morvane-check upgrade` prints it; the studio lists it
// in Problems.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "quest/finding.h"

namespace morvane::explore {

using quest::Finding;

struct UpgradeOptions {
    // The old version: a folder, or `since`, a Git revision of new_dir's
    // folder (then old_dir is not read).
    std::string old_dir;
    std::optional<std::string> since;
    std::string new_dir;
    std::string main_file;  // the same name in both versions
    // Saved game files to load into the new version besides the old
    // version's save points.
    std::vector<std::string> saves;
    std::size_t max_states = 200000;
    // When set from another thread, the explorations stop at their next
    // state (the studio closing or opening another quest).
    const std::atomic<bool>* cancel = nullptr;
};

struct UpgradeSummary {
    std::size_t points = 0, files = 0, wins = 0, stranded = 0, undecided = 0;
    bool old_explored = false;
    bool old_exhausted = false;
};

struct UpgradeReport {
    // Why the check could not run (no Git revision, no main file); then
    // nothing else is set.
    std::string error;
    std::vector<Finding> findings;  // sorted
    UpgradeSummary summary;
};

UpgradeReport CheckUpgrade(const UpgradeOptions& options);

// "Checked 3 save points (3 the old version can make, 0 saved game files):
// 3 still lead to a win, 0 are stranded."
std::string UpgradeSummaryText(const UpgradeSummary& summary);

}  // namespace morvane::explore
