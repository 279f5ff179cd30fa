// Keeps a single-line box on one line: every carriage return, line feed or
// pair of them that reaches the box (by pasting, mostly) becomes one blank.
// A line break inside a value would otherwise split the key line it is
// written to (a location block's, a main file header's), and a second line
// starting with "<" would even end the section early.
#pragma once

#include <QRegularExpression>
#include <QValidator>

namespace morvane::shared::qt {

class SingleLineValidator : public QValidator {
    Q_OBJECT

  public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;

  private:
    const QRegularExpression line_break_{"\r\n|\r|\n"};
};

}  // namespace morvane::shared::qt
