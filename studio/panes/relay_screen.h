// A screen that hands every call on to another one, which may change
// between calls: a game keeps one screen for its life, while the Play pane
// lets a replay answer it (the terminal's screen, reading the walkthrough)
// and the pane itself the rest of the time.
#pragma once

#include <string>
#include <vector>

#include "game/screen.h"

namespace morvane::studio::panes {

class RelayScreen : public game::Screen {
  public:
    // `target` must outlive the calls made while it is set.
    explicit RelayScreen(game::Screen& target) : target_(&target) {}
    void SetTarget(game::Screen& target) { target_ = &target; }

    void MessageBox(const std::string& text, const std::string& title, bool warning) override {
        target_->MessageBox(text, title, warning);
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        return target_->AskYesNo(text, title);
    }
    std::string InputBox(const std::string& prompt, const std::string& title) override {
        return target_->InputBox(prompt, title);
    }
    std::string InputBoxWithOffers(const std::string& prompt, const std::string& title,
                                   const std::vector<game::InputOffer>& offers) override {
        return target_->InputBoxWithOffers(prompt, title, offers);
    }
    void PlayWindowOpened() override { target_->PlayWindowOpened(); }
    void PlayWindowClosed() override { target_->PlayWindowClosed(); }
    void MenuShown() override { target_->MenuShown(); }
    void MenuHidden() override { target_->MenuHidden(); }
    void PlayViewChanged(const game::PlayView& view) override { target_->PlayViewChanged(view); }

  private:
    game::Screen* target_;
};

}  // namespace morvane::studio::panes
