/*
 * Carries the editor's output to Qt. Each quest string is converted with QuestToQString. Messages
 * open a box over the parent widget, and clipboard text replaces the main clipboard's contents
 * rather than the selection.
 */
#include "location_editor/qt/qt_editor_screen.h"

#include <QClipboard>
#include <QGuiApplication>

#include "shared/qt/dialogs.h"
#include "shared/qt/quest_text.h"

namespace morvane::location_editor::qt {

void QtLocationEditorScreen::ShowMessage(const std::string& text, const std::string& title,
                                         bool warning) {
    shared::qt::ShowMessageBox(parent_, shared::qt::QuestToQString(text),
                               shared::qt::QuestToQString(title), warning);
}

void QtLocationEditorScreen::PutOnClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(shared::qt::QuestToQString(text), QClipboard::Clipboard);
}

}  // namespace morvane::location_editor::qt
