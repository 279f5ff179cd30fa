// The explorer's Screen: nobody watches. Boxes are noted (the win and death
// boxes always, every box when recording), the save box gets the empty name,
// so nothing is written and nothing is asked of the disk, and a question is
// answered No.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/screen.h"
#include "game/texts.h"

namespace morvane::explore {

struct ShownBox {
    std::string text;
    std::string title;
    bool warning = false;
};

class ExploreScreen : public game::Screen {
  public:
    // Forgets the last move's boxes. With `record` every box of the next
    // move is kept in Boxes().
    void StartMove(bool record) {
        record_ = record;
        boxes_.clear();
        inputs_ = 0;
        won_ = false;
        died_ = false;
        warnings_.clear();
    }

    bool Won() const { return won_; }
    bool Died() const { return died_; }
    // The input boxes the move asked (each answered with the empty text).
    int Inputs() const { return inputs_; }
    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    // The engine's own error messages of the move (always kept: they are
    // rare), except the one about the save box the explorer leaves empty.
    const std::vector<std::string>& Warnings() const { return warnings_; }

    void MessageBox(const std::string& text, const std::string& title, bool warning) override {
        // The win and death boxes carry titles no quest message can have.
        won_ = won_ || title == game::texts::kWinTitle;
        died_ = died_ || title == game::texts::kDeathTitle;
        if (record_)
            boxes_.push_back({text, title, warning});
        if (warning && title != game::texts::kSavingTitle)
            warnings_.push_back(text);
    }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    std::string InputBox(const std::string&, const std::string& title) override {
        ++inputs_;
        if (title == game::texts::kSavingTitle && on_save_)
            on_save_();
        return std::exchange(next_answer_, std::string());
    }

    // Called when the save step asks for its name, before the empty answer:
    // the game then stands as the save would write it.
    void OnSave(std::function<void()> hook) { on_save_ = std::move(hook); }
    // The next input box gets `answer` instead of the empty text (Load Game
    // asked for the file the explorer starts from).
    void AnswerNextInput(std::string answer) { next_answer_ = std::move(answer); }
    void PlayWindowOpened() override {}
    void PlayWindowClosed() override {}
    void MenuShown() override {}
    void MenuHidden() override {}
    void PlayViewChanged(const game::PlayView&) override {}

  private:
    std::function<void()> on_save_;
    std::string next_answer_;
    bool record_ = false;
    std::vector<ShownBox> boxes_;
    int inputs_ = 0;
    bool won_ = false;
    bool died_ = false;
    std::vector<std::string> warnings_;
};

}  // namespace morvane::explore
