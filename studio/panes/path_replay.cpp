/*
 * Replays a saved play path on the quest as it now stands: the quest's unsaved texts are laid over
 * the game's files, the quest is reopened, and the terminal game's walkthrough replay runs the
 * path's text with the given seed and counted draws. Where the replay stopped is turned back into
 * a step number and a reason.
 */
#include "studio/panes/path_replay.h"

#include "walkthrough/replay.h"

namespace morvane::studio::panes {

PathReplayResult ReplayPath(const ReplayedGame& played, const QuestSource& quest,
                            QuestOverlays& overlays, const PlayPath& path) {
    game::Game& game = played.game;
    // The overlays go on before the quest opens, so the game reads the edited texts rather than
    // the saved ones.
    overlays.Apply(quest, game.QuestFiles());
    game.OpenQuest(quest.QuestDir(), quest.MainFile());
    walkthrough::WalkthroughReplay replay(path.Text(), "the path played", played.seed,
                                          played.draws);
    if (!played.saves_dir.empty())
        replay.KeepSavedGamesIn(played.saves_dir);
    // While the replay runs, the game's screen calls reach the replay's own screen, and afterwards
    // they go back to the pane's screen.
    played.relay.SetTarget(replay.GetScreen());
    const walkthrough::ReplayResult replayed = replay.Run(game, nullptr, true);
    played.relay.SetTarget(played.screen);
    PathReplayResult result;
    result.latest_screen = replay.LatestOutput();
    if (replayed.stop) {
        result.stop_line = replayed.stop->line;
        // Number 0 means the stop fell on the start lines ("new" or "load"), before any command.
        const auto [number, command] = path.CommandAt(replayed.stop->line);
        result.reason = number == 0 ? "The game no longer starts as it did: " + replayed.stop->why
                                    : "Step " + std::to_string(number) + " (" + command +
                                          ") no longer leads where it led: " + replayed.stop->why;
    }
    return result;
}

}  // namespace morvane::studio::panes
