#include "studio/panes/qt/verdict_pane.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <sstream>
#include <thread>

#include "check/explore_report.h"
#include "check/rules.h"
#include "shared/qt/quest_text.h"
#include "studio/panes/qt/play_pane.h"
#include "studio/panes/quest_source.h"

namespace morvane::studio::panes::qt {

struct VerdictPane::Impl {
    const QuestSource& quest;
    QLabel* headline = nullptr;
    QPushButton* stop = nullptr;
    QTableWidget* rows = nullptr;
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
    edit_rules->setToolTip(QString("Open the quest's rules file, %1").arg(check::kRulesFileName));
    connect(edit_rules, &QPushButton::clicked, this, [this] {
        emit openFileLine(
            QString::fromStdString(impl_->quest.QuestDir() + "/" + check::kRulesFileName), 1);
    });
    auto* top = new QHBoxLayout;
    top->addWidget(impl_->headline, 1);
    top->addWidget(impl_->stop);
    top->addWidget(edit_rules);
    layout->addLayout(top);
    impl_->progress_timer = new QTimer(this);
    impl_->progress_timer->setInterval(250);
    connect(impl_->progress_timer, &QTimer::timeout, this, &VerdictPane::ShowProgress);
    impl_->rows = new QTableWidget(0, 2, this);
    impl_->rows->setObjectName("verdictRows");
    impl_->rows->setAccessibleName("Findings");
    impl_->rows->setHorizontalHeaderLabels({"Finding", ""});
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
    connect(impl_->rows, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const QTableWidgetItem* item = impl_->rows->item(row, 0);
        const QVariant location = item->data(Qt::UserRole);
        const QVariant file = item->data(Qt::UserRole + 1);
        if (location.isValid())
            emit openLocation(location.toInt());
        else if (file.isValid())
            emit openFileLine(file.toString(), item->data(Qt::UserRole + 2).toInt());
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
    impl.rows->setRowCount(0);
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
        // Handed to the pane's thread; a pane deleted meanwhile has joined
        // this thread first, and Qt drops events posted to it.
        QMetaObject::invokeMethod(
            this,
            [this, generation, verdict = std::move(*verdict)]() mutable {
                Show(generation, std::move(verdict));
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
            .arg(QString::fromStdString(check::Counted(impl.max_states, "state"))));
}

void VerdictPane::Show(std::uint64_t generation, Verdict verdict) {
    Impl& impl = *impl_;
    if (generation != impl.generation)
        return;  // a later text is being explored
    impl.progress_timer->stop();
    impl.stop->setEnabled(false);
    impl.headline->setText(shared::qt::QuestToQString(verdict.headline));
    impl.rows->setRowCount(0);
    impl.tall_rows.clear();
    const auto add_row = [&impl](const std::string& text) {
        const int row = impl.rows->rowCount();
        impl.rows->insertRow(row);
        impl.rows->setItem(row, 0, new QTableWidgetItem(shared::qt::QuestToQString(text)));
        if (text.find('\n') != std::string::npos)
            impl.tall_rows.push_back(row);
        return row;
    };
    const auto add_path = [this, &impl, &add_row](const VerdictPath& path) {
        const int row = add_row(path.reason.empty() ? path.label : path.label + "\n" + path.reason);
        impl.rows->item(row, 0)->setData(Qt::UserRole, static_cast<int>(path.location));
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
        impl.rows->setCellWidget(row, 1, play);
    };
    // A file's line: what a double click opens.
    const auto point_at = [&impl](int row, const std::string& file, int line) {
        QTableWidgetItem* item = impl.rows->item(row, 0);
        item->setData(Qt::UserRole + 1, QString::fromStdString(impl.quest.QuestDir() + "/" + file));
        item->setData(Qt::UserRole + 2, line);
    };
    if (verdict.win)
        add_path(*verdict.win);
    for (const VerdictPath& path : verdict.soft_locks)
        add_path(path);
    for (const VerdictPath& path : verdict.deaths)
        add_path(path);
    for (const VerdictRule& rule : verdict.rules) {
        std::string text = "Rule " + rule.title + ": " + (rule.holds ? "holds" : "broken");
        if (!rule.reason.empty())
            text += "\n" + rule.reason;
        point_at(add_row(text), rule.file, rule.line);
    }
    for (const check::Finding& finding : verdict.findings) {
        if (finding.code == "soft-lock" || finding.code == "broken-rule")
            continue;  // a row of its own above
        // The finding as the checker prints it, without the line's end.
        std::ostringstream printed;
        check::PrintFindingsText({finding}, printed);
        std::string text = printed.str();
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        point_at(add_row(text), finding.file, finding.line);
    }
    impl.FitTallRows();
    impl.current = std::move(verdict);
    emit verdictReady();
}

}  // namespace morvane::studio::panes::qt
