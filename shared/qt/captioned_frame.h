// A frame whose caption sits on its top line, left, with the line broken
// around it. The controls inside a frame are placed in twips from the
// frame's top edge, and the first row starts only 240 twips (16 pixels)
// down: a caption drawn above the line, as some styles draw it, pushes the
// line into that row.
#pragma once

#include <QGroupBox>

namespace morvane::shared::qt {

// Painted here rather than by a style sheet: a style sheet on the frame
// would stop a later font change of the window from reaching the frame and
// the controls inside it. No Q_OBJECT: it stays a QGroupBox to the meta
// object system, so code that finds or checks frames by class name sees no
// difference.
class CaptionedFrame : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace morvane::shared::qt
