// frmMain, the play window: the location's description, its actions, the
// backpack, the shown variable, the compass and the player's commands. Each
// click calls one operation of the game; the game hands back what to draw.
// A window serves one game: the next game opens a new one.
#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>

#include "game/game.h"

class QLabel;
class QListWidget;

namespace morvane::game::windows {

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
    void OpenChar();
    void OpenNotes();

    Game& game_;
    QLabel* description_;
    QLabel* status_;
    QListWidget* actions_ = nullptr;
    QListWidget* inventory_ = nullptr;
};

}  // namespace morvane::game::windows
