#include "shared/qt/controls.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shared/qt/single_line_validator.h"
#include "shared/qt/twips.h"

namespace morvane::qt {

namespace {

template <typename Control>
Control* Place(Control* control, const char* name, TwipsRect place) {
    control->setObjectName(name);
    PlaceTwips(control, place.left, place.top, place.width, place.height);
    return control;
}

bool CaptionsFit(const QWidget* window, const QFont& font) {
    const QFontMetrics metrics(font);
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->wordWrap())
            continue;
        if (metrics.horizontalAdvance(label->text()) > label->contentsRect().width())
            return false;
    }
    return true;
}

}  // namespace

void FitLayoutFont(QWidget* window) {
    QFont font = window->font();
    font.setPointSizeF(8);
    while (font.pointSizeF() > 6 && !CaptionsFit(window, font)) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    window->setFont(font);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        TwipsRect place) {
    return Place(new QPushButton(caption, parent), name, place);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, TwipsRect place) {
    auto* label = Place(new QLabel(caption, parent), name, place);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, TwipsRect place) {
    return Place(new QGroupBox(caption, parent), name, place);
}

QLineEdit* MakeBox(QWidget* parent, const char* name, TwipsRect place) {
    auto* box = Place(new QLineEdit(parent), name, place);
    box->setValidator(new SingleLineValidator(box));
    return box;
}

}  // namespace morvane::qt
