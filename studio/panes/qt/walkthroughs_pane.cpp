/*
 * Records a game played in the Play pane as a WalkthroughRecording, lets the author tick the
 * screen lines each recorded step must show, writes the recording as a new walkthrough file on
 * Stop, and replays every walkthrough into a table with a coverage line. record() starts a fresh
 * game and sets recording_; from then on the Play pane's played and takenBack signals add or
 * remove steps, and they are ignored while recording_ is false. Choosing a step refills the
 * fragment list from that step's screen, with filling_ raised so the refill cannot rewrite the
 * step's expectations. stop() and questSaved() both end in replayAll(), which replaces runs_ whole
 * and redraws it through ShowRuns().
 */
#include "studio/panes/qt/walkthroughs_pane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "shared/atomic_file.h"
#include "shared/qt/quest_text.h"
#include "studio/panes/qt/play_pane.h"
#include "studio/panes/quest_source.h"

namespace morvane::studio::panes::qt {

namespace {

// Gives the location of the Play pane's current game, or none when no pane is attached or no game
// is running.
std::optional<std::int16_t> PlaceOf(const PlayPane* play) {
    const game::Game* game = play ? play->CurrentGame() : nullptr;
    if (!game)
        return std::nullopt;
    return game->State().CurLoc;
}

}  // namespace

// Stop starts disabled; record() and stop() swap the two buttons so that only one of them can be
// clicked at a time.
WalkthroughsPane::WalkthroughsPane(const QuestSource& quest, QWidget* parent)
    : QWidget(parent), quest_(quest) {
    setObjectName("Walkthroughs");
    setAccessibleName("Walkthroughs");
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    record_ = new QPushButton("Record", this);
    record_->setObjectName("record");
    stop_ = new QPushButton("Stop", this);
    stop_->setObjectName("stop");
    stop_->setEnabled(false);
    buttons->addWidget(record_);
    buttons->addWidget(stop_);
    buttons->addStretch();
    layout->addLayout(buttons);
    steps_ = new QListWidget(this);
    steps_->setObjectName("recordedSteps");
    steps_->setAccessibleName("Recorded commands");
    layout->addWidget(steps_, 1);
    layout->addWidget(new QLabel("Tick what the replay must see (a line may be shortened):", this));
    fragments_ = new QListWidget(this);
    fragments_->setObjectName("screenLines");
    fragments_->setAccessibleName("Screen lines to expect");
    layout->addWidget(fragments_, 1);
    note_ = new QLabel(this);
    note_->setObjectName("walkthroughNote");
    note_->setWordWrap(true);
    layout->addWidget(note_);
    rows_ = new QTableWidget(0, 2, this);
    rows_->setObjectName("walkthroughRuns");
    rows_->setAccessibleName("Walkthroughs replayed");
    rows_->setHorizontalHeaderLabels({"Walkthrough", "First failed expectation"});
    rows_->horizontalHeader()->setStretchLastSection(true);
    rows_->verticalHeader()->hide();
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(rows_, 1);
    coverage_ = new QLabel(this);
    coverage_->setObjectName("coverage");
    coverage_->setWordWrap(true);
    layout->addWidget(coverage_);

    connect(record_, &QPushButton::clicked, this, &WalkthroughsPane::record);
    connect(stop_, &QPushButton::clicked, this, &WalkthroughsPane::stop);
    connect(steps_, &QListWidget::currentRowChanged, this, &WalkthroughsPane::StepChosen);
    connect(fragments_, &QListWidget::itemChanged, this, &WalkthroughsPane::FragmentChanged);
    // A red row opens its walkthrough at the line where it stopped.
    connect(rows_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The row is checked against runs_ before it is indexed, and the line is raised to at
        // least 1, so a row whose line is 0 still opens its file at the first line.
        if (row < static_cast<int>(runs_.rows.size()))
            emit openFileLine(QString::fromStdString(runs_.rows[row].file),
                              std::max(1, runs_.rows[row].line));
    });
}

// record() does nothing until this sets play_; TakeBack and the played handler keep recorded_ and
// the steps_ list one-to-one.
void WalkthroughsPane::AttachPlay(PlayPane* play) {
    play_ = play;
    connect(play, &PlayPane::takenBack, this, &WalkthroughsPane::TakeBack);
    connect(play, &PlayPane::played, this,
            [this](QString line, QStringList answers, QString screen) {
                // Commands played outside a recording are not kept.
                if (!recording_)
                    return;
                std::vector<std::string> answer_lines;
                for (const QString& answer : answers)
                    answer_lines.push_back(shared::qt::QStringToQuest(answer));
                // The step keeps the command, answers and screen in quest encoding, with the
                // game's location after the move.
                recorded_.Add(shared::qt::QStringToQuest(line), std::move(answer_lines),
                              shared::qt::QStringToQuest(screen), PlaceOf(play_));
                // The answers show beside their command, as the file writes
                // them under it.
                for (const QString& answer : answers)
                    line += QStringLiteral(" \u2192 ") +
                            (answer.isEmpty() ? QStringLiteral("(no answer)") : answer);
                // For example "open door" with the answers "yes" and "" shows as "open door → yes
                // → (no answer)". Making the new row current fills the fragment list with its
                // screen through StepChosen.
                steps_->addItem(line);
                steps_->setCurrentRow(steps_->count() - 1);
            });
}

// With fewer than two steps only "new" is left, which is kept, so an undo past the start does
// nothing here.
void WalkthroughsPane::TakeBack() {
    // "new" stays: Record started the game.
    if (!recording_ || recorded_.Steps().size() < 2)
        return;
    // The step goes from both the recording and the list so that row i stays step i; takeItem
    // gives up the item, hence the delete.
    recorded_.Steps().pop_back();
    delete steps_->takeItem(steps_->count() - 1);
    steps_->setCurrentRow(steps_->count() - 1);
}

// Does nothing: walkthroughs are replayed only on save.
void WalkthroughsPane::questEdited() {}

void WalkthroughsPane::questSaved() {
    replayAll();
}

void WalkthroughsPane::record() {
    if (!play_)
        return;
    // The new game comes first, so the seed, screen and location given to Start are those of the
    // fresh game; with no game the location is 0.
    play_->newGame();
    recorded_.Start(play_->Seed(), shared::qt::QStringToQuest(play_->ScreenText()),
                    PlaceOf(play_).value_or(0));
    recording_ = true;
    record_->setEnabled(false);
    stop_->setEnabled(true);
    // The list restarts with a single "new" row, which matches the recording's first step.
    steps_->clear();
    steps_->addItem("new");
    steps_->setCurrentRow(0);
    note_->setText("Recording: play in the Play pane, tick what each screen must show.");
}

// recording_ is cleared before the write, so a failed write still ends the recording.
void WalkthroughsPane::stop() {
    if (!recording_)
        return;
    recording_ = false;
    record_->setEnabled(true);
    stop_->setEnabled(false);
    // The file goes into the quest folder under the name NewWalkthroughName picks there.
    const std::string name = NewWalkthroughName(quest_.QuestDir());
    const std::string path = (std::filesystem::path(quest_.QuestDir()) / name).string();
    const shared::WriteResult written = shared::WriteFileAtomically(path, recorded_.Text());
    // On failure the note shows the error, and neither walkthroughWritten nor a replay follows.
    if (!written.ok) {
        note_->setText("The walkthrough was not written: " +
                       shared::qt::QuestToQString(written.error));
        return;
    }
    note_->setText("Wrote " + QString::fromStdString(name) + ".");
    emit walkthroughWritten(QString::fromStdString(path));
    replayAll();
}

// Clearing the list and adding and checking items all emit itemChanged; filling_ makes
// FragmentChanged ignore them, or it would rebuild the step's expectations from a half-filled
// list. A row of -1, as when steps_ is cleared, leaves the list empty.
void WalkthroughsPane::StepChosen(int row) {
    filling_ = true;
    fragments_->clear();
    if (row >= 0 && row < static_cast<int>(recorded_.Steps().size())) {
        const RecordedStep& step = recorded_.Steps()[row];
        for (const std::string& line : WalkthroughRecording::ScreenLines(step.screen)) {
            auto* item = new QListWidgetItem(shared::qt::QuestToQString(line), fragments_);
            // Checkable, so the author can tick a line, and editable, so the line can be cut down
            // to a fragment.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
            // A line shows ticked only when the step expects exactly that text.
            const bool ticked =
                std::find(step.expected.begin(), step.expected.end(), line) != step.expected.end();
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
    filling_ = false;
}

// Does nothing during a refill or without a valid current step.
void WalkthroughsPane::FragmentChanged() {
    const int row = steps_->currentRow();
    if (filling_ || row < 0 || row >= static_cast<int>(recorded_.Steps().size()))
        return;
    // The ticked lines, as they stand now (the author may have cut one down
    // to the fragment that matters).
    std::vector<std::string>& expected = recorded_.Steps()[row].expected;
    // The expectations are rebuilt from every item on each change rather than patched, so order
    // follows the list; ticked lines left empty after an edit are dropped.
    expected.clear();
    for (int i = 0; i < fragments_->count(); ++i) {
        const QListWidgetItem* item = fragments_->item(i);
        const std::string text = shared::qt::QStringToQuest(item->text());
        if (item->checkState() == Qt::Checked && !text.empty())
            expected.push_back(text);
    }
}

// An unwritten recording is dropped, and the Record and Stop buttons return to their idle state.
void WalkthroughsPane::questOpened() {
    recording_ = false;
    record_->setEnabled(true);
    stop_->setEnabled(false);
    recorded_ = WalkthroughRecording();
    steps_->clear();
    fragments_->clear();
    note_->clear();
    runs_ = WalkthroughRuns();
    // With runs_ empty this clears the table; the coverage text it sets is then cleared on the
    // next line.
    ShowRuns();
    coverage_->clear();
}

// runs_ is replaced whole, so rows from an earlier replay never linger.
void WalkthroughsPane::replayAll() {
    runs_ = RunWalkthroughs(quest_.QuestDir(), quest_.MainFile());
    ShowRuns();
}

void WalkthroughsPane::ShowRuns() {
    // Setting the row count first makes the table as long as runs_; setItem then replaces each
    // row's two items.
    rows_->setRowCount(static_cast<int>(runs_.rows.size()));
    for (int i = 0; i < static_cast<int>(runs_.rows.size()); ++i) {
        const WalkthroughRow& row = runs_.rows[i];
        const QColor colour = row.passed ? QColor(200, 240, 200) : QColor(250, 200, 200);
        auto* name = new QTableWidgetItem(
            QString::fromStdString(std::filesystem::path(row.file).filename().string()));
        auto* failure =
            new QTableWidgetItem(row.passed ? QString("Passed")
                                            : QString::number(row.line) + ": " +
                                                  shared::qt::QuestToQString(row.failure));
        for (QTableWidgetItem* item : {name, failure}) {
            item->setBackground(colour);
            // Each cell also carries the pass flag under Qt::UserRole, besides its green or red
            // background.
            item->setData(Qt::UserRole, row.passed);
        }
        rows_->setItem(i, 0, name);
        rows_->setItem(i, 1, failure);
    }
    QString coverage;
    // A replay error wins over any rows, and an empty run list gets its own message.
    if (!runs_.error.empty())
        coverage = "Not replayed: " + shared::qt::QuestToQString(runs_.error);
    else if (runs_.rows.empty())
        coverage = "The quest has no walkthrough (walkthrough*.txt) yet.";
    else {
        coverage = "Covered by all walkthroughs:";
        for (const explore::CoverageTally& tally : runs_.tallies) {
            // A tally with a total of 0 counts as 100% instead of dividing by zero; 3 reached of 4
            // shows as "75.0%".
            const double share = tally.total ? 100.0 * tally.reached / tally.total : 100.0;
            coverage += QString(" %1 %2 of %3 (%4%);")
                            .arg(tally.what)
                            .arg(tally.reached)
                            .arg(tally.total)
                            .arg(share, 0, 'f', 1);
        }
        // Drops the ";" after the last tally.
        coverage.chop(1);
    }
    coverage_->setText(coverage);
}

}  // namespace morvane::studio::panes::qt
