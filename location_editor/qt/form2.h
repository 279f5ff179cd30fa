// The text dialog "Text Constructor": one description text with its
// condition, and a preview of the text as the game will show it.
#pragma once

#include "location_editor/location_editor.h"
#include "location_editor/qt/entry_dialog.h"

class QLabel;
class QLineEdit;

namespace morvane::location_editor::qt {

class Form2 : public EntryDialog {
    Q_OBJECT

  public:
    Form2(LocationEditor& editor, QWidget* parent);

  private:
    void StoreText();

    LocationEditor& editor_;
    QLineEdit* txtText_;
    QLineEdit* txtYsl_;
    QLabel* preview_;
};

}  // namespace morvane::location_editor::qt
