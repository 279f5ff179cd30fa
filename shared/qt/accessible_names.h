// Names for screen readers. A control is named after its caption (Qt does
// that for buttons, frames and labels) or after the label that names it;
// controls that have neither get a name of their own from the window that
// makes them. Object names stay the windows' own: these are the names a
// screen reader speaks.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace morvane::shared::qt {

// A label's caption as a name: without its closing colon ("Name:" gives
// "Name").
QString CaptionName(const QString& caption);

// `label` names `control`: it becomes the label's buddy (a mnemonic in the
// caption then moves the focus there) and is named after the caption.
void NameAfterLabel(QLabel* label, QWidget* control);

// Shows `value` in a label that another label (or its accessible name)
// names: a screen reader speaks the name and then the value.
void ShowValue(QLabel* label, const QString& value);

}  // namespace morvane::shared::qt
