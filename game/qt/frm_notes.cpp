/*
 * Shows the game's notes in an editable box and writes them back to the game only when OK is
 * pressed, after which the dialog accepts.
 */
#include "game/qt/frm_notes.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "game/qt/growing_layout.h"
#include "game/qt/window_look.h"
#include "shared/qt/accessible_names.h"
#include "shared/qt/controls.h"
#include "shared/qt/quest_text.h"

namespace morvane::game::qt {

FrmNotes::FrmNotes(Game& game, QWidget* parent) : QDialog(parent), game_(game) {
    setObjectName("frmNotes");
    setWindowTitle("Notes");
    shared::qt::FixSingleBorder(this, 4380, 3510);

    text1_ = new QPlainTextEdit(this);
    shared::qt::PlaceControl(text1_, "Text1", {0, 0, 4380, 3015});
    text1_->setAccessibleName("Notes");
    QPushButton* ok = shared::qt::MakeButton(this, "Command1", "OK", {0, 3015, 4380, 495});
    connect(ok, &QPushButton::clicked, this, &FrmNotes::StoreNotes);
    shared::qt::FitLayoutFont(this);
    auto* growth = new GrowingLayout(this, "frmNotes/size");
    growth->Add(text1_, {0, 0, 1, 1});
    growth->Add(ok, {0, 1, 1, 0});
    growth->Restore();
    text1_->setPlainText(ShownText(game_.Notes()));
}

void FrmNotes::StoreNotes() {
    // Kept with the line breaks that every other text of the game has.
    QString text = text1_->toPlainText();
    // Qt's text box separates lines with \n alone, so each one becomes \r\n: the lines "a" and "b"
    // are stored as "a\r\nb".
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    game_.SetNotes(shared::qt::QStringToQuest(text));
    accept();
}

}  // namespace morvane::game::qt
