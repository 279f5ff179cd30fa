#include "shared/qt/controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shared/qt/captioned_frame.h"
#include "shared/qt/single_line_validator.h"
#include "shared/qt/twips.h"

namespace morvane::qt {

namespace {

// The places were drawn for the 8-point face of an old desktop; the faces
// after it in the list are about as wide, so most captions fit at 8 points.
// The window's own face is the last resort.
QFont NarrowLayoutFont(const QFont& window_font) {
    QFont font = window_font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                      window_font.family()});
    font.setPointSizeF(8);
    return font;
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

template <typename Control>
Control* Placed(Control* control, const char* name, TwipsRect place) {
    PlaceControl(control, name, place);
    return control;
}

}  // namespace

void FitLayoutFont(QWidget* window) {
    constexpr qreal kSmallestPoints = 6;
    constexpr qreal kStepPoints = 0.5;
    // One size for the whole window rather than one a label: rows of
    // captions in different sizes look broken.
    QFont font = NarrowLayoutFont(window->font());
    while (font.pointSizeF() > kSmallestPoints && !CaptionsFit(window, font)) {
        font.setPointSizeF(font.pointSizeF() - kStepPoints);
    }
    window->setFont(font);
}

void PlaceControl(QWidget* control, const char* name, TwipsRect place) {
    control->setObjectName(name);
    PlaceTwips(control, place.left, place.top, place.width, place.height);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        TwipsRect place) {
    return Placed(new QPushButton(caption, parent), name, place);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, TwipsRect place,
                  Qt::Alignment alignment) {
    auto* label = Placed(new QLabel(caption, parent), name, place);
    label->setTextFormat(Qt::PlainText);
    // Only the horizontal part is the caller's: a caption stays at the top
    // of its place, level with the text of the box beside it.
    label->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    return label;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, TwipsRect place) {
    return Placed(new CaptionedFrame(caption, parent), name, place);
}

QLineEdit* MakeBox(QWidget* parent, const char* name, TwipsRect place) {
    auto* box = Placed(new QLineEdit(parent), name, place);
    box->setValidator(new SingleLineValidator(box));
    return box;
}

}  // namespace morvane::qt
