#include "shared/qt/captioned_frame.h"

#include <QPainter>
#include <QStyle>
#include <iterator>

namespace morvane::shared::qt {

namespace {

// How far in from the left edge the line breaks for the caption, and the
// blank kept between the line and the caption on either side, in pixels.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;

}  // namespace

void CaptionedFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect caption(kCaptionIndent + kCaptionPadding, 0,
                        metrics.size(Qt::TextShowMnemonic, title()).width(), metrics.height());

    // One plain line, through the middle of the caption's height, around
    // the frame from one side of the caption to the other.
    const int line_y = caption.height() / 2;
    const int right = width() - 1;
    const int bottom = height() - 1;
    const int gap_end = title().isEmpty() ? kCaptionIndent : caption.right() + 1 + kCaptionPadding;
    const QPoint outline[] = {{kCaptionIndent, line_y}, {0, line_y},     {0, bottom},
                              {right, bottom},          {right, line_y}, {gap_end, line_y}};
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawPolyline(outline, int(std::size(outline)));

    style()->drawItemText(&painter, caption,
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

}  // namespace morvane::shared::qt
