// An EditorScreen for tests: input boxes answer from a script, and every box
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

    bool AllAnswered() const { return answers_.empty(); }

    std::vector<EditorBox> messages;
    std::vector<EditorBox> questions;

  private:
    std::deque<std::string> answers_;
    std::function<void()> on_ask_;
};

}  // namespace morvane::test_support
