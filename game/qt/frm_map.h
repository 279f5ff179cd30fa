// frmMap, the automap: the places visited in this game, laid out by
// Graphviz along their compass exits, the current one marked, exits to
// places not visited yet drawn as open ends. A view only; the play window
// redraws it after every command while it is shown.
//
// Its scene is what tests and screen readers read: every place is a
// rectangle whose data holds its kind, title and whether the player is
// there (the roles below); the view's accessible description says the
// same in words.
#pragma once

#include <QWidget>
#include <optional>

#include "game/automap.h"

class QGraphicsScene;
class QGraphicsView;

namespace morvane::game::qt {

class FrmMap : public QWidget {
    Q_OBJECT

  public:
    // The data of a place's rectangle in the scene.
    static constexpr int kKindRole = 0;     // "place" or "open end"
    static constexpr int kTitleRole = 1;    // the place's title, as the window shows it
    static constexpr int kCurrentRole = 2;  // true for the place the player is at

    explicit FrmMap(QWidget* parent);

    // Draws `map`, unless it is the map drawn last.
    void Draw(const Automap& map);

    QGraphicsScene* Scene() const { return scene_; }

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void Centre();

    QGraphicsView* view_;
    QGraphicsScene* scene_;
    std::optional<Automap> drawn_;
    QRectF current_;
};

}  // namespace morvane::game::qt
