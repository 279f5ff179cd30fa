/*
 * Turns the engine's boxes into console lines and prompts built by the screen_text helpers, and
 * prints each location display in full before telling the view observer.
 */
#include "walkthrough/tty_screen.h"

#include "walkthrough/commands.h"
#include "walkthrough/screen_text.h"

namespace morvane::walkthrough {

void TtyScreen::MessageBox(const std::string& text, const std::string& title, bool warning) {
    console_.Print(MessageLine(text, title, warning));
}

bool TtyScreen::AskYesNo(const std::string& text, const std::string& title) {
    const auto answer = console_.ReadAnswer(QuestionPrompt(text, title));
    return answer && IsYes(*answer);
}

std::string TtyScreen::InputBox(const std::string& prompt, const std::string& title) {
    // ReadAnswer gives none at the end of the input, and value_or turns that into the empty answer
    // that cancels.
    return console_.ReadAnswer(InputPrompt(prompt, title)).value_or("");
}

void TtyScreen::PlayViewChanged(const game::PlayView& view) {
    console_.Print(ViewText(view));
    if (view_observer_)
        view_observer_();
}

}  // namespace morvane::walkthrough
