// Every command of the menu and the play window runs under one guard: a
// quest file or saved game may be as large as the reading limit allows, and
// memory may run out on the way. The command is then abandoned, the player
// is told, and the game is put back as it was before the command.
#include <new>

#include "game/game.h"
#include "game/texts.h"

namespace morvane::game {

namespace {

const char kOutOfMemory[] =
    "There is not enough memory for this command, so it was abandoned; the game is as it "
    "was before.";

}  // namespace

template <typename Result, typename Command>
Result Game::Guarded(Result abandoned, Command&& command) {
    const GameSnapshot before = Snapshot();
    try {
        return command();
    } catch (const std::bad_alloc&) {
        const bool was_open = view_.open;
        Restore(before);
        // The windows follow the play window back to where it was.
        if (was_open && !view_.open) {
            screen_.PlayWindowClosed();
            screen_.MenuShown();
        } else if (!was_open && view_.open) {
            screen_.PlayWindowOpened();
            screen_.MenuHidden();
        }
        Warn(kOutOfMemory, texts::kProgramTitle);
        return abandoned;
    }
}

// For the commands that only read: nothing to put back.
template <typename Result, typename Command>
Result Game::GuardedReading(Result abandoned, Command&& command) const {
    try {
        return command();
    } catch (const std::bad_alloc&) {
        Warn(kOutOfMemory, texts::kProgramTitle);
        return abandoned;
    }
}

FirstWindow Game::Main(const std::string& command_line) {
    return Guarded(FirstWindow::Selection, [&] { return MainCommand(command_line); });
}

bool Game::ChooseQuestBelow(const std::string& program_dir, const std::string& text1,
                            const std::string& text2) {
    return Guarded(false, [&] { return ChooseQuestBelowCommand(program_dir, text1, text2); });
}

MenuTexts Game::MenuLoad() const {
    return GuardedReading(MenuTexts{}, [&] { return MenuLoadCommand(); });
}

bool Game::RunQuest() {
    return Guarded(false, [&] { return RunQuestCommand(); });
}

bool Game::LoadGame() {
    return Guarded(false, [&] { return LoadGameCommand(); });
}

void Game::DoIt(std::optional<std::size_t> selected_action) {
    Guarded(true, [&] { return DoItCommand(selected_action), true; });
}

void Game::Move(Direction direction) {
    Guarded(true, [&] { return MoveCommand(direction), true; });
}

void Game::Look(std::optional<std::size_t> selected_item) {
    Guarded(true, [&] { return LookCommand(selected_item), true; });
}

void Game::About() {
    Guarded(true, [&] { return AboutCommand(), true; });
}

CharTexts Game::Char() const {
    return GuardedReading(CharTexts{}, [&] { return CharCommand(); });
}

}  // namespace morvane::game
