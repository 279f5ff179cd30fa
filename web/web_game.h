// One game played in the web page: the engine, its Screen and its undo
// history, with one operation for each of the page's buttons. Like the
// windows' click handlers, each calls one engine operation; no game rule
// lives here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/undo_history.h"
#include "web/web_screen.h"

namespace morvane::web {

class WebGame {
  public:
    // `seed` fixes the dice as the terminal's --seed does; none: the time.
    explicit WebGame(std::optional<double> seed);

    // Chooses the quest whose files the page has put in `quest_dir` and
    // shows the menu's labels; false (reported) when the main file is not
    // there.
    bool Start(const std::string& quest_dir, const std::string& main_file);

    // The main menu's buttons.
    void NewGame();
    void LoadGame();
    // Load Game answered with `name` at once: a saved game the player has
    // handed to the page as a file, already written into the quest folder.
    void LoadGameNamed(const std::string& name);

    // The play window's buttons; rows count from 0, none for no choice.
    void DoIt(std::optional<std::size_t> action);
    void Move(game::Direction direction);
    void Look(std::optional<std::size_t> item);
    void About() { game_.About(); }
    void Char() { WebScreen::ShowChar(game_.Char()); }
    void Notes() { WebScreen::ShowNotes(game_.Notes()); }
    // OK of the notes window: the typed text, lines broken as in every
    // other text of the game.
    void SetNotes(const std::string& typed);
    void Undo() { history_.Undo(); }
    void Quit() { game_.Quit(); }

  private:
    // After a menu button: a game that has started begins with no undo.
    void AfterMenuCommand();

    WebScreen screen_;
    game::Game game_;
    game::UndoHistory history_;
};

}  // namespace morvane::web
