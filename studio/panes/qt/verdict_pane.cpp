#include "studio/panes/qt/verdict_pane.h"

#include <QAbstractTableModel>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "explore/explore_report.h"
#include "explore/rules.h"
#include "shared/qt/quest_text.h"
#include "studio/panes/qt/play_pane.h"
#include "studio/panes/quest_source.h"

namespace morvane::studio::panes::qt {

// A row of the table: its text, and what a double click opens (a path's
// location, or a file's line).
struct VerdictPane::LineRow {
    QString text;
    int location = -1;
    QString file;
    int line = 0;
};

namespace {

using LineRow = VerdictPane::LineRow;

// The verdict's rows, handed to the view as it draws them: a large quest
// has a finding for each of thousands of locations not reached within the
// budget, and an item of its own for each kept the window waiting.
class VerdictRowsModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void Reset(std::vector<LineRow> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    const LineRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.column() != 0 || role != Qt::DisplayRole)
            return {};
        return Row(index.row()).text;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return section == 0 ? QString("Finding") : QString();
        return QAbstractTableModel::headerData(section, orientation, role);
    }

  private:
    std::vector<LineRow> rows_;
};

// The rows of the rules and of the findings, in the verdict's order, their
// files under `dir`. Worked out on the verdict's own thread, as they can be
// thousands.
std::vector<LineRow> LineRowsOf(const Verdict& verdict, const std::string& dir) {
    std::vector<LineRow> rows;
    rows.reserve(verdict.rules.size() + verdict.findings.size());
    const auto add = [&rows, &dir](const std::string& text, const std::string& file, int line) {
        rows.push_back(
            {shared::qt::QuestToQString(text), -1, QString::fromStdString(dir + "/" + file), line});
    };
    for (const VerdictRule& rule : verdict.rules) {
        std::string text = "Rule " + rule.title + ": " + (rule.holds ? "holds" : "broken");
        if (!rule.reason.empty())
            text += "\n" + rule.reason;
        add(text, rule.file, rule.line);
    }
    for (const quest::Finding& finding : verdict.findings) {
        if (finding.code == "soft-lock" || finding.code == "broken-rule")
            continue;  // a row of its own above
        // The finding as the checker prints it, without the line's end.
        std::ostringstream printed;
        quest::PrintFindingsText({finding}, printed);
        std::string text = printed.str();
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        add(text, finding.file, finding.line);
    }
    return rows;
}

}  // namespace

struct VerdictPane::Impl {
    const QuestSource& quest;
    QLabel* headline = nullptr;
    QPushButton* stop = nullptr;
    QTableView* rows = nullptr;
    VerdictRowsModel* model = nullptr;
    QTimer* progress_timer = nullptr;
    QPointer<PlayPane> play;
    std::size_t max_states = 1000000;
    std::optional<Verdict> current;
    // The rows of more than one line (a reason below the label): only they
    // are fitted to their text, so a quest with thousands of findings
    // does not measure every row.
    std::vector<int> tall_rows;
    // The run in progress: one worker thread, stopped through its flags when
    // the text changes (`cancel`: its verdict is dropped) or the author
    // stops it (`halt` alone: its verdict shows what was found). The
    // explorer looks at `halt` at every state and counts in `progress`.
    std::thread worker;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::shared_ptr<std::atomic<bool>> halt;
    std::shared_ptr<std::atomic<std::size_t>> progress;
    std::uint64_t generation = 0;

    explicit Impl(const QuestSource& source) : quest(source) {}

    void FitTallRows() {
        for (const int row : tall_rows)
            rows->resizeRowToContents(row);
    }

    void Cancel() {
        if (cancel)
            *cancel = true;
        if (halt)
            *halt = true;
        if (worker.joinable())
            worker.join();
    }
};

namespace {

// The dock that holds `widget`, if any.
QDockWidget* DockOf(QWidget* widget) {
    for (QWidget* at = widget; at; at = at->parentWidget()) {
        if (auto* dock = qobject_cast<QDockWidget*>(at))
            return dock;
    }
    return nullptr;
}

}  // namespace

VerdictPane::VerdictPane(const QuestSource& quest, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>(quest)) {
    setObjectName("Verdict");
    setAccessibleName("Verdict");
    auto* layout = new QVBoxLayout(this);
    impl_->headline = new QLabel(this);
    impl_->headline->setObjectName("verdictHeadline");
    impl_->headline->setWordWrap(true);
    impl_->stop = new QPushButton("Stop", this);
    impl_->stop->setObjectName("stopVerdict");
    impl_->stop->setAccessibleName("Stop exploring");
    impl_->stop->setEnabled(false);
    connect(impl_->stop, &QPushButton::clicked, this, &VerdictPane::stop);
    auto* edit_rules = new QPushButton("Edit Rules", this);
    edit_rules->setObjectName("editRules");
    edit_rules->setToolTip(QString("Open the quest's rules file, %1").arg(explore::kRulesFileName));
    connect(edit_rules, &QPushButton::clicked, this, [this] {
        emit openFileLine(
            QString::fromStdString(impl_->quest.QuestDir() + "/" + explore::kRulesFileName), 1);
    });
    auto* top = new QHBoxLayout;
    top->addWidget(impl_->headline, 1);
    top->addWidget(impl_->stop);
    top->addWidget(edit_rules);
    layout->addLayout(top);
    impl_->progress_timer = new QTimer(this);
    impl_->progress_timer->setInterval(250);
    connect(impl_->progress_timer, &QTimer::timeout, this, &VerdictPane::ShowProgress);
    impl_->rows = new QTableView(this);
    impl_->model = new VerdictRowsModel(impl_->rows);
    impl_->rows->setModel(impl_->model);
    impl_->rows->setObjectName("verdictRows");
    impl_->rows->setAccessibleName("Findings");
    impl_->rows->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    impl_->rows->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    impl_->rows->verticalHeader()->hide();
    impl_->rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    impl_->rows->setWordWrap(true);
    layout->addWidget(impl_->rows, 1);
    // The reasons wrap to the column's width: a wider column, fewer lines.
    connect(impl_->rows->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { impl_->FitTallRows(); });
    // A finding's row opens its line; a path's row its location.
    connect(impl_->rows, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const LineRow& row = impl_->model->Row(index.row());
        if (row.location >= 0)
            emit openLocation(row.location);
        else if (!row.file.isEmpty())
            emit openFileLine(row.file, row.line);
    });
}

VerdictPane::~VerdictPane() {
    impl_->Cancel();
}

void VerdictPane::AttachPlay(PlayPane* play) {
    impl_->play = play;
    connect(this, &VerdictPane::playPathRequested, play, &PlayPane::playPath);
}

void VerdictPane::SetMaxStates(std::size_t states) {
    impl_->max_states = states;
}

const std::optional<Verdict>& VerdictPane::Current() const {
    return impl_->current;
}

void VerdictPane::questEdited() {
    Impl& impl = *impl_;
    impl.Cancel();
    impl.current.reset();
    impl.model->Reset({});
    impl.headline->setText("Exploring the quest...");
    impl.cancel = std::make_shared<std::atomic<bool>>(false);
    impl.halt = std::make_shared<std::atomic<bool>>(false);
    impl.progress = std::make_shared<std::atomic<std::size_t>>(0);
    VerdictJob job{
        impl.quest.QuestDir(),
        impl.quest.MainFile(),
        std::make_shared<const std::map<std::string, std::string>>(impl.quest.UnsavedTexts()),
        impl.max_states,
        impl.halt,
        impl.progress};
    impl.stop->setEnabled(true);
    impl.progress_timer->start();
    const std::uint64_t generation = ++impl.generation;
    impl.worker = std::thread([this, job, cancel = impl.cancel, generation] {
        std::optional<Verdict> verdict = JudgeQuest(job, *cancel);
        if (!verdict || cancel->load())
            return;
        std::vector<LineRow> line_rows = LineRowsOf(*verdict, job.dir);
        // Handed to the pane's thread; a pane deleted meanwhile has joined
        // this thread first, and Qt drops events posted to it.
        QMetaObject::invokeMethod(
            this,
            [this, generation, verdict = std::move(*verdict),
             line_rows = std::move(line_rows)]() mutable {
                Show(generation, std::move(verdict), std::move(line_rows));
            },
            Qt::QueuedConnection);
    });
}

void VerdictPane::questSaved() {
    questEdited();
}

void VerdictPane::stop() {
    if (impl_->halt)
        *impl_->halt = true;
    impl_->stop->setEnabled(false);
}

// "Exploring the quest... 1200 of 1000000 states", while a run works.
void VerdictPane::ShowProgress() {
    Impl& impl = *impl_;
    if (impl.current || !impl.progress)
        return;
    const std::size_t done = impl.progress->load();
    impl.headline->setText(
        QString("Exploring the quest... %1 of %2")
            .arg(done)
            .arg(QString::fromStdString(explore::Counted(impl.max_states, "state"))));
}

void VerdictPane::Show(std::uint64_t generation, Verdict verdict, std::vector<LineRow> line_rows) {
    Impl& impl = *impl_;
    if (generation != impl.generation)
        return;  // a later text is being explored
    impl.progress_timer->stop();
    impl.stop->setEnabled(false);
    impl.headline->setText(shared::qt::QuestToQString(verdict.headline));
    // The paths first, each with its Play button, then the rules and findings.
    std::vector<const VerdictPath*> paths;
    if (verdict.win)
        paths.push_back(&*verdict.win);
    for (const VerdictPath& path : verdict.soft_locks)
        paths.push_back(&path);
    for (const VerdictPath& path : verdict.deaths)
        paths.push_back(&path);
    std::vector<LineRow> rows;
    rows.reserve(paths.size() + line_rows.size());
    for (const VerdictPath* path : paths) {
        rows.push_back({shared::qt::QuestToQString(
                            path->reason.empty() ? path->label : path->label + "\n" + path->reason),
                        static_cast<int>(path->location), QString(), 0});
    }
    std::move(line_rows.begin(), line_rows.end(), std::back_inserter(rows));
    impl.tall_rows.clear();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].text.contains('\n'))
            impl.tall_rows.push_back(static_cast<int>(row));
    }
    impl.model->Reset(std::move(rows));
    for (std::size_t row = 0; row < paths.size(); ++row) {
        const VerdictPath& path = *paths[row];
        auto* play = new QPushButton("Play", impl.rows);
        play->setObjectName("playPath");
        play->setAccessibleName("Play: " + QString::fromStdString(path.label));
        QStringList lines;
        for (const std::string& line : path.lines)
            lines << shared::qt::QuestToQString(line);
        connect(play, &QPushButton::clicked, this, [this, lines] {
            emit playPathRequested(lines);
            // The game played stands in the Play pane: it comes forward.
            if (QDockWidget* dock = DockOf(impl_->play)) {
                dock->show();
                dock->raise();
            }
        });
        impl.rows->setIndexWidget(impl.model->index(static_cast<int>(row), 1), play);
    }
    impl.FitTallRows();
    impl.current = std::move(verdict);
    emit verdictReady();
}

}  // namespace morvane::studio::panes::qt
