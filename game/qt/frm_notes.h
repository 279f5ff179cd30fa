// frmNotes, the player's notes: shown modal, built anew on each opening. OK
// keeps the text for the rest of the run; closing it any other way drops
// the changes. Enlarged, the text box takes the room; the size is kept
// between runs.
#pragma once

#include <QDialog>
#include <optional>

#include "game/game.h"
#include "game/qt/growing_layout.h"

class QPlainTextEdit;

namespace morvane::game::qt {

class FrmNotes : public QDialog {
  public:
    FrmNotes(Game& game, QWidget* parent);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void StoreNotes();

    Game& game_;
    QPlainTextEdit* text1_;
    std::optional<GrowingLayout> growth_;
};

}  // namespace morvane::game::qt
