// A watcher of a game played in the terminal: tools that replay
// walkthroughs (morvane-check coverage) learn from it what the replay
// reached, without a second copy of the replay.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "game/game.h"

namespace morvane::walkthrough {

class ReplayObserver {
  public:
    virtual ~ReplayObserver() = default;

    // The play window has just drawn a location; the game's state names it
    // and its variables are those the display judged its conditions by.
    virtual void LocationShown(const game::Game& game) = 0;

    // Do It is about to run with row `row` of the action list chosen, or
    // with none.
    virtual void ActionChosen(const game::Game& game, std::optional<std::size_t> row) = 0;

    // A replay (--check) has stopped before the walkthrough's end came at
    // the main menu: an expectation, the seed line or a do "CAPTION" failed,
    // or the input ran out in the middle of a game or with a box waiting
    // for its answer. `line` is the
    // walkthrough's line where it stopped, `why` says what happened.
    virtual void ReplayStopped(int /*line*/, const std::string& /*why*/) {}
};

}  // namespace morvane::walkthrough
