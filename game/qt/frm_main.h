// frmMain, the play window: the location's description, its actions, the
// backpack, the shown variable, the compass and the player's commands. Each
// click calls one operation of the game; the game hands back what to draw.
// A window serves one game: the next game opens a new one, and with it a
// new undo history.
#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>

#include "game/game.h"
#include "game/undo_history.h"

class QLabel;
class QListWidget;

class QShortcut;

namespace morvane::game::qt {

class DescriptionLabel;
class FrmMap;

class FrmMain : public QWidget {
    Q_OBJECT

  public:
    // A window of its own, or with `parent` a control inside it (the
    // studio's Play pane).
    explicit FrmMain(Game& game, QWidget* parent = nullptr);

    void Draw(const PlayView& view);

    // The map window (Ctrl+M, the Map button): shown and brought up to
    // date; none until it is first opened.
    void OpenMap();
    FrmMap* Map() const { return map_; }

    // The commands that the undo history takes back (Do It, the compass,
    // Look), for a front end that runs and forgets them itself.
    UndoHistory& History() { return history_; }

    // Leaves Ctrl+Z to the window that holds this one as a control: two
    // shortcuts on one key in one window would both be dead. That window
    // runs the undo itself when the focus is in here.
    void LeaveUndoKeyToOwner();

  signals:
    // A command of the player has run: Do It with action row `row` (-1 for
    // none chosen), a compass button, Look at inventory row `row`, Undo
    // (`undone`, true when there was a command to take back).
    void actionRun(int row);
    void moved(Direction direction);
    void lookedAt(int row);
    void undoRun(bool undone);
    // Quit has ended the game.
    void quitRun();

  protected:
    // Closing the window through the window system is Quit.
    void closeEvent(QCloseEvent* event) override;
    // Enter in the action list runs the chosen action, as Do It does.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The map window goes with the play window.
    void hideEvent(QHideEvent* event) override;

  private:
    QShortcut* undo_key_ = nullptr;
    void BuildCompass();
    void BuildInventory();
    void BuildActions();
    void BuildCommands();
    // Ctrl+Z, Ctrl+M, and the compass on the numeric keypad.
    void BuildShortcuts();
    // Enlarged, the description and the two lists take the extra room; the
    // size is kept between runs.
    void BuildGrowth();
    // The compass buttons: a closed exit disabled, the others named by the
    // place they lead to once it has been visited.
    void DrawCompass(const PlayView& view);
    // The commands that may change the game, through the undo history.
    void Go(Direction direction);
    void Run(std::optional<std::size_t> action);
    void LookAt(std::optional<std::size_t> item);
    void OpenChar();
    void OpenNotes();

    Game& game_;
    // Do It, the compass and Look run through it; Ctrl+Z takes them back.
    UndoHistory history_{game_};
    DescriptionLabel* description_;
    QLabel* status_;
    QListWidget* actions_ = nullptr;
    QListWidget* inventory_ = nullptr;
    FrmMap* map_ = nullptr;
};

}  // namespace morvane::game::qt
