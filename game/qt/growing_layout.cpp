#include "game/qt/growing_layout.h"

#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace morvane::game::qt {

GrowingLayout::GrowingLayout(QWidget* window) : window_(window), usual_(window->size()) {
    window_->setMinimumSize(usual_);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void GrowingLayout::Add(QWidget* control, Growth growth) {
    entries_.push_back({control, control->geometry(), growth});
}

void GrowingLayout::Apply() {
    const int extra_x = std::max(0, window_->width() - usual_.width());
    const int extra_y = std::max(0, window_->height() - usual_.height());
    const auto share = [](double part, int extra) {
        return static_cast<int>(std::lround(part * extra));
    };
    for (const Entry& entry : entries_) {
        const Growth& g = entry.growth;
        entry.control->setGeometry(entry.usual.x() + share(g.move_x, extra_x),
                                   entry.usual.y() + share(g.move_y, extra_y),
                                   entry.usual.width() + share(g.grow_x, extra_x),
                                   entry.usual.height() + share(g.grow_y, extra_y));
    }
}

void GrowingLayout::Restore(const QString& key) {
    const QSize kept = QSettings().value(key).toSize();
    // A size from a larger screen is cut down to what the screen shows.
    if (kept.isValid())
        window_->resize(kept.expandedTo(usual_).boundedTo(QSize(16384, 16384)));
}

void GrowingLayout::Remember(const QString& key) const {
    QSettings().setValue(key, window_->size());
}

}  // namespace morvane::game::qt
