/*
 * Shows one location of the quest as a form and sends out each edit as a whole edited location
 * through locationEdited. Show fills the title, the eight exit boxes, the texts table and the
 * actions tree from a LocationModel and keeps a copy in shown_; Edited rebuilds a model from that
 * copy with the fields' current values. The step buttons and the Delete key change such a model
 * through AddStep, MoveStep and DeleteStep and emit it as well, leaving in select_ the row for the
 * next Show to select. While filling_ is set during a refill, the change signals the widgets raise
 * are not taken as edits.
 */
#include "studio/qt/location_form.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "shared/quest_keys.h"

namespace morvane::studio::qt {

namespace {

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Tab key navigation is off, so Tab leaves the table instead of moving between its cells; the
// vertical header shows the row numbers.
QTableWidget* EntryTable(const QString& name, const QString& second, QWidget* parent) {
    auto* table = new QTableWidget(0, 2, parent);
    table->setObjectName(name);
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels({QStringLiteral("Condition"), second});
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(true);
    table->setTabKeyNavigation(false);
    return table;
}

void FillTable(QTableWidget* table, const std::vector<std::pair<std::string, std::string>>& rows) {
    table->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(Utf8(rows[row].first)));
        table->setItem(row, 1, new QTableWidgetItem(Utf8(rows[row].second)));
    }
}

// A cell never typed into may have no item, and it then reads as an empty string.
std::string Cell(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

// The Actions tree's columns: an action's condition (a step's number on a
// step row), the action's or the step's text, and what the step does.
enum Column { kCondition = 0, kText = 1, kMeaning = 2 };

// Leaves the cells of `column` that `fixed` names unedited: a step's
// number and meaning are the form's to show, not the author's to type.
class FixedCells : public QStyledItemDelegate {
  public:
    FixedCells(std::function<bool(const QModelIndex&)> fixed, QObject* parent)
        : QStyledItemDelegate(parent), fixed_(std::move(fixed)) {}
    // Returning no editor makes that cell read-only while the rest of its row stays editable.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        return fixed_(index) ? nullptr : QStyledItemDelegate::createEditor(parent, option, index);
    }

  private:
    std::function<bool(const QModelIndex&)> fixed_;
};

QPushButton* StepButton(const QString& text, const QString& name, const QString& accessible,
                        QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    return button;
}

}  // namespace

LocationForm::LocationForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LocationForm"));
    setAccessibleName(QStringLiteral("Location form"));
    caption_ = new QLabel(QStringLiteral("Put the cursor in a location."), this);
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("LocationTitle"));
    title_->setAccessibleName(QStringLiteral("Title"));
    auto* exits = new QGridLayout;
    // The compass as the play window lays it out.
    const int cells[8][2] = {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}};
    places_ = new QStringListModel(this);
    for (int i = 0; i < 8; ++i) {
        auto* box = new QComboBox(this);
        // The key's characters are read as Latin-1 and serve as the box's name, its label and its
        // tooltip.
        const QString key = QString::fromLatin1(
            shared::keys::kExitKeys[i].data(), static_cast<int>(shared::keys::kExitKeys[i].size()));
        box->setObjectName(QStringLiteral("Exit") + key);
        box->setAccessibleName(QStringLiteral("Exit %1").arg(key));
        box->setEditable(true);
        // NoInsert keeps typed text out of the shared list, so one box's entry never appears in
        // the other boxes.
        box->setInsertPolicy(QComboBox::NoInsert);
        // One list of places for the eight boxes: a quest of 20,000
        // locations would hold eight copies of it.
        box->setModel(places_);
        box->setToolTip(key);
        auto* cell = new QHBoxLayout;
        auto* label = new QLabel(key, this);
        label->setBuddy(box);
        cell->addWidget(label);
        cell->addWidget(box, 1);
        exits->addLayout(cell, cells[i][0], cells[i][1]);
        exits_.push_back(box);
        // A typed entry ends with editingFinished and a pick from the list with activated; both
        // report the change.
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this] { Changed(); });
        connect(box, &QComboBox::activated, this, [this] { Changed(); });
    }
    texts_ = EntryTable(QStringLiteral("Texts"), QStringLiteral("Text"), this);
    actions_ = new QTreeWidget(this);
    actions_->setObjectName(QStringLiteral("Actions"));
    actions_->setAccessibleName(QStringLiteral("Actions and their steps"));
    actions_->setColumnCount(3);
    actions_->setHeaderLabels(
        {QStringLiteral("Condition"), QStringLiteral("Action / step"), QStringLiteral("Meaning")});
    actions_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    actions_->header()->setSectionResizeMode(kCondition, QHeaderView::ResizeToContents);
    actions_->header()->resizeSection(kText, 150);
    // Meaning cells are never editable, and Condition cells are editable only on action rows,
    // because a step row's Condition column holds its "S n" number.
    actions_->setItemDelegate(new FixedCells(
        [](const QModelIndex& index) {
            return index.column() == kMeaning ||
                   (index.column() == kCondition && index.parent().isValid());
        },
        actions_));
    // Lets eventFilter see the tree's key presses.
    actions_->installEventFilter(this);
    meaning_ = new QLabel(this);
    meaning_->setObjectName(QStringLiteral("StepMeaning"));
    meaning_->setAccessibleName(QStringLiteral("What the selected step does"));
    meaning_->setWordWrap(true);
    meaning_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(actions_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Only step rows carry a meaning in UserRole; an action row's empty data gives an empty
        // label.
        meaning_->setText(item ? item->data(kMeaning, Qt::UserRole).toString() : QString());
    });
    new_step_ = new QLineEdit(this);
    new_step_->setObjectName(QStringLiteral("NewStepText"));
    new_step_->setAccessibleName(QStringLiteral("New step"));
    new_step_->setPlaceholderText(QStringLiteral("step, e.g. #coins+1"));
    auto* add_step = StepButton(QStringLiteral("Add Ste&p"), QStringLiteral("AddStepButton"),
                                QStringLiteral("Add the step to the selected action"), this);
    auto* up = StepButton(QStringLiteral("Step &Up"), QStringLiteral("MoveStepUp"),
                          QStringLiteral("Move the selected step up"), this);
    auto* down = StepButton(QStringLiteral("Step &Down"), QStringLiteral("MoveStepDown"),
                            QStringLiteral("Move the selected step down"), this);
    auto* remove = StepButton(QStringLiteral("De&lete Step"), QStringLiteral("DeleteStep"),
                              QStringLiteral("Delete the selected step"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    auto* title_row = new QFormLayout;
    title_row->addRow(QStringLiteral("&Title:"), title_);
    layout->addLayout(title_row);
    layout->addLayout(exits);
    layout->addWidget(new QLabel(QStringLiteral("Texts:"), this));
    layout->addWidget(texts_, 1);
    layout->addWidget(new QLabel(QStringLiteral("Actions and their steps:"), this));
    layout->addWidget(actions_, 2);
    layout->addWidget(meaning_);
    // Under the tree they act on, in two rows: the dock is narrow.
    auto* add_row = new QHBoxLayout;
    add_row->addWidget(new_step_, 1);
    add_row->addWidget(add_step);
    auto* step_row = new QHBoxLayout;
    step_row->addStretch(1);
    step_row->addWidget(up);
    step_row->addWidget(down);
    step_row->addWidget(remove);
    layout->addLayout(add_row);
    layout->addLayout(step_row);
    connect(title_, &QLineEdit::editingFinished, this, [this] { Changed(); });
    connect(texts_, &QTableWidget::cellChanged, this, [this] { Changed(); });
    connect(actions_, &QTreeWidget::itemChanged, this, [this] { Changed(); });
    // The step is trimmed, and the box is cleared only when the step was added, so a refused step
    // stays there to be corrected.
    const auto add = [this] {
        if (!new_step_->text().trimmed().isEmpty() &&
            AddStepToSelected(new_step_->text().trimmed()))
            new_step_->clear();
    };
    connect(add_step, &QPushButton::clicked, this, add);
    connect(new_step_, &QLineEdit::returnPressed, this, add);
    connect(up, &QPushButton::clicked, this, [this] { MoveSelectedStep(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveSelectedStep(1); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteSelectedStep(); });
    // Disabled until Show is given a location.
    setEnabled(false);
}

void LocationForm::Show(const std::optional<LocationModel>& location, const OutlineView& places,
                        const std::vector<std::vector<std::string>>& meanings) {
    // The author is typing into a field or a cell here (the new step's box
    // aside: a step added from it shows at once).
    QWidget* focus = QApplication::focusWidget();
    // The refill is skipped only when the focus is a line edit inside this form, that edit is not
    // the new step's box, and the location is the one already shown. A different location, or no
    // location, always refills.
    if (qobject_cast<QLineEdit*>(focus) && focus != new_step_ && isAncestorOf(focus) && shown_ &&
        location && shown_->number == location->number)
        return;
    // A refill of the same location keeps the current tree row unless an edit has already chosen
    // one in select_; another location starts with no selection.
    if (!select_ && shown_ && location && shown_->number == location->number)
        select_ = Selected();
    // From here on, the setText, setItem and tree calls raise change signals, and Changed ignores
    // them while filling_ is true.
    filling_ = true;
    shown_ = location;
    setEnabled(location.has_value());
    caption_->setText(location ? QStringLiteral("Location %1").arg(location->number)
                               : QStringLiteral("Put the cursor in a location."));
    title_->setText(location ? Utf8(location->title) : QString());
    // Row 0 is "0", followed by one "NUMBER  TITLE" row for each location of every file, e.g. "12
    // Cellar"; Edited keeps only the part before the two spaces.
    QStringList offered{QStringLiteral("0")};
    for (const OutlineFileRow& file : places.files) {
        for (const OutlineLocationRow& row : file.locations)
            offered << QStringLiteral("%1  %2").arg(row.number).arg(Utf8(row.title));
    }
    // The shared list is set again only when its row count differs from the number of offered
    // rows.
    if (places_->rowCount() != offered.size())
        places_->setStringList(offered);
    for (std::size_t i = 0; i < exits_.size(); ++i)
        exits_[i]->setEditText(location ? Utf8(location->exits[i]) : QString());
    std::vector<std::pair<std::string, std::string>> texts;
    if (location) {
        for (const shared::CondText& text : location->texts)
            texts.emplace_back(text.Cond, text.Text);
    }
    FillTable(texts_, texts);
    FillActions(location, meanings);
    // This runs after FillActions, which cleared the tree and with it the selection.
    if (select_)
        SelectStep(select_->first, select_->second);
    // Used once: the next Show starts again from the tree's own selection.
    select_.reset();
    filling_ = false;
}

void LocationForm::FillActions(const std::optional<LocationModel>& location,
                               const std::vector<std::vector<std::string>>& meanings) {
    actions_->clear();
    if (!location)
        return;
    const Qt::ItemFlags editable = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    for (std::size_t a = 0; a < location->actions.size(); ++a) {
        const ActionModel& action = location->actions[a];
        auto* row = new QTreeWidgetItem(actions_, {Utf8(action.condition), Utf8(action.text)});
        row->setFlags(editable);
        for (std::size_t s = 0; s < action.steps.size(); ++s) {
            // meanings is indexed by action and then by step; a missing entry gives an empty
            // meaning instead of an out-of-range read.
            const std::string meaning =
                a < meanings.size() && s < meanings[a].size() ? meanings[a][s] : std::string();
            // One line in the narrow column; the whole text under the tree
            // and as the tooltip.
            QString line = Utf8(meaning);
            line.replace(QLatin1Char('\n'), QStringLiteral("; "));
            // Step rows are numbered from 1 in the Condition column, e.g. the third step shows "S
            // 3".
            auto* step = new QTreeWidgetItem(
                row, {QStringLiteral("S %1").arg(s + 1), Utf8(action.steps[s]), line});
            step->setFlags(editable);
            step->setData(kMeaning, Qt::UserRole, Utf8(meaning));
            step->setToolTip(kMeaning, Utf8(meaning));
        }
    }
    // Every action is expanded so its steps can be seen.
    actions_->expandAll();
}

// Gives the action index and step index of the current row; the step is -1 when an action row is
// current.
std::optional<std::pair<int, int>> LocationForm::Selected() const {
    QTreeWidgetItem* item = actions_->currentItem();
    if (!item)
        return std::nullopt;
    if (QTreeWidgetItem* parent = item->parent())
        return std::pair{actions_->indexOfTopLevelItem(parent), parent->indexOfChild(item)};
    return std::pair{actions_->indexOfTopLevelItem(item), -1};
}

void LocationForm::SelectStep(int action, int step) {
    QTreeWidgetItem* row = actions_->topLevelItem(action);
    // A step past the end is clamped to the last one, e.g. step 4 of an action with 3 steps
    // selects step index 2.
    if (row && step >= 0)
        row = row->child(std::min(step, row->childCount() - 1));
    if (row)
        actions_->setCurrentItem(row, kText);
}

// edit works on a model built from the fields, so text typed but not yet reported goes out
// together with the step change; nothing is emitted when edit returns false.
bool LocationForm::EditSteps(const std::function<bool(LocationModel&)>& edit,
                             std::pair<int, int> then) {
    std::optional<LocationModel> edited = Edited();
    if (!edited || !edit(*edited))
        return false;
    // Set before emitting, so a Show called back from locationEdited selects `then`.
    select_ = then;
    emit locationEdited(*edited);
    return true;
}

bool LocationForm::AddStepToSelected(const QString& step) {
    const auto selected = Selected();
    if (!selected)
        return false;
    const int action = selected->first;
    // The row to select is the action's step count before the add, e.g. index 3 for an action of 3
    // steps; when shown_ lacks the action, -1 selects the action row.
    return EditSteps(
        [&](LocationModel& location) {
            return AddStep(location, static_cast<std::size_t>(action), step.toStdString());
        },
        {action,
         shown_ && action < static_cast<int>(shown_->actions.size())
             ? static_cast<int>(shown_->actions[static_cast<std::size_t>(action)].steps.size())
             : -1});
}

bool LocationForm::MoveSelectedStep(int by) {
    const auto selected = Selected();
    // Only a step row can move; an action row gives a step of -1, and nothing happens.
    if (!selected || selected->second < 0)
        return false;
    const auto [action, step] = *selected;
    // The selection follows the step, e.g. step 2 moved by -1 selects step 1.
    return EditSteps(
        [&](LocationModel& location) {
            return MoveStep(location, static_cast<std::size_t>(action),
                            static_cast<std::size_t>(step), by);
        },
        {action, step + by});
}

bool LocationForm::DeleteSelectedStep() {
    const auto selected = Selected();
    if (!selected || selected->second < 0)
        return false;
    const auto [action, step] = *selected;
    // Afterwards the step above is selected, or index 0 when the first step was deleted.
    return EditSteps(
        [&](LocationModel& location) {
            return DeleteStep(location, static_cast<std::size_t>(action),
                              static_cast<std::size_t>(step));
        },
        {action, step > 0 ? step - 1 : 0});
}

// The filter returns DeleteSelectedStep's result, so a Delete that deletes nothing, as on an
// action row or with no selection, still reaches the tree.
bool LocationForm::eventFilter(QObject* watched, QEvent* event) {
    // Delete on a step row of the tree deletes the step (a cell being
    // edited takes the key itself).
    if (watched == actions_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier)
        return DeleteSelectedStep();
    return QWidget::eventFilter(watched, event);
}

std::optional<LocationModel> LocationForm::Edited() const {
    if (!shown_)
        return std::nullopt;
    // Starts from the shown copy, so fields the form does not show keep their values.
    LocationModel edited = *shown_;
    edited.title = title_->text().toStdString();
    for (std::size_t i = 0; i < exits_.size(); ++i) {
        // An offered row is "NUMBER  TITLE": the number is what the exit holds.
        const QString text = exits_[i]->currentText();
        // E.g. "12  Cellar" gives "12"; typed text without two spaces is kept whole.
        edited.exits[i] = text.section(QStringLiteral("  "), 0, 0).toStdString();
    }
    // Only rows that the shown location already has are read back; rows are never added or removed
    // here.
    for (int row = 0; row < texts_->rowCount() && row < static_cast<int>(edited.texts.size());
         ++row)
        edited.texts[static_cast<std::size_t>(row)] = {Cell(texts_, row, 0), Cell(texts_, row, 1)};
    for (int a = 0;
         a < actions_->topLevelItemCount() && a < static_cast<int>(edited.actions.size()); ++a) {
        const QTreeWidgetItem* row = actions_->topLevelItem(a);
        ActionModel& action = edited.actions[static_cast<std::size_t>(a)];
        action.condition = row->text(kCondition).toStdString();
        action.text = row->text(kText).toStdString();
        // Steps are read from the Text column, which leaves out the fixed number and meaning.
        for (int s = 0; s < row->childCount() && s < static_cast<int>(action.steps.size()); ++s)
            action.steps[static_cast<std::size_t>(s)] = row->child(s)->text(kText).toStdString();
    }
    return edited;
}

void LocationForm::Changed() {
    // Signals raised by Show's own refill are not edits.
    if (filling_)
        return;
    const std::optional<LocationModel> edited = Edited();
    // Edited is empty when no location is shown, and then nothing is sent.
    if (edited)
        emit locationEdited(*edited);
}

}  // namespace morvane::studio::qt
