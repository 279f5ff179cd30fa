// Driving modal windows from a test: a click that opens a modal dialog or
// message box blocks until the window closes, so the test acts on the window
// from a timer while the click is running.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace morvane::test_support {

// Runs `open`, which is to show the modal window named `name`, and runs `act`
// on that window as soon as it is the active modal window; `act` is to close
// it. False when no such window showed within five seconds or `act` left it
// open; the window in the way is then rejected so that `open` returns.
inline void RejectIfOpen(QWidget* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog && dialog->isVisible())
        dialog->reject();
}

inline bool WhileModal(const QString& name, const std::function<void(QWidget*)>& act,
                       const std::function<void()>& open) {
    bool found = false;
    bool closed_by_act = false;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name && modal->isVisible()) {
            timer.stop();
            found = true;
            act(modal);
            closed_by_act = !modal->isVisible();
            RejectIfOpen(modal);
        } else if (++ticks >= 500) {
            timer.stop();
            RejectIfOpen(modal);
        }
    });
    timer.start();
    open();
    timer.stop();
    return found && closed_by_act;
}

}  // namespace morvane::test_support
