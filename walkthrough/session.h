// A game played in a terminal: the quest selection, the main menu and the
// play window, each a loop over typed lines that calls one engine operation
// per line. No game rule lives here.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/undo_history.h"
#include "walkthrough/commands.h"
#include "walkthrough/console.h"
#include "walkthrough/replay_observer.h"

namespace morvane::walkthrough {

class Session {
  public:
    // `observer`, when given, learns which actions the player chooses.
    Session(game::Game& game, Console& console, ReplayObserver* observer = nullptr)
        : game_(game), console_(console), observer_(observer), history_(game) {}

    // Asks for the quest folder and the main file, as the selection window
    // does, until a main file exists. False at the end of the input.
    bool SelectQuest();

    // The main menu and the games started from it, until "quit" or the end
    // of the input.
    void RunMenu();

    // Called with the line and the reason when do "CAPTION" finds no action
    // or two (after the reason has been printed): a replay fails there.
    using WrongCommand = std::function<void(const std::string& line, const std::string& why)>;
    void OnWrongCommand(WrongCommand handler) { wrong_command_ = std::move(handler); }

  private:
    // Asks once for a quest; false when the input ended or the file does
    // not exist (reported).
    bool AskForQuest();
    // Plays until the play window closes or the input ends.
    void Play();
    void RunPlayCommand(const PlayCommand& command, const std::string& line);
    void DoIt(std::optional<std::size_t> row);
    // do "CAPTION", typed as `line`.
    void DoCaption(const std::string& caption, const std::string& line);
    void Move(game::Direction direction);
    // The row of entry `number` (from 1) of a list of `size` rows; reports
    // a number that the list does not have.
    std::optional<std::size_t> Row(std::size_t number, std::size_t size, const char* what);

    game::Game& game_;
    Console& console_;
    ReplayObserver* observer_;
    WrongCommand wrong_command_;
    // "undo": the commands of the game in progress; a new game starts with
    // none.
    game::UndoHistory history_;
};

}  // namespace morvane::walkthrough
