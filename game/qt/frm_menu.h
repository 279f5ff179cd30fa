// frmMenu, the main menu: the chosen quest's name and author, New Game, Load
// Game, Quit and Change Directory. It is the program's main window: closing
// it ends the program.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "game/game.h"

class QLabel;
class QMenu;

namespace morvane::game::qt {

class FrmMenu : public QWidget {
    Q_OBJECT

  public:
    explicit FrmMenu(Game& game);

    // The menu's load step: the chosen quest's name and author.
    void ShowQuest(const MenuTexts& texts);
    // The languages of the quest's translations, offered in the window's
    // context menu (`mnuLanguage`) after "Original"; `chosen` is checked
    // ("" for the original). No translations: no menu.
    void OfferLanguages(const std::vector<std::string>& languages, const std::string& chosen);

  signals:
    // Quit, or the window closed: the program is to end now.
    void quitClicked();
    void changeDirectoryClicked();
    // A language chosen in `mnuLanguage`: "" for the original.
    void languageChosen(const QString& language);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Game& game_;
    QLabel* lblName_;
    QLabel* lblAuthor_;
    QMenu* mnuLanguage_;
};

}  // namespace morvane::game::qt
