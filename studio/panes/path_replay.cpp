#include "studio/panes/path_replay.h"

#include "game/tty/replay.h"

namespace morvane::studio::panes {

PathReplayResult ReplayPath(game::Game& game, RelayScreen& relay, game::Screen& pane_screen,
                            const QuestSource& quest, QuestOverlays& overlays,
                            const PlayPath& path) {
    overlays.Apply(quest, game.QuestFiles());
    game.OpenQuest(quest.QuestDir(), quest.MainFile());
    game::tty::WalkthroughReplay replay(path.Text(), "the path played");
    relay.SetTarget(replay.GetScreen());
    const game::tty::ReplayResult replayed = replay.Run(game, nullptr, true);
    relay.SetTarget(pane_screen);
    PathReplayResult result;
    result.latest_screen = replay.LatestOutput();
    if (replayed.stop) {
        result.stop_line = replayed.stop->line;
        const auto [number, command] = path.CommandAt(replayed.stop->line);
        result.reason = number == 0 ? "The game no longer starts as it did: " + replayed.stop->why
                                    : "Step " + std::to_string(number) + " (" + command +
                                          ") no longer leads where it led: " + replayed.stop->why;
    }
    return result;
}

}  // namespace morvane::studio::panes
