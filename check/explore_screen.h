// The explorer's Screen: nobody watches. Boxes are noted (the win and death
// boxes always, every box when recording), the save box gets the empty name,
// so nothing is written and nothing is asked of the disk, and a question is
// answered No.
#pragma once

#include <string>
#include <vector>

#include "game/screen.h"
#include "game/texts.h"

namespace morvane::check {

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
    std::string InputBox(const std::string&, const std::string&) override {
        ++inputs_;
        return {};
    }
    void PlayWindowOpened() override {}
    void PlayWindowClosed() override {}
    void MenuShown() override {}
    void MenuHidden() override {}
    void PlayViewChanged(const game::PlayView&) override {}

  private:
    bool record_ = false;
    std::vector<ShownBox> boxes_;
    int inputs_ = 0;
    bool won_ = false;
    bool died_ = false;
    std::vector<std::string> warnings_;
};

}  // namespace morvane::check
