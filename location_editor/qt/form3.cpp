/*
 * Builds the action dialog: a labelled box for the action's name, a labelled box for its
 * condition, and Cancel and OK buttons. OK passes the condition and the name to the editor's
 * AddAction and hands its result to EntryDialog's FinishOk. Cancel only rejects the dialog,
 * leaving the editor as it was.
 */
#include "location_editor/qt/form3.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shared/qt/accessible_names.h"
#include "shared/qt/controls.h"
#include "shared/qt/quest_text.h"
#include "shared/qt/twips.h"

namespace morvane::location_editor::qt {

Form3::Form3(LocationEditor& editor, QWidget* parent) : EntryDialog(parent), editor_(editor) {
    setObjectName("Form3");
    setWindowTitle("Actions");
    shared::qt::ResizeClientTwips(this, 4785, 1290);

    QLabel* name = shared::qt::MakeLabel(this, "Label1", "Name:", {0, 120, 1455, 255});
    txtName_ = shared::qt::MakeBox(this, "txtName", {1560, 120, 3135, 285});
    shared::qt::NameAfterLabel(name, txtName_);
    QLabel* condition = shared::qt::MakeLabel(this, "Label2", "YCLOBIE:", {0, 480, 1455, 255});
    txtYsl_ = shared::qt::MakeBox(this, "txtYsl", {1560, 480, 3135, 285});
    shared::qt::NameAfterLabel(condition, txtYsl_);
    // The caption spells the word "condition" in Latin letters; the name
    // says it, as the text dialog's condition box is named.
    txtYsl_->setAccessibleName("Condition");
    QPushButton* cancel = shared::qt::MakeButton(this, "Command2", "Cancel", {0, 840, 2295, 375});
    QPushButton* ok = shared::qt::MakeButton(this, "Command1", "OK", {2400, 840, 2295, 375});
    // As the default button, OK is pressed by Enter in either box.
    ok->setDefault(true);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &Form3::StoreAction);
    shared::qt::FitLayoutFont(this);
}

// The condition comes first and the name second, the same order the text dialog uses for AddText.
// Both are converted from QString to quest text before the editor sees them.
void Form3::StoreAction() {
    FinishOk(editor_.AddAction({shared::qt::QStringToQuest(txtYsl_->text()),
                                shared::qt::QStringToQuest(txtName_->text())}));
}

}  // namespace morvane::location_editor::qt
