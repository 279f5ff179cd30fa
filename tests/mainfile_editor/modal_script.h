// Answers the modal boxes that a click opens, from a script, and notes each
// box it meets: while a box waits in its own event loop, a timer finds it as
// the active modal widget and fills in and closes it.
#pragma once

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <optional>
#include <vector>

namespace morvane::test_support {

class ModalScript {
  public:
    struct Seen {
        QString name;  // the box's object name
        QString title;
        QString text;  // the message or the prompt
    };

    // Answers for the input boxes in order; std::nullopt presses Cancel. An
    // input box beyond the script is cancelled. Message boxes are closed.
    explicit ModalScript(std::vector<std::optional<QString>> answers = {})
        : answers_(answers.begin(), answers.end()) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerActiveBox(); });
        timer_.start(5);
    }

    std::vector<Seen> seen;

  private:
    void AnswerActiveBox() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            seen.push_back({input->objectName(), input->windowTitle(), input->labelText()});
            std::optional<QString> answer;
            if (!answers_.empty()) {
                answer = answers_.front();
                answers_.pop_front();
            }
            if (answer) {
                input->setTextValue(*answer);
                input->accept();
            } else {
                input->reject();
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back({box->objectName(), box->windowTitle(), box->text()});
            box->accept();
        }
    }

    std::deque<std::optional<QString>> answers_;
    QTimer timer_;
};

}  // namespace morvane::test_support
