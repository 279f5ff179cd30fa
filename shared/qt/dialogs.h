// The modal boxes that all three programs show: a message box, a yes/no box
// and a text-input box. Each blocks until the user closes it.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace morvane::shared::qt {

// A message box with an OK button; a warning icon when `warning` is set.
void ShowMessageBox(QWidget* parent, const QString& text, const QString& title, bool warning);

// The button of a yes/no box that Enter presses.
enum class DefaultAnswer { kYes, kNo };

// A message box with Yes and No; true for Yes. Closing it answers No. A
// question whose Yes destroys something makes No the default answer.
bool AskYesNoBox(QWidget* parent, const QString& text, const QString& title,
                 DefaultAnswer default_answer = DefaultAnswer::kYes);

// A text-input box with no default text; the empty text when cancelled.
QString AskTextBox(QWidget* parent, const QString& prompt, const QString& title);

// The same box with a list of `offers` to choose from, the first one filled
// in (and selected, so that typing replaces it); any other text may still be
// typed. The chosen or typed text; the empty text when cancelled.
QString AskTextBoxOffering(QWidget* parent, const QString& prompt, const QString& title,
                           const QStringList& offers);

}  // namespace morvane::shared::qt
