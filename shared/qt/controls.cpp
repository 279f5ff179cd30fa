#include "shared/qt/controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "shared/qt/captioned_frame.h"
#include "shared/qt/single_line_validator.h"
#include "shared/qt/twips.h"

namespace morvane::shared::qt {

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
    auto* button = Placed(new QPushButton(caption, parent), name, place);
    // Enter presses a focused button in every window, not only in dialogs,
    // where Qt does it already.
    button->setAutoDefault(true);
    return button;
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
    // Qt's default of 32767 characters would cut a longer value read from a
    // file, and the cut value would be written back.
    box->setMaxLength(kLongestBoxText);
    return box;
}

void FixSingleBorder(QWidget* window, int width, int height) {
    // The window kind (plain window or dialog) stays; only the buttons of
    // the title bar are chosen.
    const Qt::WindowFlags kind = window->windowFlags() & Qt::WindowType_Mask;
    window->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    FixClientSizeTwips(window, width, height);
}

void GiveSingleBorder(QLabel* label) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
}

void GiveYellowPanelLook(QLabel* label) {
    // The text colour comes with the background: under a dark desktop theme
    // the theme's light text would be unreadable on light yellow.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 128));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    GiveSingleBorder(label);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace morvane::shared::qt
