// Answering the modal windows that a click opens. The click blocks until
// each window is closed, so the answers are given from a timer that runs
// inside the window's own event loop; every window is recorded as the user
// saw it. No window is left waiting: one without an answer is closed at
// once, and an answer that is itself stuck behind a window it opened has
// that window closed after five seconds, so a broken test fails instead of
// hanging.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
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
    bool answered = true;           // false: nothing was scripted for it, so it was closed
    bool closed_by_answer = false;  // false: unanswered, or the answer left it open
};

// Acts on a modal window; it is to close it. An answer that finds a window
// of another kind leaves it open.
using Answer = std::function<void(QWidget*)>;

inline Answer PressButton(QMessageBox::StandardButton which) {
    return [which](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (QAbstractButton* button = box ? box->button(which) : nullptr)
            button->click();
    };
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
        if (auto* box = qobject_cast<QInputDialog*>(window)) {
            box->setTextValue(text);
            box->accept();
        }
    };
}

// Leaves a dialog as its Cancel button does.
inline Answer PressCancel() {
    return [](QWidget* window) {
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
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

inline void CloseIfOpen(QWidget* window) {
    if (!window || !window->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

// While it lives, answers the modal windows that show, in turn, with
// `answers`. A window beyond the answers, or one an answer left open, is
// closed. Answers may answer windows that open over the one they act on
// with a ModalAnswers (or WithModals) of their own.
class ModalAnswers {
  public:
    static constexpr int kGiveUpMs = 5000;

    explicit ModalAnswers(std::vector<Answer> answers = {}) : answers_(std::move(answers)) {
        QObject::connect(&tick_, &QTimer::timeout, [this] { AnswerActiveModal(); });
        tick_.start(1);
        // The tick does not fire again while an answer runs; this one does.
        QObject::connect(&give_up_, &QTimer::timeout, [this] { CloseStuckModal(); });
        give_up_.setInterval(kGiveUpMs);
    }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // Every window that showed so far, in order.
    const std::vector<Shown>& shown() const { return shown_; }

  private:
    void AnswerActiveModal() {
        const QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        const std::size_t at = shown_.size();
        shown_.push_back(Describe(modal));
        if (next_ < answers_.size()) {
            give_up_.start();
            answers_[next_++](modal);
            give_up_.stop();
            shown_[at].closed_by_answer = !modal || !modal->isVisible();
        } else {
            shown_[at].answered = false;
        }
        CloseIfOpen(modal);
    }

    // An answer has waited this long: the window on top is one it opened
    // and nothing answers.
    void CloseStuckModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        shown_.push_back(Describe(modal));
        shown_.back().answered = false;
        CloseIfOpen(modal);
    }

    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::vector<Shown> shown_;
    QTimer tick_;
    QTimer give_up_;
};

// Runs `action`, answering the modal windows it opens in turn with
// `answers`, and returns every window that showed; `action` always returns.
inline std::vector<Shown> WithModals(const std::function<void()>& action,
                                     std::vector<Answer> answers = {}) {
    ModalAnswers answering(std::move(answers));
    action();
    return answering.shown();
}

}  // namespace morvane::test_support
