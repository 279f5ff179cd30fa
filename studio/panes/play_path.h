// The path the author played in the Play pane, kept as the lines of a
// walkthrough that the terminal game replays: "new" (or a start from a
// saved game), each command as the terminal takes it with the answers to
// the boxes it opened, and after each an "expect location N" naming where
// it led, so that a replay on an edited quest stops at the first command
// that no longer leads there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"

namespace morvane::studio::panes {

class PlayPath {
  public:
    // A new game from the start.
    void StartNew();
    // A game loaded from the saved game at `saved_game` (an absolute path).
    void StartFromSavedGame(const std::string& saved_game, std::int16_t location);
    // Whole walkthrough lines, as they come (a path the explorer found).
    void SetLines(std::vector<std::string> lines);

    // The commands of the play window as the terminal types them. Do It
    // names its action by its caption among the actions `shown` (so that an
    // action added or hidden before it does not shift the choice), by its
    // number when another shown action has the same caption.
    static std::string DoItLine(std::optional<std::size_t> row,
                                const std::vector<std::string>& shown);
    static std::string MoveLine(game::Direction direction);
    static std::string LookLine(std::size_t row);

    // One command and where it led: `location` none when the game ended.
    // `answers` are the lines that answered the boxes it opened (a saved
    // game's name, "yes" or "no"), in their order, written behind it.
    void Add(const std::string& command, std::optional<std::int16_t> location,
             const std::vector<std::string>& answers = {});
    // Forgets the last command; false when there is none.
    bool DropLast();
    // Keeps the lines before line `line` (from 1) and drops the rest, back
    // to the start of the command they belong to.
    void CutBefore(int line);
    // Notes where the game now stands after the last command.
    void ExpectHere(std::int16_t location);

    bool Empty() const { return lines_.empty(); }
    std::size_t Commands() const { return starts_.size(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    // The lines joined into a walkthrough's text.
    std::string Text() const;
    // The command whose lines hold line `line` (from 1): its number from 1
    // and its line; 0 and "" for the start.
    std::pair<std::size_t, std::string> CommandAt(int line) const;

  private:
    std::vector<std::string> lines_;
    std::vector<std::size_t> starts_;  // the first line of each command
};

}  // namespace morvane::studio::panes
