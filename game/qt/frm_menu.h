// frmMenu, the main menu: the chosen quest's name and author, New Game, Load
// Game, Quit and Change Directory. It is the program's main window: closing
// it ends the program.
#pragma once

#include <QWidget>

#include "game/game.h"

class QLabel;

namespace morvane::game::qt {

class FrmMenu : public QWidget {
    Q_OBJECT

  public:
    explicit FrmMenu(Game& game);

    // The menu's load step: the chosen quest's name and author.
    void ShowQuest(const MenuTexts& texts);

  signals:
    // Quit, or the window closed: the program is to end now.
    void quitClicked();
    void changeDirectoryClicked();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Game& game_;
    QLabel* lblName_;
    QLabel* lblAuthor_;
};

}  // namespace morvane::game::qt
