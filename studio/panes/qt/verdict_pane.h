// The Verdict pane: the explorer's verdict on the quest as the author sees
// it, worked out in the background after each pause and dropped when the
// text changes: winnable or not, the shortest win, the soft-locks and the
// deaths, each with a button that plays its path in the Play pane (and
// brings that pane forward), and every rule of the rules file, holding or
// broken. While it works it shows how many states of the budget are done,
// with a Stop button.
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "studio/panes/verdict.h"

namespace morvane::studio::panes {

class QuestSource;

namespace qt {

class PlayPane;

// Object and accessible name "Verdict".
class VerdictPane : public QWidget {
    Q_OBJECT

  public:
    explicit VerdictPane(const QuestSource& quest, QWidget* parent = nullptr);
    ~VerdictPane() override;

    // Its path buttons play in `play` (playPath).
    void AttachPlay(PlayPane* play);

    // The states the explorer may visit before it stops (as --max-states).
    void SetMaxStates(std::size_t states);
    // The verdict on show, none while one is being worked out.
    const std::optional<Verdict>& Current() const;

  public slots:
    // Drops the verdict in progress and starts a new one.
    void questEdited();
    void questSaved();
    // Stops the run in progress: the verdict shows what was found so far.
    void stop();

  signals:
    void openLocation(int number);
    void openFileLine(QString path, int line);
    // A path button: the walkthrough lines up to the point it shows.
    void playPathRequested(QStringList lines);
    // A verdict is ready (tests wait for it).
    void verdictReady();

  public:
    // A row of the table: a path's, a rule's or a finding's (the rules' and
    // findings' are worked out off the pane's thread).
    struct LineRow;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    void Show(std::uint64_t generation, Verdict verdict, std::vector<LineRow> line_rows);
    void ShowProgress();
};

}  // namespace qt
}  // namespace morvane::studio::panes
