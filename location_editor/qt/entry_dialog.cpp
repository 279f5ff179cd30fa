#include "location_editor/qt/entry_dialog.h"

#include <QCloseEvent>

namespace morvane::location_editor::qt {

void EntryDialog::FinishOk(bool stored) {
    if (stored)
        accept();
}

void EntryDialog::closeEvent(QCloseEvent* event) {
    // accept() and reject() hide the dialog without a close event, so only
    // the close control (or the window system) gets here.
    discarded_ = true;
    QDialog::closeEvent(event);
}

}  // namespace morvane::location_editor::qt
