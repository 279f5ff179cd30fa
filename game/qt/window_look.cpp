#include "game/qt/window_look.h"

#include <QFile>
#include <QLabel>
#include <QPalette>

#include "shared/qt/quest_text.h"
#include "shared/qt/twips.h"

namespace morvane::game::windows {

void FixSingleBorder(QWidget* window, int width, int height) {
    // The window kind (plain window or dialog) stays; only the buttons of
    // the title bar are chosen.
    const Qt::WindowFlags kind = window->windowFlags() & Qt::WindowType_Mask;
    window->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    qt::FixClientSizeTwips(window, width, height);
}

void GiveSingleBorder(QLabel* label) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
}

void LookOfDescription(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 128));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    GiveSingleBorder(label);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString ShownText(const std::string& bytes) {
    QString text = qt::QuestToQString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString ShownCaption(const std::string& bytes) {
    QString caption = qt::QuestToQString(bytes);
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return caption;
}

std::string FileNameBytes(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace morvane::game::windows
