// The Walkthroughs pane: records what the author plays in the Play pane and
// writes it as a walkthrough (seed, moves, and the expectations the author
// ticks from what the screen showed); replays every walkthrough of the
// quest after each save, each row green or red with its first failed
// expectation, and shows how much of the quest they cover together.
#pragma once

#include <QWidget>

#include "studio/panes/walkthrough_recording.h"
#include "studio/panes/walkthrough_runs.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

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

    bool Recording() const { return recording_; }
    const WalkthroughRecording& Recorded() const { return recorded_; }
    const WalkthroughRuns& Runs() const { return runs_; }

  public slots:
    void questEdited();
    // Replays every walkthrough of the quest.
    void questSaved();
    // A new game in the Play pane, recorded from "new" on.
    void record();
    // Writes the recording as a new walkthrough of the quest (the ticked
    // fragments as expectations) and replays every walkthrough.
    void stop();
    // Replays every walkthrough of the quest and shows the rows.
    void replayAll();
    // Another quest was opened: the last one's rows, coverage and
    // recording go (a recording is dropped unwritten).
    void questOpened();

  signals:
    void openLocation(int number);
    void openFileLine(QString path, int line);
    // stop() wrote the walkthrough `path`.
    void walkthroughWritten(QString path);

  private:
    // Undo in the Play pane: the last command recorded goes too.
    void TakeBack();
    void StepChosen(int row);
    void FragmentChanged();
    void ShowRuns();

    const QuestSource& quest_;
    PlayPane* play_ = nullptr;
    bool recording_ = false;
    bool filling_ = false;
    WalkthroughRecording recorded_;
    WalkthroughRuns runs_;
    QPushButton* record_;
    QPushButton* stop_;
    QListWidget* steps_;
    QListWidget* fragments_;
    QTableWidget* rows_;
    QLabel* coverage_;
    QLabel* note_;
};

}  // namespace qt
}  // namespace morvane::studio::panes
