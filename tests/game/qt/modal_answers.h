// Answering the modal windows that a click opens. The click blocks until
// each window is closed, so the answers are given from a timer that runs
// inside the window's own event loop; every window is recorded as the
// player saw it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace morvane::test_support {

// One modal window that showed.
struct Shown {
    QString window;  // object name: "MessageBox", "YesNoBox", "InputBox", "frmChar", ...
    QString title;
    QString text;  // a box's text or an input box's prompt
    bool warning = false;
    bool answered = true;  // false: nothing was scripted for it, so it was closed
};

// Acts on a modal window; it is to close it.
using Answer = std::function<void(QWidget*)>;

inline Answer PressButton(QMessageBox::StandardButton which) {
    return [which](QWidget* window) { qobject_cast<QMessageBox*>(window)->button(which)->click(); };
}
inline Answer PressOk() {
    return PressButton(QMessageBox::Ok);
}
inline Answer PressYes() {
    return PressButton(QMessageBox::Yes);
}
inline Answer PressNo() {
    return PressButton(QMessageBox::No);
}

// Types `text` into an input box and presses its OK.
inline Answer TypeAndOk(const QString& text) {
    return [text](QWidget* window) {
        auto* box = qobject_cast<QInputDialog*>(window);
        box->setTextValue(text);
        box->accept();
    };
}

// Closes a dialog as its close box does.
inline Answer CloseBox() {
    return [](QWidget* window) { window->close(); };
}

inline Shown Describe(QWidget* window) {
    Shown shown{window->objectName(), window->windowTitle(), QString()};
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        shown.text = box->text();
        shown.warning = box->icon() == QMessageBox::Warning;
    } else if (auto* input = qobject_cast<QInputDialog*>(window)) {
        shown.text = input->labelText();
    }
    return shown;
}

// Runs `action`, answering the modal windows it opens in turn with
// `answers`. A window beyond the answers, or one an answer left open, is
// closed, so `action` always returns. Answers may call WithModals again for
// windows that open over the one they act on.
inline std::vector<Shown> WithModals(const std::function<void()>& action,
                                     std::vector<Answer> answers = {}) {
    std::vector<Shown> shown;
    std::size_t next = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        shown.push_back(Describe(modal));
        if (next < answers.size()) {
            answers[next++](modal);
        } else {
            shown.back().answered = false;
        }
        if (modal->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    timer.start();
    action();
    timer.stop();
    return shown;
}

}  // namespace morvane::test_support
