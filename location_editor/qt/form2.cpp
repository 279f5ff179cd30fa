/*
 * Builds the text dialog: a box for the text, a box for its condition, a preview label that
 * follows the text box as it changes, and Cancel and Ok buttons. Ok hands the condition and the
 * text to the editor's AddText and passes its result to EntryDialog's FinishOk. Cancel only
 * rejects the dialog, so the editor is left untouched.
 */
#include "location_editor/qt/form2.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shared/qt/accessible_names.h"
#include "shared/qt/controls.h"
#include "shared/qt/quest_text.h"
#include "shared/qt/twips.h"

namespace morvane::location_editor::qt {

Form2::Form2(LocationEditor& editor, QWidget* parent) : EntryDialog(parent), editor_(editor) {
    setObjectName("Form2");
    setWindowTitle("Text Constructor");
    shared::qt::ResizeClientTwips(this, 3360, 3180);

    // The two boxes stand without labels: their names say what they hold.
    txtText_ = shared::qt::MakeBox(this, "txtText", {120, 120, 1695, 285});
    txtText_->setAccessibleName("Text");
    txtYsl_ = shared::qt::MakeBox(this, "txtYsl", {1920, 120, 1335, 285});
    txtYsl_->setAccessibleName("Condition");
    QGroupBox* frame = shared::qt::MakeFrame(this, "Frame1", "Preview", {120, 480, 3135, 2055});
    preview_ = shared::qt::MakeLabel(frame, "Label1", QString(), {120, 240, 2895, 1695});
    shared::qt::GiveYellowPanelLook(preview_);
    preview_->setAccessibleName("Preview");
    QPushButton* cancel =
        shared::qt::MakeButton(this, "Command1", "Cancel", {120, 2640, 1575, 495});
    QPushButton* ok = shared::qt::MakeButton(this, "Command2", "Ok", {1800, 2640, 1455, 495});
    // As the default button, Ok is pressed by Enter in either box, so typing a text and pressing
    // Enter stores it.
    ok->setDefault(true);

    // The preview shows the text exactly as it will be written, "/" or "@"
    // at its end included.
    connect(txtText_, &QLineEdit::textChanged, preview_,
            [this](const QString& text) { shared::qt::ShowValue(preview_, text); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &Form2::StoreText);
    shared::qt::FitLayoutFont(this);
}

// The entry gets the condition first and the text second, each converted from QString to quest
// text. Whatever AddText returns goes to FinishOk unchanged.
void Form2::StoreText() {
    FinishOk(editor_.AddText({shared::qt::QStringToQuest(txtYsl_->text()),
                              shared::qt::QStringToQuest(txtText_->text())}));
}

}  // namespace morvane::location_editor::qt
