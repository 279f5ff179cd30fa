// A window whose controls stand at fixed places at its usual size, and
// share out the extra room when the player enlarges it: each control moves
// and grows by its own shares of the extra width and height. Qt's layouts
// would place the controls themselves; these keep their twips places.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class QWidget;

namespace morvane::game::qt {

// Shares of the extra width (x) and height (y), from 0 to 1.
struct Growth {
    double move_x = 0;
    double move_y = 0;
    double grow_x = 0;
    double grow_y = 0;
};

class GrowingLayout {
  public:
    // Takes the window's present size as its usual one: the smallest it may
    // get. Call it once every control stands at its place.
    explicit GrowingLayout(QWidget* window);

    // `control` follows the window's extra room by `growth` from where it
    // stands now.
    void Add(QWidget* control, Growth growth);

    // Places every control for the window's present size (its resizeEvent).
    void Apply();

    // The size kept between runs under `key` (QSettings), given back to the
    // window when it is at least the usual size; Remember stores the
    // present size.
    void Restore(const QString& key);
    void Remember(const QString& key) const;

  private:
    struct Entry {
        QWidget* control;
        QRect usual;
        Growth growth;
    };
    QWidget* window_;
    QSize usual_;
    std::vector<Entry> entries_;
};

}  // namespace morvane::game::qt
