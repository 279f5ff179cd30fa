/*
 * Converts quest bytes to and from QString by way of UTF-8, leaving the choice of UTF-8 or code
 * page to QuestTextToUtf8 and Utf8ToQuestText. File names use QFile's file-name encoding instead.
 */
#include "shared/qt/quest_text.h"

#include <QByteArray>
#include <QFile>

#include "shared/text_encoding.h"

namespace morvane::shared::qt {

QString QuestToQString(const std::string& bytes) {
    const std::string utf8 = QuestTextToUtf8(bytes);
    // The explicit length keeps any zero bytes inside the text.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string QStringToQuest(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToQuestText(std::string(utf8.constData(), std::size_t(utf8.size())));
}

std::string FileNameBytes(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace morvane::shared::qt
