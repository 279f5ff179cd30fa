/*
 * Asks for a quest folder and a main file name. OK hands both to the game along with the program's
 * folder, and the dialog accepts only when the game takes the choice. Quit goes out as a signal,
 * and rejecting empties both boxes.
 */
#include "game/qt/frm_sel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "shared/qt/accessible_names.h"
#include "shared/qt/controls.h"
#include "shared/qt/quest_text.h"

namespace morvane::game::qt {

FrmSel::FrmSel(Game& game, std::string program_dir)
    : game_(game), program_dir_(std::move(program_dir)) {
    setObjectName("frmSel");
    setWindowTitle("Select file");
    shared::qt::FixSingleBorder(this, 4680, 1995);

    QLabel* directory = shared::qt::MakeLabel(this, "Label1", "Directory:", {120, 120, 2415, 255});
    text1_ = shared::qt::MakeBox(this, "Text1", {120, 360, 4455, 285});
    shared::qt::NameAfterLabel(directory, text1_);
    QLabel* file = shared::qt::MakeLabel(this, "Label2", "File:", {120, 720, 1695, 255});
    text2_ = shared::qt::MakeBox(this, "Text2", {120, 1080, 4455, 285});
    shared::qt::NameAfterLabel(file, text2_);
    QPushButton* ok = shared::qt::MakeButton(this, "Command1", "OK", {120, 1440, 2175, 495});
    QPushButton* quit = shared::qt::MakeButton(this, "Command2", "Quit", {2400, 1440, 2175, 495});
    // OK is the default button, so Enter in either box tries the choice.
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &FrmSel::TryAccept);
    connect(quit, &QPushButton::clicked, this, &FrmSel::quitClicked);
    shared::qt::FitLayoutFont(this);
}

void FrmSel::TryAccept() {
    // A missing file is reported by the game, and the window stays as it is.
    if (game_.ChooseQuestBelow(program_dir_, shared::qt::FileNameBytes(text1_->text()),
                               shared::qt::FileNameBytes(text2_->text())))
        accept();
}

void FrmSel::OfferExample(const QString& folder, const QString& file) {
    // Placeholders show only while a box is empty, so typing hides the example.
    text1_->setPlaceholderText(folder);
    text2_->setPlaceholderText(file);
}

void FrmSel::reject() {
    text1_->clear();
    text2_->clear();
    QDialog::reject();
}

}  // namespace morvane::game::qt
