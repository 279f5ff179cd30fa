#include "studio/qt/dialog_focus.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

namespace morvane::studio::qt {

DialogFocusKeeper::DialogFocusKeeper(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

DialogFocusKeeper::~DialogFocusKeeper() {
    qApp->removeEventFilter(this);
}

// Show and Hide of a dialog window; every other event passes untouched.
bool DialogFocusKeeper::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow())
        return false;
    if (type == QEvent::Show) {
        QWidget* focus = QApplication::focusWidget();
        // A dialog shown again keeps the widget it found first.
        if (!before_.count(dialog) && focus && !dialog->isAncestorOf(focus))
            before_[dialog] = focus;
        return false;
    }
    const auto found = before_.find(dialog);
    if (found == before_.end())
        return false;
    QPointer<QWidget> widget = found->second;
    before_.erase(found);
    // After the code that opened the dialog has done its work.
    QTimer::singleShot(0, this, [widget] {
        if (!widget || !widget->isVisible() || !widget->isEnabled())
            return;
        widget->window()->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
    });
    return false;
}

}  // namespace morvane::studio::qt
