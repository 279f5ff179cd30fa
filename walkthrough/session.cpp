/*
 * Drives the terminal game. The menu loop reads menu commands and, once a game window is open,
 * hands over to the play loop until the window closes. Play commands are parsed and dispatched to
 * the game, with numbered rows first checked against the current view. Actions, looks and moves
 * run through history_ so that "undo" can take them back. Both loops return at the end of the
 * input, and a failed do "CAPTION" goes to the wrong-command callback.
 */
#include "walkthrough/session.h"

#include <algorithm>

#include "shared/quest_keys.h"
#include "walkthrough/action_caption.h"
#include "walkthrough/map_text.h"
#include "walkthrough/screen_text.h"

namespace morvane::walkthrough {

bool Session::SelectQuest() {
    // The player is asked again after each failed choice, and the loop gives up only once the
    // input has ended.
    while (!AskForQuest()) {
        if (console_.Ended())
            return false;
    }
    return true;
}

bool Session::AskForQuest() {
    console_.Print(SelectionText());
    // ReadAnswer takes a blank line as an answer, so an empty folder or file name reaches
    // ChooseQuest.
    const std::optional<std::string> folder = console_.ReadAnswer(kDirectoryPrompt);
    if (!folder)
        return false;
    const std::optional<std::string> file = console_.ReadAnswer(kFilePrompt);
    // Unlike the selection window, which looks below the program's own
    // folder, a terminal takes the folder against the current directory.
    return file && game_.ChooseQuest(*folder, *file);
}

void Session::RunMenu() {
    bool show_menu = true;
    // The loop also ends when a line filter stopped the input.
    while (!console_.Ended()) {
        if (show_menu)
            console_.Print(MenuText(game_.MenuLoad()));
        // Reset so that an unknown command prints only its help line, and the menu is redrawn only
        // when the chosen command returned true.
        show_menu = false;
        const std::optional<std::string> line = console_.ReadCommand(kMenuPrompt);
        if (!line)
            return;
        switch (ParseMenuCommand(*line)) {
            case MenuButton::NewGame:
                show_menu = game_.RunQuest();
                break;
            case MenuButton::LoadGame:
                show_menu = game_.LoadGame();
                break;
            case MenuButton::ChangeDirectory:
                // A wrong choice is reported and the menu keeps its quest,
                // as when the selection window is closed.
                show_menu = AskForQuest();
                break;
            case MenuButton::Quit:
                return;
            case MenuButton::None:
                console_.Print(UnknownCommandLine(*line, kMenuCommands));
                break;
        }
        // A started game runs until it ends; then the menu shows again.
        if (game_.View().open) {
            // Cleared so that undo cannot reach back into an earlier game.
            history_.Clear();
            Play();
        }
    }
}

void Session::Play() {
    // The check is made after every command, so a quit or an ending that closes the window hands
    // control back to the menu.
    while (game_.View().open) {
        const std::optional<std::string> line = console_.ReadCommand(kPlayPrompt);
        if (!line)
            return;
        RunPlayCommand(ParsePlayCommand(*line), *line);
    }
}

void Session::RunPlayCommand(const PlayCommand& command, const std::string& line) {
    const game::PlayView& view = game_.View();
    switch (command.button) {
        case PlayButton::DoIt:
            // A caption wins over a number, and a bare "do" runs with no row chosen.
            if (command.caption)
                return DoCaption(*command.caption, line);
            if (!command.entry)
                return DoIt(std::nullopt);
            if (const auto row = Row(*command.entry, view.actions.size(), "action"))
                DoIt(*row);
            return;
        case PlayButton::Compass:
            return Move(command.direction);
        case PlayButton::Look:
            if (const auto row = Row(*command.entry, view.inventory.size(), "item"))
                history_.Run([this, row] { game_.Look(*row); });
            return;
        case PlayButton::About:
            // About, char, notes and map bypass history_, so undo never has to step over them.
            return game_.About();
        case PlayButton::Char:
            return console_.Print(CharText(game_.Char()));
        case PlayButton::ShowNotes:
            return console_.Print(NotesText(game_.Notes()));
        case PlayButton::SetNotes:
            game_.SetNotes(command.notes);
            return console_.Print(Line("Notes saved."));
        case PlayButton::Undo:
            history_.Undo();
            return;
        case PlayButton::Map:
            return console_.Print(MapText(game_.Map()));
        case PlayButton::Quit:
            return game_.Quit();
        case PlayButton::None:
            return console_.Print(UnknownCommandLine(line, kPlayCommands));
    }
}

void Session::DoIt(std::optional<std::size_t> row) {
    // The observer hears of the choice before the action runs, while the game still shows the view
    // the choice was made from.
    if (observer_)
        observer_->ActionChosen(game_, row);
    history_.Run([this, row] { game_.DoIt(row); });
}

void Session::DoCaption(const std::string& caption, const std::string& line) {
    // The console's screen form is passed in so that captions can be matched as the terminal
    // showed them.
    const CaptionChoice choice =
        ChooseByCaption(game_.View().actions, caption,
                        [this](std::string_view text) { return console_.ScreenForm(text); });
    if (choice.row)
        return DoIt(*choice.row);
    // The error is always printed; the callback, set during a replay, also records it.
    console_.Print(Line(choice.error));
    if (wrong_command_)
        wrong_command_(line, choice.error);
}

void Session::Move(game::Direction direction) {
    // The terminal goes by the exits it has shown: a closed one gets a word
    // where the window's button would silently do nothing.
    const std::string key(shared::keys::kExitKeys[static_cast<int>(direction)]);
    const auto& exits = game_.View().exits;
    if (std::find(exits.begin(), exits.end(), key) == exits.end())
        return console_.Print(Line("There is no exit that way."));
    history_.Run([this, direction] { game_.Move(direction); });
}

std::optional<std::size_t> Session::Row(std::size_t number, std::size_t size, const char* what) {
    // Numbers count from 1, so 0 and anything above `size` are refused.
    if (number >= 1 && number <= size)
        return number - 1;
    // With three actions, "do 4" prints "There is no action 4. Choose 1 to 3."; with no entries at
    // all, only the first sentence is printed.
    const std::string choice = size == 0   ? ""
                               : size == 1 ? " Choose 1."
                                           : " Choose 1 to " + std::to_string(size) + ".";
    console_.Print(
        Line("There is no " + std::string(what) + " " + std::to_string(number) + "." + choice));
    return std::nullopt;
}

}  // namespace morvane::walkthrough
