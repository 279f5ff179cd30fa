/*
 * Shows the engine's boxes through the shared Qt dialogs, each over the window that BoxParent
 * names. Quest texts are turned into shown text first, and typed answers go back as file-system
 * bytes.
 */
#include "game/qt/qt_screen.h"

#include <QFile>
#include <QStringList>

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

std::string QtScreen::InputBoxWithOffers(const std::string& prompt, const std::string& title,
                                         const std::vector<InputOffer>& offers) {
    // With nothing to offer, the plain box is asked instead.
    if (offers.empty())
        return InputBox(prompt, title);
    // Offers are file names and dates: spelt as the file system spells names.
    QStringList labels;
    for (const InputOffer& offer : offers)
        labels << QFile::decodeName(QByteArray::fromStdString(offer.label));
    const QString answer =
        qt::AskTextBoxOffering(windows_.BoxParent(), ShownText(prompt), ShownText(title), labels);
    // An answer equal to a label gives that offer's value; with two equal labels the first wins.
    // Anything typed by hand is taken as a file name.
    const qsizetype chosen = labels.indexOf(answer);
    return chosen >= 0 ? offers[chosen].value : qt::FileNameBytes(answer);
}

}  // namespace morvane::game::windows
