#include "mainfile_editor/qt/qt_editor_screen.h"

#include "shared/qt/dialogs.h"
#include "shared/qt/quest_text.h"

namespace morvane::mainfile_editor {

void QtEditorScreen::ShowMessage(const std::string& text, const std::string& title) {
    qt::ShowMessageBox(parent_, qt::QuestToQString(text), qt::QuestToQString(title), true);
}

std::string QtEditorScreen::AskText(const std::string& prompt, const std::string& title) {
    return qt::QStringToQuest(
        qt::AskTextBox(parent_, qt::QuestToQString(prompt), qt::QuestToQString(title)));
}

}  // namespace morvane::mainfile_editor
