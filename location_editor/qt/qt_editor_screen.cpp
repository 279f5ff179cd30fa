#include "location_editor/qt/qt_editor_screen.h"

#include <QClipboard>
#include <QGuiApplication>

#include "shared/qt/dialogs.h"
#include "shared/qt/quest_text.h"

namespace morvane::qt {

void QtEditorScreen::ShowMessage(const std::string& text, const std::string& title, bool warning) {
    ShowMessageBox(parent_, QuestToQString(text), QuestToQString(title), warning);
}

void QtEditorScreen::PutOnClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QuestToQString(text), QClipboard::Clipboard);
}

}  // namespace morvane::qt
