// The game's Screen in a terminal: a box is a line, a question is a prompt
// answered by the next input line, and every display of a location is
// printed in full.
#pragma once

#include <functional>
#include <string>

#include "game/screen.h"
#include "walkthrough/console.h"

namespace morvane::walkthrough {

class TtyScreen : public game::Screen {
  public:
    explicit TtyScreen(Console& console) : console_(console) {}

    void MessageBox(const std::string& text, const std::string& title, bool warning) override;
    // Yes for "y" or "yes"; any other line, and the end of the input, is No.
    bool AskYesNo(const std::string& text, const std::string& title) override;
    // The next input line as typed; the end of the input cancels ("").
    std::string InputBox(const std::string& prompt, const std::string& title) override;

    // The menu and the play window show themselves by what is printed next:
    // a display of a location, or the menu that the session prints.
    void PlayWindowOpened() override {}
    void PlayWindowClosed() override {}
    void MenuShown() override {}
    void MenuHidden() override {}

    void PlayViewChanged(const game::PlayView& view) override;

    // Called after each display of a location has been printed.
    void SetViewObserver(std::function<void()> observer) { view_observer_ = std::move(observer); }

  private:
    Console& console_;
    std::function<void()> view_observer_;
};

}  // namespace morvane::walkthrough
