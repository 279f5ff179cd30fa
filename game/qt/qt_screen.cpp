#include "game/qt/qt_screen.h"

#include "game/qt/window_look.h"
#include "shared/qt/dialogs.h"
#include "shared/qt/quest_text.h"

namespace morvane::game::windows {

void QtScreen::MessageBox(const std::string& text, const std::string& title, bool warning) {
    qt::ShowMessageBox(windows_.BoxParent(), ShownText(text), ShownText(title), warning);
}

bool QtScreen::AskYesNo(const std::string& text, const std::string& title) {
    return qt::AskYesNoBox(windows_.BoxParent(), ShownText(text), ShownText(title));
}

std::string QtScreen::InputBox(const std::string& prompt, const std::string& title) {
    return qt::FileNameBytes(
        qt::AskTextBox(windows_.BoxParent(), ShownText(prompt), ShownText(title)));
}

}  // namespace morvane::game::windows
