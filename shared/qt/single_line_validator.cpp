/*
 * On every edit, replaces each line break with one blank and keeps the cursor after the same text;
 * input is always Acceptable.
 */
#include "shared/qt/single_line_validator.h"

namespace morvane::shared::qt {

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const {
    const QString before_cursor = input.left(pos);
    input.replace(line_break_, " ");
    pos = int(QString(before_cursor).replace(line_break_, " ").size());
    return Acceptable;
}

}  // namespace morvane::shared::qt
