/*
 * Shows the quest's outline as a tree: a top-level row per file with its locations under it, and
 * last a Variables row with one child per variable. Each row carries, in its item data, the file
 * path and line it stands for. Show compares the new view with the one last shown and then does
 * nothing, rebuilds only the changed files' children, or rebuilds the whole tree, so what the
 * author opened or closed survives edits inside files. ApplyFilter runs after every fill, hiding
 * rows that do not match the filter text. A click emits placeShown and an activation emits
 * placeChosen, each with the row's path and line.
 */
#include "studio/qt/outline_panel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvane::studio::qt {

namespace {

// Stored on each item, so Choose reads its place straight from the row clicked.
constexpr int kPathRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;

// Compares a file's name, path and every location field in order. main and readable are left to
// SameFrame.
bool SameLocations(const OutlineFileRow& a, const OutlineFileRow& b) {
    if (a.name != b.name || a.path != b.path || a.locations.size() != b.locations.size())
        return false;
    for (std::size_t i = 0; i < a.locations.size(); ++i) {
        const OutlineLocationRow& x = a.locations[i];
        const OutlineLocationRow& y = b.locations[i];
        if (x.number != y.number || x.title != y.title || x.line != y.line || x.item != y.item)
            return false;
    }
    return true;
}

// Line is compared as well, so a variable that only moved still counts as changed and its row gets
// the new line.
bool SameVariables(const OutlineView& a, const OutlineView& b) {
    if (a.variables.size() != b.variables.size())
        return false;
    for (std::size_t i = 0; i < a.variables.size(); ++i) {
        if (a.variables[i].name != b.variables[i].name ||
            a.variables[i].start != b.variables[i].start ||
            a.variables[i].line != b.variables[i].line)
            return false;
    }
    return true;
}

bool SameView(const OutlineView& a, const OutlineView& b) {
    if (a.files.size() != b.files.size() || !SameVariables(a, b))
        return false;
    for (std::size_t i = 0; i < a.files.size(); ++i) {
        if (!SameLocations(a.files[i], b.files[i]))
            return false;
    }
    return true;
}

// Returns a row with no parent; the caller adds it to the tree.
QTreeWidgetItem* Row(const QString& text, const std::string& path, int line) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kPathRole, QString::fromStdString(path));
    item->setData(0, kLineRole, line);
    return item;
}

}  // namespace

OutlinePanel::OutlinePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OutlinePanel"));
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("OutlineFilter"));
    filter_->setAccessibleName(QStringLiteral("Filter the outline"));
    filter_->setPlaceholderText(QStringLiteral("Filter (number, title, name)"));
    filter_->setClearButtonEnabled(true);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("OutlineTree"));
    tree_->setAccessibleName(QStringLiteral("Outline"));
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(filter_);
    layout->addWidget(tree_);
    connect(filter_, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { Choose(item, true); });
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Choose(item, false); });
}

namespace {

// The location rows under a file's row.
QList<QTreeWidgetItem*> LocationRows(const OutlineFileRow& file) {
    QList<QTreeWidgetItem*> children;
    children.reserve(static_cast<qsizetype>(file.locations.size()));
    for (const OutlineLocationRow& location : file.locations) {
        QString text = QStringLiteral("%1  %2")
                           .arg(location.number)
                           .arg(QString::fromStdString(location.title));
        // Marks locations the view flags as items, which also lets the filter find them by
        // "[item]".
        if (location.item)
            text += QStringLiteral("  [item]");
        children << Row(text, file.path, location.line);
    }
    return children;
}

// Whether `a` and `b` list the same files, each with the same row of its
// own, and the same variables: only location rows differ.
bool SameFrame(const OutlineView& a, const OutlineView& b) {
    if (a.files.size() != b.files.size() || !SameVariables(a, b))
        return false;
    for (std::size_t i = 0; i < a.files.size(); ++i) {
        const OutlineFileRow& x = a.files[i];
        const OutlineFileRow& y = b.files[i];
        // main and readable shape a file row's caption, so a change in them forces the full
        // rebuild below.
        if (x.name != y.name || x.path != y.path || x.main != y.main || x.readable != y.readable)
            return false;
    }
    return true;
}

}  // namespace

void OutlinePanel::Show(const OutlineView& view) {
    // Passes only when nothing shown has changed, leaving the tree, its selection and its open
    // rows untouched.
    if (shown_once_ && SameView(view, shown_) && SameFrame(view, shown_))
        return;
    // An edit within one file changes that file's rows only: the other
    // files' rows (thousands on a large quest) and what the author has
    // opened or closed stay.
    if (shown_once_ && SameFrame(view, shown_) &&
        tree_->topLevelItemCount() == static_cast<int>(view.files.size()) + 1) {
        // Painting is held off while children are swapped, so the tree repaints once.
        tree_->setUpdatesEnabled(false);
        for (std::size_t i = 0; i < view.files.size(); ++i) {
            if (SameLocations(view.files[i], shown_.files[i]))
                continue;
            QTreeWidgetItem* top = tree_->topLevelItem(static_cast<int>(i));
            // takeChildren only detaches the old rows and qDeleteAll frees them. The file row
            // itself stays, open or closed as before.
            qDeleteAll(top->takeChildren());
            top->addChildren(LocationRows(view.files[i]));
        }
        shown_ = view;
        // New rows start visible, so the filter is applied again.
        ApplyFilter();
        tree_->setUpdatesEnabled(true);
        return;
    }
    shown_ = view;
    shown_once_ = true;
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    QList<QTreeWidgetItem*> tops;
    std::string main_path;
    for (const OutlineFileRow& file : view.files) {
        QString caption = QString::fromStdString(file.name);
        if (file.main)
            caption += QStringLiteral(" (main file)");
        else if (!file.readable)
            caption += QStringLiteral(" (cannot be read)");
        QTreeWidgetItem* top = Row(caption, file.path, 1);
        if (file.main)
            main_path = file.path;
        top->addChildren(LocationRows(file));
        tops << top;
    }
    // Variables live in the main file. With no main file, main_path stays empty and Choose ignores
    // these rows.
    QTreeWidgetItem* variables = Row(QStringLiteral("Variables"), main_path, 1);
    for (const OutlineVariableRow& variable : view.variables)
        variables->addChild(
            Row(QStringLiteral("%1 = %2").arg(QString::fromStdString(variable.name),
                                              QString::fromStdString(variable.start)),
                main_path, variable.line));
    tops << variables;
    tree_->addTopLevelItems(tops);
    for (QTreeWidgetItem* top : tops)
        top->setExpanded(top->childCount() < 2000);
    ApplyFilter();
    tree_->setUpdatesEnabled(true);
}

void OutlinePanel::ApplyFilter() {
    const QString wanted = filter_->text().trimmed();
    for (int t = 0; t < tree_->topLevelItemCount(); ++t) {
        QTreeWidgetItem* top = tree_->topLevelItem(t);
        // A top row stays visible when its caption matches or any child does. Non-matching
        // children are hidden, so the filter "12" shows location "12  Gate" under its file's row.
        bool any = wanted.isEmpty() || top->text(0).contains(wanted, Qt::CaseInsensitive);
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem* child = top->child(c);
            const bool match =
                wanted.isEmpty() || child->text(0).contains(wanted, Qt::CaseInsensitive);
            child->setHidden(!match);
            any = any || match;
        }
        top->setHidden(!any);
        // Sections holding a match are opened; clearing the filter later does not close them.
        if (!wanted.isEmpty() && any)
            top->setExpanded(true);
    }
}

void OutlinePanel::ClearFilter() {
    filter_->clear();
}

void OutlinePanel::Choose(QTreeWidgetItem* item, bool open) {
    if (!item)
        return;
    const QString path = item->data(0, kPathRole).toString();
    // Rows with no path, such as Variables when there is no main file, send nothing.
    if (path.isEmpty())
        return;
    // Activation (double click or Enter) asks to open the place; a single click only asks to show
    // it.
    if (open)
        emit placeChosen(path, item->data(0, kLineRole).toInt());
    else
        emit placeShown(path, item->data(0, kLineRole).toInt());
}

}  // namespace morvane::studio::qt
