// The Map pane: every place of the quest, from its exits and its "L" steps,
// laid out by the compass; the place on show in the Play pane marked. Exits
// that go one way and steps end in arrows, steps are dashed, item pages
// stand apart; the ground follows the studio's light or dark colours. A
// click opens a location; a drag from one place to a free side of another
// asks for a pair of exits between them.
#pragma once

#include <QLineF>
#include <QWidget>
#include <memory>

#include "studio/panes/map_model.h"

namespace morvane::studio::panes {

class QuestSource;

namespace qt {

class PlayPane;

// Object and accessible name "Map".
class MapPane : public QWidget {
    Q_OBJECT

  public:
    explicit MapPane(const QuestSource& quest, QWidget* parent = nullptr);

    ~MapPane() override;

    // Marks the place on show in `play` (at each gameChanged).
    void AttachPlay(PlayPane* play);

    const MapModel& Model() const;
    // The location marked as the place on show, 0 for none.
    int Marked() const;
    // The view that draws the map (for tests and benchmarks: it pans and
    // zooms).
    QWidget* View() const;
    // The size of a grid cell in the view's units at zoom 1.
    static constexpr double kCellWidth = 170, kCellHeight = 90;
    // Whether the map is drawn in dark colours (the palette's window colour
    // is dark).
    bool Dark() const;
    // The line drawn for link `link` of the model, in the scene's units,
    // from its tail to its tip (where an arrow points).
    QLineF LinkLine(std::size_t link) const;

  public slots:
    // Reads the quest again and lays the map out anew.
    void questEdited();
    void questSaved();
    // Another quest was opened: the view comes back to zoom 1, and no
    // place is marked.
    void questOpened();
    // Marks `location` as the place on show; 0 for none.
    void markCurrent(int location);

  signals:
    void openLocation(int number);
    void openFileLine(QString path, int line);
    // The author dragged from place `from` to place `to`, which has no exit
    // in the opposite direction: the studio writes exit `direction` of
    // `from` to `to` and the opposite exit of `to` back to `from`, as one
    // undo step. `direction` counts as game::Direction: 0 N, 1 NW, 2 W,
    // 3 SW, 4 S, 5 SE, 6 E, 7 NE.
    void exitPairRequested(int from, int direction, int to);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void FollowPalette();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qt
}  // namespace morvane::studio::panes
