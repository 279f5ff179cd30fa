#include "studio/panes/qt/verdict_pane.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <atomic>
#include <sstream>
#include <thread>

#include "shared/qt/quest_text.h"
#include "studio/panes/qt/play_pane.h"
#include "studio/panes/quest_source.h"

namespace morvane::studio::panes::qt {

struct VerdictPane::Impl {
    const QuestSource& quest;
    QLabel* headline = nullptr;
    QTableWidget* rows = nullptr;
    std::size_t max_states = 1000000;
    std::optional<Verdict> current;
    // The run in progress: one worker thread, stopped through its flag when
    // the text changes (the explorer looks at it at every state).
    std::thread worker;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::uint64_t generation = 0;

    explicit Impl(const QuestSource& source) : quest(source) {}

    void Stop() {
        if (cancel)
            *cancel = true;
        if (worker.joinable())
            worker.join();
    }
};

VerdictPane::VerdictPane(const QuestSource& quest, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>(quest)) {
    setObjectName("Verdict");
    setAccessibleName("Verdict");
    auto* layout = new QVBoxLayout(this);
    impl_->headline = new QLabel(this);
    impl_->headline->setObjectName("verdictHeadline");
    impl_->headline->setWordWrap(true);
    layout->addWidget(impl_->headline);
    impl_->rows = new QTableWidget(0, 2, this);
    impl_->rows->setObjectName("verdictRows");
    impl_->rows->setAccessibleName("Findings");
    impl_->rows->setHorizontalHeaderLabels({"Finding", ""});
    impl_->rows->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    impl_->rows->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    impl_->rows->verticalHeader()->hide();
    impl_->rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(impl_->rows, 1);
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
    impl_->Stop();
}

void VerdictPane::AttachPlay(PlayPane* play) {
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
    impl.Stop();
    impl.current.reset();
    impl.rows->setRowCount(0);
    impl.headline->setText("Exploring the quest...");
    VerdictJob job{impl.quest.QuestDir(), impl.quest.MainFile(),
                   std::make_shared<const std::map<std::string, std::string>>(
                       impl.quest.UnsavedTexts()),
                   impl.max_states};
    impl.cancel = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t generation = ++impl.generation;
    impl.worker = std::thread([this, job, cancel = impl.cancel, generation] {
        std::optional<Verdict> verdict = JudgeQuest(job, *cancel);
        if (!verdict || cancel->load())
            return;
        // Handed to the pane's thread; a pane deleted meanwhile has joined
        // this thread first, and Qt drops events posted to it.
        QMetaObject::invokeMethod(
            this, [this, generation, verdict = std::move(*verdict)]() mutable {
                Show(generation, std::move(verdict));
            },
            Qt::QueuedConnection);
    });
}

void VerdictPane::questSaved() {
    questEdited();
}

void VerdictPane::Show(std::uint64_t generation, Verdict verdict) {
    Impl& impl = *impl_;
    if (generation != impl.generation)
        return;  // a later text is being explored
    impl.headline->setText(shared::qt::QuestToQString(verdict.headline));
    impl.rows->setRowCount(0);
    const auto add_row = [&impl](const std::string& text) {
        const int row = impl.rows->rowCount();
        impl.rows->insertRow(row);
        impl.rows->setItem(row, 0, new QTableWidgetItem(shared::qt::QuestToQString(text)));
        return row;
    };
    const auto add_path = [this, &impl, &add_row](const VerdictPath& path) {
        const int row = add_row(path.label);
        impl.rows->item(row, 0)->setData(Qt::UserRole, static_cast<int>(path.location));
        auto* play = new QPushButton("Play", impl.rows);
        play->setObjectName("playPath");
        play->setAccessibleName("Play: " + QString::fromStdString(path.label));
        QStringList lines;
        for (const std::string& line : path.lines)
            lines << shared::qt::QuestToQString(line);
        connect(play, &QPushButton::clicked, this, [this, lines] { emit playPathRequested(lines); });
        impl.rows->setCellWidget(row, 1, play);
    };
    if (verdict.win)
        add_path(*verdict.win);
    for (const VerdictPath& path : verdict.soft_locks)
        add_path(path);
    for (const VerdictPath& path : verdict.deaths)
        add_path(path);
    for (const check::Finding& finding : verdict.findings) {
        if (finding.code == "soft-lock")
            continue;  // a row with its path above
        // The finding as the checker prints it, without the line's end.
        std::ostringstream printed;
        check::PrintFindingsText({finding}, printed);
        std::string text = printed.str();
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        const int row = add_row(text);
        QTableWidgetItem* item = impl.rows->item(row, 0);
        item->setData(Qt::UserRole + 1,
                      QString::fromStdString(impl.quest.QuestDir() + "/" + finding.file));
        item->setData(Qt::UserRole + 2, finding.line);
    }
    impl.current = std::move(verdict);
    emit verdictReady();
}

}  // namespace morvane::studio::panes::qt
