// The engine's Screen on Qt: real modal boxes, and the window changes handed
// on to the windows that carry them out.
#pragma once

#include "game/screen.h"

class QWidget;

namespace morvane::game::windows {

// What the engine's window calls do on screen; the game's windows as a whole
// implement it.
class ScreenWindows {
  public:
    virtual ~ScreenWindows() = default;
    // The window a box is to stand over (none before any window is shown).
    virtual QWidget* BoxParent() const = 0;
    virtual void OpenPlayWindow() = 0;
    virtual void ClosePlayWindow() = 0;
    virtual void ShowMenu() = 0;
    virtual void HideMenu() = 0;
    virtual void DrawPlayView(const PlayView& view) = 0;
};

class QtScreen : public Screen {
  public:
    explicit QtScreen(ScreenWindows& windows) : windows_(windows) {}

    void MessageBox(const std::string& text, const std::string& title, bool warning) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    // The answer is a file name: it becomes bytes as the file system spells
    // names, not as quest texts are written.
    std::string InputBox(const std::string& prompt, const std::string& title) override;
    // The offers are listed by their labels; choosing one answers its value.
    std::string InputBoxWithOffers(const std::string& prompt, const std::string& title,
                                   const std::vector<InputOffer>& offers) override;

    void PlayWindowOpened() override { windows_.OpenPlayWindow(); }
    void PlayWindowClosed() override { windows_.ClosePlayWindow(); }
    void MenuShown() override { windows_.ShowMenu(); }
    void MenuHidden() override { windows_.HideMenu(); }
    void PlayViewChanged(const PlayView& view) override { windows_.DrawPlayView(view); }

  private:
    ScreenWindows& windows_;
};

}  // namespace morvane::game::windows
