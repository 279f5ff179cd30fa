// A path replayed on the quest as the author sees it: a new game of
// `game` (whose screen is `relay`) on the quest of `quest`, with its unsaved
// texts, plays the path through the terminal game's replay; the game is
// left where the path ended or stopped.
#pragma once

#include <optional>
#include <string>

#include "game/game.h"
#include "studio/panes/play_path.h"
#include "studio/panes/quest_overlays.h"
#include "studio/panes/quest_source.h"
#include "studio/panes/relay_screen.h"
#include "walkthrough/counted_random.h"

namespace morvane::studio::panes {

struct PathReplayResult {
    // Where the path stopped applying: its line (from 1), the command that
    // led elsewhere and why; none when it was played to its end.
    std::optional<int> stop_line;
    std::string reason;
    // What the game showed in answer to the last line played.
    std::string latest_screen;
};

// The game as the replay takes it: its screen is `relay`, which hands the
// game's calls to the replay's screen while it runs, then back to `screen`;
// it draws from `draws` (counted) and seeds it with `seed` at New Game.
struct ReplayedGame {
    game::Game& game;
    RelayScreen& relay;
    game::Screen& screen;
    const walkthrough::CountedRandom& draws;
    double seed;
    // Where the games it saves go and stay for the play that goes on from
    // there (emptied by the caller first); empty: a scratch folder of the
    // replay's own, gone once it ends.
    std::string saves_dir = {};
};

PathReplayResult ReplayPath(const ReplayedGame& played, const QuestSource& quest,
                            QuestOverlays& overlays, const PlayPath& path);

}  // namespace morvane::studio::panes
