/*
 * Works out, from the explorer's state graph, which states can still lead to a win and where the
 * game first becomes lost. Reverse turns the successor lists of the expanded states into
 * predecessor lists. MarkBackwards spreads a marking back along them, breadth-first. AnalyseWins
 * seeds that marking once with winning states and once with states whose future was not fully
 * explored. It then groups, by location, the lost states entered from a state that is not lost.
 */
#include "explore/soft_locks.h"

#include <algorithm>
#include <map>

namespace morvane::explore {

namespace {

// The explored moves turned around: for each state, the states with a move
// into it, in one array with offsets (compressed sparse rows).
struct Predecessors {
    // The predecessors of state i are from[start[i]] up to from[start[i+1]], so start has one
    // entry more than there are states.
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> from;
};

Predecessors Reverse(const Explorer& explorer, std::size_t count) {
    Predecessors reverse;
    reverse.start.assign(count + 1, 0);
    // Expanded states form a prefix of the ids, so the loop stops at the first unexpanded one.
    for (StateId id = 0; id < count && explorer.IsExpanded(id); ++id) {
        for (auto next = explorer.SuccessorsBegin(id); next != explorer.SuccessorsEnd(id); ++next)
            ++reverse.start[*next + 1];
    }
    // Counts sit one slot ahead, so the running sum turns them into offsets. Example: edges 0→1,
    // 0→2 and 1→2 give counts 0,0,1,2 and offsets 0,0,1,3.
    for (std::size_t i = 0; i < count; ++i)
        reverse.start[i + 1] += reverse.start[i];
    reverse.from.resize(reverse.start[count]);
    std::vector<std::uint32_t> fill(reverse.start.begin(), reverse.start.end() - 1);
    for (StateId id = 0; id < count && explorer.IsExpanded(id); ++id) {
        for (auto next = explorer.SuccessorsBegin(id); next != explorer.SuccessorsEnd(id); ++next)
            reverse.from[fill[*next]++] = id;
    }
    return reverse;
}

// Marks in `marked` every state from which a marked one is reachable.
void MarkBackwards(const Predecessors& reverse, std::vector<bool>& marked) {
    std::vector<StateId> queue;
    for (StateId id = 0; id < marked.size(); ++id) {
        if (marked[id])
            queue.push_back(id);
    }
    // Each state is marked before it is pushed, so it joins the queue at most once.
    for (std::size_t at = 0; at < queue.size(); ++at) {
        const StateId id = queue[at];
        for (auto i = reverse.start[id]; i < reverse.start[id + 1]; ++i) {
            const StateId before = reverse.from[i];
            if (!marked[before]) {
                marked[before] = true;
                queue.push_back(before);
            }
        }
    }
}

}  // namespace

WinAnalysis AnalyseWins(const Explorer& explorer) {
    WinAnalysis analysis;
    const std::size_t count = explorer.StateCount();
    analysis.may_win.assign(count, false);
    analysis.wins.assign(count, false);
    const Predecessors reverse = Reverse(explorer, count);
    for (StateId id = 0; id < count; ++id) {
        analysis.wins[id] = explorer.WinsFrom(id);
        // An unexpanded state, or one whose successor was dropped for the budget, has an unknown
        // future, so it may still win.
        analysis.may_win[id] =
            !explorer.IsExpanded(id) || explorer.Incomplete(id) || explorer.WinsFrom(id);
    }
    MarkBackwards(reverse, analysis.wins);
    MarkBackwards(reverse, analysis.may_win);
    // When no win was found, lost_states stays 0 and no soft lock is listed.
    if (count == 0 || !explorer.FirstWin())
        return analysis;
    std::map<std::int16_t, SoftLock> by_location;
    for (StateId id = 1; id < count; ++id) {
        if (analysis.may_win[id])
            continue;
        ++analysis.lost_states;
        // Some move into it loses the game; a state only entered from lost
        // ones was lost earlier on the way in.
        const auto from = reverse.from.begin();
        // A lost state with no predecessors is counted but never listed, because none_of holds on
        // an empty range.
        if (std::none_of(from + reverse.start[id], from + reverse.start[id + 1],
                         [&](StateId before) { return analysis.may_win[before]; }))
            continue;
        const std::int16_t location = explorer.StateRow(id)[0];
        SoftLock& lock = by_location[location];
        if (lock.states++ == 0) {
            lock.location = location;
            lock.first = id;
        }
    }
    for (const auto& [location, lock] : by_location)
        analysis.soft_locks.push_back(lock);
    std::sort(analysis.soft_locks.begin(), analysis.soft_locks.end(),
              [](const SoftLock& a, const SoftLock& b) { return a.first < b.first; });
    return analysis;
}

}  // namespace morvane::explore
