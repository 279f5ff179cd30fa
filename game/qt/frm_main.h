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

namespace morvane::game::qt {

class DescriptionLabel;

class FrmMain : public QWidget {
    Q_OBJECT

  public:
    explicit FrmMain(Game& game);

    void Draw(const PlayView& view);

  protected:
    // Closing the window through the window system is Quit.
    void closeEvent(QCloseEvent* event) override;
    // Enter in the action list runs the chosen action, as Do It does.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildCompass();
    void BuildInventory();
    void BuildActions();
    void BuildCommands();
    // Ctrl+Z, and the compass on the numeric keypad.
    void BuildShortcuts();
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
};

}  // namespace morvane::game::qt
