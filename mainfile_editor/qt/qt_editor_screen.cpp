/*
 * Shows the editor's message, text and yes/no boxes as Qt dialogs over parent_. Every text is
 * converted from quest bytes to QString on the way in, and the answer of AskText is converted
 * back.
 */
#include "mainfile_editor/qt/qt_editor_screen.h"

#include "shared/qt/dialogs.h"
#include "shared/qt/quest_text.h"

namespace morvane::mainfile_editor::qt {

void QtMainFileEditorScreen::ShowMessage(const std::string& text, const std::string& title) {
    shared::qt::ShowMessageBox(parent_, shared::qt::QuestToQString(text),
                               shared::qt::QuestToQString(title), true);
}

std::string QtMainFileEditorScreen::AskText(const std::string& prompt, const std::string& title) {
    return shared::qt::QStringToQuest(shared::qt::AskTextBox(
        parent_, shared::qt::QuestToQString(prompt), shared::qt::QuestToQString(title)));
}

bool QtMainFileEditorScreen::AskYesNo(const std::string& question, const std::string& title) {
    // The yes/no box starts on No, so a question answered with Enter alone takes the No branch.
    return shared::qt::AskYesNoBox(parent_, shared::qt::QuestToQString(question),
                                   shared::qt::QuestToQString(title),
                                   shared::qt::DefaultAnswer::kNo);
}

}  // namespace morvane::mainfile_editor::qt
