#include "shared/qt/accessible_names.h"

#include <QLabel>

namespace morvane::shared::qt {

QString CaptionName(const QString& caption) {
    QString name = caption.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

void NameAfterLabel(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    control->setAccessibleName(CaptionName(label->text()));
}

void ShowValue(QLabel* label, const QString& value) {
    label->setText(value);
    // The accessible name stays the label's name; the value goes beside it.
    label->setAccessibleDescription(value);
}

}  // namespace morvane::shared::qt
