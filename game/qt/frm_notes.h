// frmNotes, the player's notes: shown modal, built anew on each opening. OK
// keeps the text for the rest of the run; closing it any other way drops
// the changes. Enlarged, the text box takes the room; the size is kept
// between runs.
#pragma once

#include <QDialog>

#include "game/game.h"

class QPlainTextEdit;

namespace morvane::game::qt {

class FrmNotes : public QDialog {
  public:
    FrmNotes(Game& game, QWidget* parent);

  private:
    void StoreNotes();

    Game& game_;
    QPlainTextEdit* text1_;
};

}  // namespace morvane::game::qt
