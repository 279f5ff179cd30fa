// A watcher of a game played in the terminal: tools that replay
// walkthroughs (morvane-check coverage) learn from it what the replay
// reached, without a second copy of the replay.
#pragma once

#include <cstddef>
#include <optional>

#include "game/game.h"

namespace morvane::game::tty {

class ReplayObserver {
  public:
    virtual ~ReplayObserver() = default;

    // The play window has just drawn a location; the game's state names it
    // and its variables are those the display judged its conditions by.
    virtual void LocationShown(const game::Game& game) = 0;

    // Do It is about to run with row `row` of the action list chosen, or
    // with none.
    virtual void ActionChosen(const game::Game& game, std::optional<std::size_t> row) = 0;
};

}  // namespace morvane::game::tty
