// frmSel, the quest selection window: the quest folder below the program's
// own folder and the main file's name in it.
#pragma once

#include <QDialog>
#include <string>

#include "game/game.h"

class QLineEdit;

namespace morvane::game::qt {

class FrmSel : public QDialog {
    Q_OBJECT

  public:
    // `program_dir` is the folder that holds the game program.
    FrmSel(Game& game, std::string program_dir);

    // Closing through the close box (or Escape): the boxes start empty the
    // next time. An accepted selection only hides the window, so Change
    // Directory shows the last one again.
    void reject() override;

    // Shows a quest's folder and main file greyed in the empty boxes, as a
    // hint of what to type (the installed example quest).
    void OfferExample(const QString& folder, const QString& file);

  signals:
    // Quit: the program is to end now.
    void quitClicked();

  private:
    void TryAccept();

    Game& game_;
    std::string program_dir_;
    QLineEdit* text1_;
    QLineEdit* text2_;
};

}  // namespace morvane::game::qt
