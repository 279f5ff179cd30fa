// The Screen port answered by the web page: every box is a <dialog> of the
// page, every window change a redraw of it. The calls that wait for the
// player suspend the engine (emscripten's Asyncify) until the page's dialog
// is answered, so the browser goes on drawing and taking input meanwhile.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/screen.h"

namespace morvane::web {

class WebScreen : public game::Screen {
  public:
    void MessageBox(const std::string& text, const std::string& title, bool warning) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title) override;
    std::string InputBoxWithOffers(const std::string& prompt, const std::string& title,
                                   const std::vector<game::InputOffer>& offers) override;
    void PlayWindowOpened() override;
    void PlayWindowClosed() override;
    void MenuShown() override;
    void MenuHidden() override;
    void PlayViewChanged(const game::PlayView& view) override;

    // The answer the next input box takes without asking: the name of a
    // saved game the player has just given the page as a file.
    void AnswerNextInput(std::string answer) { next_answer_ = std::move(answer); }

    // The main menu's labels and the character and notes windows, which the
    // engine hands out as values rather than through the port.
    static void ShowMenuTexts(const game::MenuTexts& menu);
    static void ShowChar(const game::CharTexts& labels);
    static void ShowNotes(const std::string& notes);

  private:
    std::optional<std::string> next_answer_;
};

// Quest bytes as the page shows them (UTF-8, as the windows convert them),
// and the player's typing back as quest bytes.
std::string ShownText(const std::string& bytes);
std::string QuestText(const std::string& typed);

}  // namespace morvane::web
