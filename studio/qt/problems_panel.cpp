/*
 * The Problems list: a flat five-column tree with one row per checker finding, each row carrying
 * the finding's file as a normalised path and its line in column 0's item data, so activating a
 * row emits placeChosen without reading the shown text. Show keeps the last findings in shown_ and
 * returns early when they are equal and the rows still match them; otherwise it clears the tree
 * and adds every row in one call with painting held off.
 */
#include "studio/qt/problems_panel.h"

#include <QHeaderView>
#include <filesystem>

#include "game/quest_path.h"
#include "language/text_map.h"

namespace morvane::studio::qt {

namespace {

// Both values sit in column 0 under these roles; the lambda in the constructor reads them back
// from the activated item.
constexpr int kPathRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;

// Field by field and in order: the same findings in another order count as different and make Show
// rebuild the rows.
bool SameFindings(const std::vector<quest::Finding>& a, const std::vector<quest::Finding>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].file != b[i].file || a[i].line != b[i].line || a[i].code != b[i].code ||
            a[i].message != b[i].message || a[i].severity != b[i].severity)
            return false;
    }
    return true;
}

// File names and messages are bytes in whatever encoding EncodingOf finds in them, turned to UTF-8
// before Qt sees them.
QString Utf8(const std::string& bytes) {
    return QString::fromStdString(language::ToUtf8(bytes, language::EncodingOf(bytes)));
}

}  // namespace

ProblemsPanel::ProblemsPanel(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("ProblemsList"));
    setAccessibleName(QStringLiteral("Problems"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setColumnCount(5);
    setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Code"), QStringLiteral("File"),
                     QStringLiteral("Line"), QStringLiteral("Message")});
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        emit placeChosen(item->data(0, kPathRole).toString(), item->data(0, kLineRole).toInt());
    });
}

void ProblemsPanel::Show(const std::vector<quest::Finding>& findings, const std::string& dir) {
    // The row count is checked too, so a tree emptied from outside with clear() is filled again
    // even for unchanged findings.
    if (SameFindings(findings, shown_) && topLevelItemCount() == static_cast<int>(findings.size()))
        return;
    shown_ = findings;
    // Painting is held off over clear and add, so the list is drawn once and does not flicker.
    setUpdatesEnabled(false);
    clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(findings.size()));
    for (const quest::Finding& finding : findings) {
        auto* row = new QTreeWidgetItem(
            QStringList{QString::fromLatin1(quest::SeverityName(finding.severity)),
                        QString::fromStdString(finding.code), Utf8(finding.file),
                        QString::number(finding.line), Utf8(finding.message)});
        // The quest-relative name is joined to `dir` and lexically normalised, so "." and ".."
        // segments give one spelling of the path placeChosen sends.
        row->setData(
            0, kPathRole,
            QString::fromStdString(std::filesystem::path(game::PathInQuest(dir, finding.file))
                                       .lexically_normal()
                                       .string()));
        row->setData(0, kLineRole, finding.line);
        rows << row;
    }
    addTopLevelItems(rows);
    setUpdatesEnabled(true);
}

}  // namespace morvane::studio::qt
