/*
 * Replays a walkthrough through the terminal session on a caller's game and sums up how it ended.
 * CheckReplay wires the checker in as the console's line filter and makes a failed do "CAPTION"
 * stop the input. Run points the game's saved games at a folder, plays the menu loop until it
 * returns, restores the folder, and asks EarlyStop whether the replay stopped before its end.
 */
#include "walkthrough/replay.h"

#include <utility>

#include "shared/scratch_folder.h"
#include "walkthrough/screen_text.h"
#include "walkthrough/words.h"

namespace morvane::walkthrough {

std::optional<ReplayStop> EarlyStop(const WalkthroughChecker& checker, const Console& console,
                                    bool game_may_go_on) {
    // A failed check wins over how the input ended: its line and message are reported.
    if (checker.Failed() > 0)
        return ReplayStop{checker.LastFailedLine(), checker.LastFailure()};
    const std::string& prompt = console.EndedAtPrompt();
    // Input that never ended (a menu "quit" returns without ending it) or that ended at the menu
    // prompt is a complete replay.
    if (!console.Ended() || prompt.empty() || prompt == kMenuPrompt)
        return std::nullopt;
    if (prompt == kPlayPrompt) {
        if (game_may_go_on)
            return std::nullopt;
        return ReplayStop{console.LineNumber(), "the walkthrough ends in the middle of a game"};
    }
    // Any other prompt is a box's, such as a question or the directory prompt; Trim drops its
    // trailing blank from the message.
    return ReplayStop{console.LineNumber(), "the walkthrough ends while the box \"" +
                                                std::string(Trim(prompt)) +
                                                "\" waits for its answer"};
}

void CheckReplay(Session& session, WalkthroughChecker& checker, Console& console) {
    console.SetLineFilter([&checker](const std::string& line, int line_number) {
        return checker.Filter(line, line_number);
    });
    // The failure is recorded at the current line, with its reason in screen form, and input stops
    // so no later line is played.
    session.OnWrongCommand([&checker, &console](const std::string& line, const std::string& why) {
        checker.CommandFailed(line, console.LineNumber(), console.ScreenForm(why));
        console.StopInput();
    });
}

WalkthroughReplay::WalkthroughReplay(const std::string& walkthrough, std::string source,
                                     double seed, const CountedRandom& draws)
    : in_(walkthrough),
      console_(in_, out_, true),
      screen_(console_),
      source_(std::move(source)),
      seed_(seed, SeedText(seed)),
      draws_(draws) {}

ReplayResult WalkthroughReplay::Run(game::Game& game, ReplayObserver* observer,
                                    bool game_may_go_on) {
    ReplayResult result;
    std::string why;
    std::optional<shared::ScratchFolder> saves;
    if (saves_dir_.empty()) {
        saves = shared::ScratchFolder::Make("morvane-replay-", &why);
        if (!saves) {
            result.stop = ReplayStop{0, why};
            return result;
        }
    }
    // The game's previous folder is put back only for a scratch folder; with KeepSavedGamesIn, the
    // game keeps saving in the caller's folder after the run.
    const std::string saved_games_dir = saves ? game.SavedGamesDir() : saves_dir_;
    game.SetSavedGamesDir(saves ? saves->Path().string() : saves_dir_);
    if (observer)
        screen_.SetViewObserver([observer, &game] { observer->LocationShown(game); });
    WalkthroughChecker checker(game, console_, report_, source_, true, seed_, draws_);
    Session session(game, console_, observer);
    CheckReplay(session, checker, console_);
    session.RunMenu();
    // Restored while `saves` is still in scope, so the game is pointed away from the scratch
    // folder before that goes.
    game.SetSavedGamesDir(saved_games_dir);
    result.held = checker.Held();
    result.failed = checker.Failed();
    result.stop = EarlyStop(checker, console_, game_may_go_on);
    if (result.stop && observer)
        observer->ReplayStopped(result.stop->line, result.stop->why);
    return result;
}

}  // namespace morvane::walkthrough
