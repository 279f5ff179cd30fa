/*
 * Keeps a window's controls at their usual places and hands them the room beyond the usual size.
 * The constructor fixes the usual size as the window's minimum and starts watching it, Add records
 * each control's present rectangle, and every resize runs Apply from those recorded rectangles. A
 * hide stores the window's size under the settings key, and Restore reads it back.
 */
#include "game/qt/growing_layout.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace morvane::game::qt {

GrowingLayout::GrowingLayout(QWidget* window, QString settings_key)
    : QObject(window),
      window_(window),
      settings_key_(std::move(settings_key)),
      usual_(window->size()) {
    // With the usual size as the minimum, the extra room is normally never negative; the maximum
    // is lifted so that the window can grow.
    window_->setMinimumSize(usual_);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->installEventFilter(this);
}

bool GrowingLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize)
        Apply();
    if (watched == window_ && event->type() == QEvent::Hide)
        QSettings().setValue(settings_key_, window_->size());
    return QObject::eventFilter(watched, event);
}

void GrowingLayout::Add(QWidget* control, Growth growth) {
    // The rectangle taken now is the base for every later Apply, so each control must stand at its
    // usual place when it is added.
    entries_.push_back({control, control->geometry(), growth});
}

void GrowingLayout::Apply() {
    const int extra_x = std::max(0, window_->width() - usual_.width());
    const int extra_y = std::max(0, window_->height() - usual_.height());
    const auto share = [](double part, int extra) {
        // Rounds to the nearest pixel, halves away from zero: a share of 0.5 of 25 extra pixels
        // gives 13.
        return static_cast<int>(std::lround(part * extra));
    };
    for (const PlacedControl& entry : entries_) {
        const Growth& g = entry.growth;
        entry.control->setGeometry(entry.usual.x() + share(g.move_x, extra_x),
                                   entry.usual.y() + share(g.move_y, extra_y),
                                   entry.usual.width() + share(g.grow_x, extra_x),
                                   entry.usual.height() + share(g.grow_y, extra_y));
    }
}

void GrowingLayout::Restore() {
    const QSize kept = QSettings().value(settings_key_).toSize();
    // A size from a larger screen is cut down to what the screen shows.
    if (kept.isValid())
        window_->resize(kept.expandedTo(usual_).boundedTo(QSize(16384, 16384)));
}

}  // namespace morvane::game::qt
