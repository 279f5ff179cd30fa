// What the text and action dialogs share. OK (when the entry was stored),
// Cancel and Escape only hide the dialog, so its boxes keep their text for
// the next opening; closing it through the window's close control marks it
// discarded, and the main window then makes a fresh one for the next opening.
#pragma once

#include <QDialog>

namespace morvane::location_editor::qt {

class EntryDialog : public QDialog {
    Q_OBJECT

  public:
    using QDialog::QDialog;

    // True once the dialog has been closed through its close control.
    bool WasDiscarded() const { return discarded_; }

  protected:
    // Hides the dialog when the entry was stored; a refused entry (the
    // author has been told why) leaves it open with its boxes as they are.
    void FinishOk(bool stored);
    void closeEvent(QCloseEvent* event) override;

  private:
    bool discarded_ = false;
};

}  // namespace morvane::location_editor::qt
