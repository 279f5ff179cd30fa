// Undo in the play window: the game as it was before each of the last
// commands that changed it. A front end runs the player's commands through
// Run() and calls Undo() for Ctrl+Z or "undo"; the history belongs to one
// play window, so a new game starts with none.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

#include "game/game.h"

namespace morvane::game {

class UndoHistory {
  public:
    // The most commands that can be undone; older ones are forgotten.
    static constexpr std::size_t kMostLevels = 100;

    // `game` must outlive the history.
    explicit UndoHistory(Game& game) : game_(game) {}

    // Runs a command of the play window (Do It, the compass, Look) and
    // remembers the game as it stood before, when the command changed the
    // game's state (location, previous location, backpack, variables). A
    // command that ends the game forgets everything: its play window has
    // closed.
    void Run(const std::function<void()>& command);

    // Puts the game back as it stood before the last remembered command and
    // redraws the play window. With nothing to undo (or no game on) it says
    // so in a message box and returns false. Never reads or writes a file;
    // the notes stay as they are.
    bool Undo();

    // Forgets every remembered command.
    void Clear() { levels_.clear(); }

    std::size_t Levels() const { return levels_.size(); }

  private:
    Game& game_;
    std::deque<GameSnapshot> levels_;  // oldest first
};

// True when two game states hold the same game: the same quest, location,
// previous location, backpack and variables. The notes and the stop flag of
// the last action do not count.
bool SameGame(const GameState& a, const GameState& b);

}  // namespace morvane::game
