// The Map pane: every place of the quest, from its exits and its "L" steps,
// laid out by the compass; the place on show in the Play pane marked. A
// click opens a location; a drag from one place to a free side of another
// asks for a pair of exits between them.
#pragma once

#include <QWidget>

namespace morvane::studio::panes {

class QuestSource;

namespace qt {

class PlayPane;

// Object and accessible name "Map".
class MapPane : public QWidget {
    Q_OBJECT

  public:
    explicit MapPane(const QuestSource& quest, QWidget* parent = nullptr);

    // Marks the place on show in `play` (at each gameChanged).
    void AttachPlay(PlayPane* play);

  public slots:
    // Reads the quest again and lays the map out anew.
    void questEdited();
    void questSaved();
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
};

}  // namespace qt
}  // namespace morvane::studio::panes
