// A window whose controls stand at fixed places at its usual size, and
// share out the extra room when the player enlarges it: each control moves
// and grows by its own shares of the extra width and height. Qt's layouts
// would place the controls themselves; these keep their twips places.
#pragma once

#include <QObject>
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

// Watches its window: every resize places the controls, every hide keeps
// the size under its settings key.
class GrowingLayout : public QObject {
  public:
    // Takes the window's present size as its usual one: the smallest it may
    // get. Call it once every control stands at its place. The window owns
    // it; its size is kept under `settings_key` (QSettings).
    GrowingLayout(QWidget* window, QString settings_key);

    // `control` follows the window's extra room by `growth` from where it
    // stands now.
    void Add(QWidget* control, Growth growth);

    // Gives the window the size kept between runs, once every control is
    // added; a kept size below the usual one grows to it.
    void Restore();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Places every control for the window's present size.
    void Apply();

    struct PlacedControl {
        QWidget* control;
        QRect usual;
        Growth growth;
    };
    QWidget* window_;
    QString settings_key_;
    QSize usual_;
    std::vector<PlacedControl> entries_;
};

}  // namespace morvane::game::qt
