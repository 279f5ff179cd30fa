// The shortest winning play as a morvane-tty walkthrough: its commands, the
// answers to its boxes and an "expect location" line after each move, so
// that `morvane-tty --check` replays it. When the win needs particular
// outcomes of "r", the writer looks for a seed under which the game's own
// generator draws them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "explore/explorer.h"

namespace morvane::explore {

// One move of a play: from a state, with the outcomes of its draws; `to` is
// the state it leads to (unset for a move that ends the game).
struct PlayStep {
    StateId from = 0;
    Move move;
    Choices choices;
    std::optional<StateId> to;
};

// The explorer's shortest way from New Game to state `id`.
std::vector<PlayStep> PathTo(const Explorer& explorer, StateId id);

// The shortest win: the way to the winning state and the winning move.
// Empty when no win was found.
std::vector<PlayStep> ShortestWin(const Explorer& explorer);

// The commands of a play, "new" first, joined by ", ".
std::string PlayCommands(const std::vector<PlayStep>& play);

// True when some move of the play draws a number that matters to it.
bool NeedsDraws(const std::vector<PlayStep>& play);

// The first seed from 1 to `max_seed` under which `play` replays with the
// game's own generator (seeded as morvane-tty --seed seeds it): every move
// reaches the state the explorer found, and a last move that ends the game
// wins.
std::optional<long> FindSeed(const std::string& quest_dir, const std::string& main_file,
                             const Explorer& explorer, const std::vector<PlayStep>& play,
                             long max_seed);

// The walkthrough's lines for `move`, made where the actions `shown` are
// on show: an action as do "CAPTION" behind its number as a comment, or as
// "do N" when two actions shown have its caption; any other move as its
// command.
std::string WalkthroughCommand(const Move& move, const std::vector<std::string>& shown);

// Where the walkthrough will be replayed from, for its first line.
struct ReplayCommand {
    std::string walkthrough;
    std::string quest_dir;
    std::string main_file;
    std::optional<long> seed;
};

// What a walkthrough shows: its comment line, and the expectation lines
// checked at its end. A play whose last move ends the game ends in the win
// box's line; any other play ends in `expectations` after its last move.
struct WalkthroughGoal {
    std::string description = "The shortest win that morvane-check explore found";
    std::vector<std::string> expectations;  // "expect var coins = -1"
};

// One move of a walkthrough: its command lines (each ended by a line feed),
// the input boxes it asks, and the
// location it leads to (unset when it ends the game).
struct WalkthroughMove {
    std::string command;
    int inputs = 0;
    std::optional<std::int16_t> location;
};

// The walkthrough of `moves` from New Game at `start`; `won` when the last
// move wins (its line is then checked).
std::string WalkthroughText(const std::vector<WalkthroughMove>& moves, std::int16_t start, bool won,
                            const ReplayCommand& replay, const WalkthroughGoal& goal);

// The walkthrough's text. Plays each move again to learn its boxes.
std::string WalkthroughText(Explorer& explorer, const std::vector<PlayStep>& play,
                            const ReplayCommand& replay, const WalkthroughGoal& goal = {});

}  // namespace morvane::explore
