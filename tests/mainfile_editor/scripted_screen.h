// An EditorScreen for tests: input and yes/no boxes answer from a script, and every box
// shown is recorded. A box that the script did not expect fails the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "mainfile_editor/editor_screen.h"

namespace morvane::test_support {

class ScriptedMainFileEditorScreen : public mainfile_editor::MainFileEditorScreen {
  public:
    struct EditorBox {
        std::string text;  // the message or the prompt
        std::string title;

        friend bool operator==(const EditorBox& a, const EditorBox& b) {
            return a.text == b.text && a.title == b.title;
        }
        friend void PrintTo(const EditorBox& box, std::ostream* out) {
            *out << box.title << ": " << box.text;
        }
    };

    // The answers of the next input boxes, in order; "" stands for Cancel,
    // which gives the empty text.
    void Answer(std::vector<std::string> answers) {
        answers_.insert(answers_.end(), answers.begin(), answers.end());
    }
    // The answers of the next yes/no boxes, in order; true for Yes.
    void AnswerYesNo(std::vector<bool> answers) {
        yes_no_answers_.insert(yes_no_answers_.end(), answers.begin(), answers.end());
    }
    // Runs before each input box answers, to look at the world at that moment.
    void OnAsk(std::function<void()> check) { on_ask_ = std::move(check); }

    void ShowMessage(const std::string& text, const std::string& title) override {
        messages.push_back({text, title});
    }
    std::string AskText(const std::string& prompt, const std::string& title) override {
        questions.push_back({prompt, title});
        if (on_ask_)
            on_ask_();
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected input box: " << prompt;
            return {};
        }
        std::string answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    bool AskYesNo(const std::string& question, const std::string& title) override {
        yes_no_questions.push_back({question, title});
        if (yes_no_answers_.empty()) {
            ADD_FAILURE() << "unexpected yes/no box: " << question;
            return false;
        }
        const bool answer = yes_no_answers_.front();
        yes_no_answers_.pop_front();
        return answer;
    }

    bool AllAnswered() const { return answers_.empty() && yes_no_answers_.empty(); }

    std::vector<EditorBox> messages;
    std::vector<EditorBox> questions;
    std::vector<EditorBox> yes_no_questions;

  private:
    std::deque<std::string> answers_;
    std::deque<bool> yes_no_answers_;
    std::function<void()> on_ask_;
};

}  // namespace morvane::test_support
