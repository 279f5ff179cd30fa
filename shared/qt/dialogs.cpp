/*
 * Builds each modal box on the stack, gives it a fixed object name so that it can be found by that
 * name, and runs it with exec(), which blocks until the user closes it. The button that closed it
 * becomes the caller's answer. The message box and the yes/no box show their text as plain text.
 * Both text-input boxes are named "InputBox" and answer the empty text when the dialog is not
 * accepted.
 */
#include "shared/qt/dialogs.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace morvane::shared::qt {

void ShowMessageBox(QWidget* parent, const QString& text, const QString& title, bool warning) {
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok, parent);
    box.setObjectName("MessageBox");
    // Quest texts are shown as written: a "<b>" in a message is no markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool AskYesNoBox(QWidget* parent, const QString& text, const QString& title,
                 DefaultAnswer default_answer) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName("YesNoBox");
    box.setTextFormat(Qt::PlainText);
    // Enter presses No only for kNo; any other answer makes Yes the default.
    box.setDefaultButton(default_answer == DefaultAnswer::kNo ? QMessageBox::No : QMessageBox::Yes);
    // Escape presses No, so a box closed without choosing answers false, whichever button is the
    // default.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString AskTextBox(QWidget* parent, const QString& prompt, const QString& title) {
    QInputDialog box(parent);
    box.setObjectName("InputBox");
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    // Clears the text so the box always opens empty.
    box.setTextValue(QString());
    if (box.exec() != QDialog::Accepted)
        return QString();
    return box.textValue();
}

QString AskTextBoxOffering(QWidget* parent, const QString& prompt, const QString& title,
                           const QStringList& offers) {
    QInputDialog box(parent);
    box.setObjectName("InputBox");
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setComboBoxItems(offers);
    box.setComboBoxEditable(true);
    // With no offers, no text is filled in and the combo box starts empty.
    if (!offers.isEmpty())
        box.setTextValue(offers.front());
    // The box's own combo box: typing starts over the filled-in choice.
    if (auto* combo = box.findChild<QComboBox*>()) {
        // The prompt also serves as the combo box's accessible name, so assistive tools read the
        // same words the label shows.
        combo->setAccessibleName(prompt);
        if (QLineEdit* edit = combo->lineEdit())
            edit->selectAll();
    }
    if (box.exec() != QDialog::Accepted)
        return QString();
    // The combo box's current text, whether it is an offer picked from the list or text typed over
    // it.
    return box.textValue();
}

}  // namespace morvane::shared::qt
