/*
 * Draws the description through a private QTextDocument instead of QLabel's own painting, so that
 * a text taller than the panel can scroll. Relayout lays the text out for the current width and
 * font, decides whether the bar is needed and sets its range; paintEvent draws the laid-out text
 * shifted up by the bar's value. Resizes and font or style changes lay out again, and the wheel
 * and plain navigation keys drive the bar.
 */
#include "game/qt/description_label.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextOption>
#include <QWheelEvent>
#include <cmath>

namespace morvane::game::qt {

DescriptionLabel::DescriptionLabel(QWidget* parent) : QLabel(parent), bar_(new QScrollBar(this)) {
    bar_->setOrientation(Qt::Vertical);
    bar_->hide();
    // The bar is worked by mouse; the panel itself takes the keys.
    bar_->setFocusPolicy(Qt::NoFocus);
    // Any scroll, by bar, wheel or key, only changes the bar's value; the repaint then draws the
    // text at the new offset.
    connect(bar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    layout_.setDocumentMargin(0);
    // As a word-wrapped label breaks lines: at word breaks, and inside a
    // word that is longer than a line.
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setDefaultTextOption(option);
}

void DescriptionLabel::ShowText(const QString& text) {
    setText(text);
    layout_.setPlainText(text);
    Relayout();
    // After Relayout, so that the range already fits the new text; each new text starts at its
    // top.
    bar_->setValue(0);
    update();
}

QRect DescriptionLabel::TextArea(bool with_bar) const {
    // The inset a framed label gives its text: half the width of an "x".
    const int inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    QRect area = contentsRect().adjusted(inset, 0, -inset, 0);
    if (with_bar)
        area.setRight(contentsRect().right() - bar_->sizeHint().width());
    return area;
}

void DescriptionLabel::Relayout() {
    layout_.setDefaultFont(font());
    // The text is first laid out at full width; only if it is then taller than the room is it laid
    // out again, narrower, beside the bar, and the range below comes from that second, possibly
    // taller layout.
    layout_.setTextWidth(TextArea(false).width());
    const int room = TextArea(false).height();
    const bool scrolls = layout_.size().height() > room;
    if (scrolls)
        layout_.setTextWidth(TextArea(true).width());
    // For example, a text 300 pixels tall in 200 pixels of room gives the range 0 to 100: the
    // largest offset shows the last line at the bottom.
    const int overflow = static_cast<int>(std::ceil(layout_.size().height())) - room;
    bar_->setVisible(scrolls);
    bar_->setRange(0, scrolls ? overflow : 0);
    bar_->setPageStep(room);
    bar_->setSingleStep(fontMetrics().lineSpacing());
    const QRect inside = contentsRect();
    const int width = bar_->sizeHint().width();
    bar_->setGeometry(inside.right() - width + 1, inside.top(), width, inside.height());
}

void DescriptionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    if (hasFocus()) {
        // Where the scrolling keys go.
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = contentsRect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    const QRect area = TextArea(bar_->isVisible());
    painter.setClipRect(area);
    // Shifting up by the bar's value and clipping to the text area shows just the part scrolled
    // to.
    painter.translate(area.left(), area.top() - bar_->value());
    QAbstractTextDocumentLayout::PaintContext context;
    // The panel's own text colour, which it sets beside its background.
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    layout_.documentLayout()->draw(&painter, context);
}

void DescriptionLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Relayout();
}

void DescriptionLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Relayout();
}

void DescriptionLabel::wheelEvent(QWheelEvent* event) {
    // With no bar the label's own handling runs; otherwise the wheel event goes to the bar, which
    // scrolls by its own steps.
    if (!bar_->isVisible())
        return QLabel::wheelEvent(event);
    QCoreApplication::sendEvent(bar_, event);
}

void DescriptionLabel::keyPressEvent(QKeyEvent* event) {
    // Keypad digits are the compass: only the plain keys scroll.
    if (event->modifiers() & Qt::KeypadModifier)
        return QLabel::keyPressEvent(event);
    switch (event->key()) {
        case Qt::Key_Up:
            return bar_->triggerAction(QAbstractSlider::SliderSingleStepSub);
        case Qt::Key_Down:
            return bar_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        case Qt::Key_PageUp:
            return bar_->triggerAction(QAbstractSlider::SliderPageStepSub);
        case Qt::Key_PageDown:
            return bar_->triggerAction(QAbstractSlider::SliderPageStepAdd);
        case Qt::Key_Home:
            return bar_->triggerAction(QAbstractSlider::SliderToMinimum);
        case Qt::Key_End:
            return bar_->triggerAction(QAbstractSlider::SliderToMaximum);
        default:
            return QLabel::keyPressEvent(event);
    }
}

}  // namespace morvane::game::qt
