/*
 * Turns quest bytes into a QString, then makes its line breaks plain for labels or escapes the
 * modified mark for captions.
 */
#include "game/qt/window_look.h"

#include "shared/qt/quest_text.h"

namespace morvane::game::qt {

QString ShownText(const std::string& bytes) {
    QString text = shared::qt::QuestToQString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString ShownCaption(const std::string& bytes) {
    QString caption = shared::qt::QuestToQString(bytes);
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return caption;
}

}  // namespace morvane::game::qt
