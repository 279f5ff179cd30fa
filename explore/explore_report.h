// The report of `morvane-check explore`: a summary of the space explored,
// then the findings (unreachable locations, actions never offered, texts
// never shown, soft-locks, reachable deaths and ends) in the checker's one
// finding format, as text or as JSON.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "explore/explorer.h"
#include "explore/soft_locks.h"
#include "quest/finding.h"

namespace morvane::explore {

using quest::Finding;

// How many values a variable took over the states explored, and their range.
struct VariableSpread {
    std::string name;
    std::size_t values = 0;
    int min = 0, max = 0;
};

struct ExploreSummary {
    std::size_t states = 0;
    std::size_t expanded = 0;
    bool exhausted = false;
    bool sampled = false;
    double seconds = 0;
    double states_per_second = 0;
    // The budget ended before the space: the variables that took the most
    // values then (a counter without a ceiling makes the space endless).
    bool budget_spent = false;
    std::size_t max_states = 0;
    std::vector<VariableSpread> widest_variables;
    bool win_reachable = false;
    std::vector<std::string> win_commands;  // "new" first
    std::size_t locations = 0, locations_reached = 0;
    std::size_t actions = 0, actions_offered = 0;
    std::size_t texts = 0, texts_shown = 0;
    std::size_t deaths = 0, ends = 0;
    std::size_t lost_states = 0, soft_locks = 0;
    std::size_t rules = 0, broken_rules = 0;
};

struct ExploreReport {
    ExploreSummary summary;
    std::vector<Finding> findings;
};

// "1 soft-lock", "2 soft-locks", "0 deaths": a count with its noun, which
// takes an "s" unless the count is one.
std::string Counted(std::size_t count, const std::string& noun);

// Builds the report; plays the last move into each soft-lock again to tell
// what it changed.
ExploreReport BuildExploreReport(Explorer& explorer, const WinAnalysis& analysis,
                                 const std::string& main_file);

// The finding of soft-lock `lock`: the shortest way into it, and the last
// move that lost the game, where it was made and what it changed. Plays
// that move again.
Finding SoftLockFinding(Explorer& explorer, const SoftLock& lock);

// The variables of the states explored that took the most distinct values,
// most first (at most `most`, each with more than one value).
std::vector<VariableSpread> WidestVariables(const Explorer& explorer, std::size_t most);

// The variables rule `rule` reads, with their values in state `id`, as the
// walkthrough's expectation lines ("expect var coins = -1"); names no
// variable bears are left out.
std::vector<std::string> RuleExpectations(const Explorer& explorer, std::size_t rule, StateId id);

void PrintExploreText(const ExploreReport& report, std::ostream& out);
void PrintExploreJson(const ExploreReport& report, std::ostream& out);

}  // namespace morvane::explore
