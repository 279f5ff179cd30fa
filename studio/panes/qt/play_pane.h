// The Play pane: the game's own engine playing the quest the author is
// writing, unsaved texts included, drawn as the play window draws it. It
// keeps the path the author played and, after each edit, plays that path
// again in a new game with the same seed, through the terminal game's
// replay; where the path no longer leads where it led, it stops there and
// says why.
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"

namespace morvane::studio::panes {

class QuestSource;

namespace qt {

// Object and accessible name "Play".
class PlayPane : public QWidget {
    Q_OBJECT

  public:
    explicit PlayPane(const QuestSource& quest, QWidget* parent = nullptr);
    ~PlayPane() override;

    // The game in progress, or none before the first game or after one
    // ended. The Variables pane edits it; it lives until the next replay.
    game::Game* CurrentGame() const;
    // The seed of the random generator at each game's start.
    double Seed() const { return seed_; }
    void SetSeed(double seed) { seed_ = seed; }
    // The path played in this game, as walkthrough lines ("new", "do 2",
    // "n", ...), each move followed by the "expect location N" it reached.
    const std::vector<std::string>& PathLines() const;
    // Why the last replay stopped before the path's end; empty when it ran
    // to the end.
    QString StopReason() const { return stop_reason_; }
    // What the game showed in answer to the last command (after its last
    // box was answered): the location as the terminal prints it and the
    // boxes' texts (quest bytes as UTF-8).
    QString ScreenText() const;

  public slots:
    // After each change of the text (debounced): plays the path again on
    // the quest as it is now.
    void questEdited();
    // After a save: as questEdited.
    void questSaved();
    // A new game from location 1; the path starts afresh.
    void newGame();
    // A new game shown at `location`, with the variables and backpack of
    // the game in progress (as the Variables pane set them), or those of a
    // new game when none is in progress.
    void playFromHere(int location);
    // A new game playing the walkthrough lines `lines` (a path the Verdict
    // pane found), which become the path.
    void playPath(const QStringList& lines);
    // Takes back the last command (the engine's undo).
    void undo();

  signals:
    // A location of the quest to open in the editor.
    void openLocation(int number);
    // A line of a quest file to open in the editor (from 1).
    void openFileLine(QString path, int line);
    // The game changed (a command, a replay, an undo): other panes redraw.
    // `location` is the one on show, 0 when no game is in progress.
    void gameChanged(int location);
    // A command was played, as its walkthrough line, with the answers to
    // the boxes it opened as the lines that answer them in a walkthrough;
    // `screen` is what the game showed after the last of them (see
    // ScreenText), empty when it showed nothing.
    void played(QString line, QStringList answers, QString screen);
    // Undo took back the last command played (and its answers).
    void takenBack();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double seed_ = 1;
    QString stop_reason_;

    // Plays the path again on the quest as it is now.
    void Replay();
    // A command of the play window has run.
    void Played(const std::string& line);
    // The game on show changed: the title shown, the other panes told.
    void GameChanged();
    // The title of the place on show (the play window's caption) above the
    // play view, and as the pane's accessible description.
    void ShowPlace();
    // The pane's folder of saved games, emptied; empty when none could be
    // made.
    std::string EmptySaves();
};

}  // namespace qt
}  // namespace morvane::studio::panes
