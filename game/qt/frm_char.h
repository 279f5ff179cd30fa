// frmChar, the character window: the quest's name and the points so far.
// Built anew on each opening, shown modal, closed by its OK button.
#pragma once

#include <QDialog>

#include "game/game.h"

namespace morvane::game::qt {

class FrmChar : public QDialog {
  public:
    FrmChar(const CharTexts& texts, QWidget* parent);
};

}  // namespace morvane::game::qt
