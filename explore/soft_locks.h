// Which explored states can still win, and where the game is lost: a
// soft-lock is a reachable state, not an ending, from which no sequence of
// moves reaches a win.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "explore/explorer.h"

namespace morvane::explore {

// The soft-locks that arise at one location: states lost by a move into
// them (some move from a state that could still win leads there), the
// shortest of them first. Taking any move rather than the first way in
// makes the answer the same however states are numbered or merged.
struct SoftLock {
    std::int16_t location = 0;
    StateId first = 0;
    std::size_t states = 0;
};

struct WinAnalysis {
    // Per state: a win is reachable from it, or its future is unknown (the
    // budget cut it off), so it cannot be called lost.
    std::vector<bool> may_win;
    // Per state: a win is reachable from it by the moves explored.
    std::vector<bool> wins;
    std::size_t lost_states = 0;
    // By location, in the order of their shortest soft-lock.
    std::vector<SoftLock> soft_locks;
};

// Walks the explored moves backwards from every winning move. Soft-locks
// are only looked for when a win is reachable at all.
WinAnalysis AnalyseWins(const Explorer& explorer);

}  // namespace morvane::explore
