// The Walkthroughs pane: records what the author plays in the Play pane and
// writes it as a walkthrough (seed, moves, and the expectations the author
// ticks from what the screen showed); replays every walkthrough of the
// quest after each save, each row green or red with its first failed
// expectation, and shows how much of the quest they cover together.
#pragma once

#include <QWidget>

namespace morvane::studio::panes {

class QuestSource;

namespace qt {

class PlayPane;

// Object and accessible name "Walkthroughs".
class WalkthroughsPane : public QWidget {
    Q_OBJECT

  public:
    explicit WalkthroughsPane(const QuestSource& quest, QWidget* parent = nullptr);

    // Records from `play` (its played signal).
    void AttachPlay(PlayPane* play);

  public slots:
    void questEdited();
    // Replays every walkthrough of the quest.
    void questSaved();

  signals:
    void openLocation(int number);
    void openFileLine(QString path, int line);
};

}  // namespace qt
}  // namespace morvane::studio::panes
