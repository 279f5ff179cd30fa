// The action dialog "Actions": one action's text, as the player will see it
// in the action list, with the condition under which it is offered.
#pragma once

#include "location_editor/location_editor.h"
#include "location_editor/qt/entry_dialog.h"

class QLineEdit;

namespace morvane::location_editor::qt {

class Form3 : public EntryDialog {
    Q_OBJECT

  public:
    Form3(LocationEditor& editor, QWidget* parent);

  private:
    void StoreAction();

    LocationEditor& editor_;
    QLineEdit* txtName_;
    QLineEdit* txtYsl_;
};

}  // namespace morvane::location_editor::qt
