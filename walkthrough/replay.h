// A walkthrough replayed on a game that its caller made and keeps: the
// terminal game's own session reads the walkthrough's lines and checks its
// expectations, as morvane-tty --check does, and the game is left as the
// replay left it. The studio's Play pane replays the author's path through
// here after each edit, on a game that then goes on in the pane.
#pragma once

#include <istream>
#include <optional>
#include <sstream>
#include <string>

#include "game/game.h"
#include "walkthrough/console.h"
#include "walkthrough/counted_random.h"
#include "walkthrough/replay_observer.h"
#include "walkthrough/session.h"
#include "walkthrough/tty_screen.h"
#include "walkthrough/walkthrough_checker.h"
#include "walkthrough/walkthrough_seed.h"

namespace morvane::walkthrough {

// Where and why a replay stopped before its walkthrough's end came at the
// main menu.
struct ReplayStop {
    int line = 0;  // the walkthrough's line, from 1
    std::string why;
};

// Checks the walkthrough's lines as `session` plays them: expectations and
// the seed line through `checker`, and a command that cannot be carried out
// fails like an expectation and ends the input.
void CheckReplay(Session& session, WalkthroughChecker& checker, Console& console);

// The early stop of a replay that has ended, if it stopped early: an
// expectation failed, or the input ran out in a game (unless
// `game_may_go_on`) or while a box waited for its answer.
std::optional<ReplayStop> EarlyStop(const WalkthroughChecker& checker, const Console& console,
                                    bool game_may_go_on = false);

struct ReplayResult {
    int held = 0;    // expectations that held
    int failed = 0;  // expectations that failed (at most one: the replay stops there)
    std::optional<ReplayStop> stop;
};

class WalkthroughReplay {
  public:
    // `source` names the walkthrough in the checker's reports. `seed`, the
    // seed the caller's game draws with, wins over the walkthrough's seed
    // line as --seed does; `draws` counts the game's draws.
    WalkthroughReplay(const std::string& walkthrough, std::string source, double seed,
                      const CountedRandom& draws);

    // The screen the game must speak through while Run() runs (directly, or
    // through a screen that hands its calls on): it prints to Output() and
    // reads the answers of boxes from the walkthrough.
    game::Screen& GetScreen() { return screen_; }

    // Saved games go to `dir`, which the caller owns, instead of a scratch
    // folder of the replay's own, and the game goes on saving there after
    // the run: a game played on from where the replay left it then finds
    // the files the replay saved, as the replay of a longer walkthrough would.
    void KeepSavedGamesIn(std::string dir) { saves_dir_ = std::move(dir); }

    // Replays the walkthrough on `game`, whose quest is chosen, from the
    // main menu on; saved games go to a scratch folder removed at the end
    // (unless KeepSavedGamesIn chose another).
    // With `game_may_go_on`, a walkthrough that ends in the middle of a game
    // has not stopped early: the game stays in progress.
    ReplayResult Run(game::Game& game, ReplayObserver* observer = nullptr,
                     bool game_may_go_on = false);

    // Everything the replay printed.
    std::string Output() const { return out_.str(); }
    // What was printed since the last line was read: what the game showed
    // in answer to the last command.
    const std::string& LatestOutput() const { return console_.LatestOutput(); }

  private:
    std::istringstream in_;
    std::ostringstream out_;
    std::ostringstream report_;
    Console console_;
    TtyScreen screen_;
    std::string source_;
    WalkthroughSeed seed_;
    const CountedRandom& draws_;
    std::string saves_dir_;
};

}  // namespace morvane::walkthrough
