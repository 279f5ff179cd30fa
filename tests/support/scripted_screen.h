// A Screen for tests: answers every question from a script and records all
// the engine showed, in order. No display and no test framework needed, so
// engine, window and terminal tests can all use it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/screen.h"

namespace morvane::test_support {

class ScriptedScreen : public game::Screen {
  public:
    // One box the engine showed.
    struct RecordedBox {
        std::string kind;  // "message", "yesno" or "input"
        std::string text;  // the text or prompt
        std::string title;
        bool warning = false;
    };

    // Queues the answer to the next yes/no box, or input box.
    void AnswerYesNo(bool yes) { yes_no_answers_.push_back(yes); }
    void AnswerInput(const std::string& text) { input_answers_.push_back(text); }

    void MessageBox(const std::string& text, const std::string& title, bool warning) override {
        boxes.push_back({"message", text, title, warning});
        events.push_back("message");
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        boxes.push_back({"yesno", text, title, false});
        events.push_back("yesno");
        if (yes_no_answers_.empty())
            return Unscripted(false);
        const bool answer = yes_no_answers_.front();
        yes_no_answers_.pop_front();
        return answer;
    }
    std::string InputBox(const std::string& prompt, const std::string& title) override {
        boxes.push_back({"input", prompt, title, false});
        events.push_back("input");
        if (input_answers_.empty())
            return Unscripted(std::string());
        std::string answer = input_answers_.front();
        input_answers_.pop_front();
        return answer;
    }
    void PlayWindowOpened() override { events.push_back("play opened"); }
    void PlayWindowClosed() override { events.push_back("play closed"); }
    void MenuShown() override { events.push_back("menu shown"); }
    void MenuHidden() override { events.push_back("menu hidden"); }
    void PlayViewChanged(const game::PlayView& view) override {
        drawn.push_back(view);
        events.push_back("redraw");
    }

    // The texts of the message boxes shown, in order.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const RecordedBox& box : boxes) {
            if (box.kind == "message")
                texts.push_back(box.text);
        }
        return texts;
    }
    // Forgets what was shown so far (the script stays).
    void ClearRecords() {
        boxes.clear();
        events.clear();
        drawn.clear();
    }
    // True when every scripted answer was used and no question went
    // unanswered.
    bool ScriptDone() const {
        return yes_no_answers_.empty() && input_answers_.empty() && unscripted == 0;
    }

    std::vector<RecordedBox> boxes;
    std::vector<std::string> events;
    std::vector<game::PlayView> drawn;  // every view handed to PlayViewChanged
    int unscripted = 0;                 // questions asked beyond the script

  private:
    template <typename Answer>
    Answer Unscripted(Answer answer) {
        ++unscripted;
        return answer;
    }

    std::deque<bool> yes_no_answers_;
    std::deque<std::string> input_answers_;
};

}  // namespace morvane::test_support
