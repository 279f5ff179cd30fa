/*
 * Builds the main file's form and turns each change the author makes into a signal; the form never
 * edits the quest itself. There are three parts: one line edit per header key, an editable list of
 * resource files, and a two-column table of variables. Show fills all three from a header map and
 * an OutlineView, and keeps the view in shown_ so later edits can be checked against what was
 * shown. filling_ is held across that refill so the widgets' own change signals are not sent on as
 * edits. Widget rows count from 0, but the signals number variables and resource files from 1.
 */
#include "studio/qt/main_file_form.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "shared/quest_keys.h"

namespace morvane::studio::qt {

namespace {

namespace keys = shared::keys;

// The header keys in form order. Each gets one line edit, whose object name, accessible name and
// row label all come from the key itself.
const std::string_view kHeaderKeys[] = {keys::kName,      keys::kAuthor, keys::kBPSlots,
                                        keys::kVarShowed, keys::kVarPt,  keys::kMaxPt,
                                        keys::kAbout};

// The explicit length means the string_view need not end in a null byte.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

// The resource files' names in list order.
std::vector<std::string> ResourceNames(const OutlineView& quest) {
    std::vector<std::string> names;
    for (const OutlineFileRow& file : quest.files) {
        // Skipping the main file makes list row i the resource file the signals call i+1.
        if (!file.main)
            names.push_back(file.name);
    }
    return names;
}

}  // namespace

MainFileForm::MainFileForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainFileForm"));
    setAccessibleName(QStringLiteral("Main file form"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    for (const std::string_view key : kHeaderKeys) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Header") + Latin1(key));
        field->setAccessibleName(Latin1(key));
        fields->addRow(Latin1(key) + QStringLiteral(":"), field);
        header_[std::string(key)] = field;
        // The lambda copies the view `key` and the field pointer. It reacts only to
        // editingFinished (Return or losing focus), so a typed value is one signal, not one per
        // keystroke.
        connect(field, &QLineEdit::editingFinished, this, [this, key, field] {
            if (!filling_)
                emit headerEdited(Latin1(key), field->text());
        });
    }
    layout->addLayout(fields);
    layout->addWidget(new QLabel(QStringLiteral("Resource files:"), this));
    resources_ = new QListWidget(this);
    resources_->setObjectName(QStringLiteral("ResourceFiles"));
    resources_->setAccessibleName(QStringLiteral("Resource files"));
    // A row is renamed in place by double click or the platform's edit key; the Rename button
    // opens the same editor.
    resources_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    // Lets Delete on the list remove the selected resource file, through eventFilter.
    resources_->installEventFilter(this);
    layout->addWidget(resources_, 1);
    auto* resource_row = new QHBoxLayout;
    auto* add_resource = new QPushButton(QStringLiteral("New Resource F&ile..."), this);
    add_resource->setObjectName(QStringLiteral("AddResourceFile"));
    auto* rename_resource = new QPushButton(QStringLiteral("Re&name"), this);
    rename_resource->setObjectName(QStringLiteral("RenameResourceFile"));
    rename_resource->setAccessibleName(QStringLiteral("Rename the selected resource file"));
    auto* remove_resource = new QPushButton(QStringLiteral("Rem&ove"), this);
    remove_resource->setObjectName(QStringLiteral("RemoveResourceFile"));
    remove_resource->setAccessibleName(QStringLiteral("Remove the selected resource file"));
    resource_row->addWidget(add_resource);
    resource_row->addStretch(1);
    resource_row->addWidget(rename_resource);
    resource_row->addWidget(remove_resource);
    layout->addLayout(resource_row);
    connect(add_resource, &QPushButton::clicked, this, [this] { emit resourceFileAdded(); });
    connect(rename_resource, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = resources_->currentItem())
            resources_->editItem(item);
    });
    connect(remove_resource, &QPushButton::clicked, this, [this] { RemoveSelectedResource(); });
    // itemChanged also fires for the items Show adds and for their flag changes. The checks drop
    // those, rows beyond the shown list, and text equal to the shown name. For example, retyping
    // row 0 "intro" as "intro" sends nothing, while "intro" to "intro2" sends
    // resourceFileRenamed(1, "intro2").
    connect(resources_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = resources_->row(item);
        // Compared with shown_, not with the list, because the item already holds the new text.
        const std::vector<std::string> names = ResourceNames(shown_);
        if (filling_ || row < 0 || row >= static_cast<int>(names.size()) ||
            item->text().toStdString() == names[static_cast<std::size_t>(row)])
            return;
        emit resourceFileRenamed(row + 1, item->text());
    });
    layout->addWidget(new QLabel(QStringLiteral("Variables:"), this));
    // Starts with no rows; Show sets the count. Column 0 is the name, column 1 the start value.
    variables_ = new QTableWidget(0, 2, this);
    variables_->setObjectName(QStringLiteral("Variables"));
    variables_->setAccessibleName(QStringLiteral("Variables"));
    variables_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Start")});
    variables_->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the table instead of stepping through its cells.
    variables_->setTabKeyNavigation(false);
    layout->addWidget(variables_, 1);
    connect(variables_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // Only rows backed by a shown variable report; the setItem calls in Show are dropped
        // through filling_.
        if (filling_ || row >= static_cast<int>(shown_.variables.size()))
            return;
        // The item exists, because Show sets both cells of every row.
        const QString text = variables_->item(row, column)->text();
        // Column 0 is a rename and anything else is a new start value, both numbered from 1.
        if (column == 0)
            emit nameEdited(row + 1, text);
        else
            emit startEdited(row + 1, text);
    });
    auto* add_row = new QHBoxLayout;
    new_name_ = new QLineEdit(this);
    new_name_->setObjectName(QStringLiteral("NewVariableName"));
    new_name_->setAccessibleName(QStringLiteral("New variable's name"));
    new_name_->setPlaceholderText(QStringLiteral("name"));
    // The start value defaults to "0" and stays after an add (only the name is cleared), so
    // several variables added in a row share it.
    new_value_ = new QLineEdit(QStringLiteral("0"), this);
    new_value_->setObjectName(QStringLiteral("NewVariableValue"));
    new_value_->setAccessibleName(QStringLiteral("New variable's start"));
    auto* add = new QPushButton(QStringLiteral("&Add Variable"), this);
    add->setObjectName(QStringLiteral("AddVariable"));
    add_row->addWidget(new_name_, 2);
    add_row->addWidget(new_value_, 1);
    add_row->addWidget(add);
    // Under the table it acts on, on a row of its own: the dock is narrow.
    auto* remove_row = new QHBoxLayout;
    auto* remove = new QPushButton(QStringLiteral("&Remove Variable"), this);
    remove->setObjectName(QStringLiteral("RemoveVariable"));
    remove->setAccessibleName(QStringLiteral("Remove the selected variable"));
    remove_row->addStretch(1);
    remove_row->addWidget(remove);
    layout->addLayout(remove_row);
    // The remove row goes in before the add row, so Remove sits just under the table.
    layout->addLayout(add_row);
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    variables_->installEventFilter(this);
    connect(add, &QPushButton::clicked, this, [this] {
        // A blank or all-space name sends nothing. Both fields are sent trimmed, and the value is
        // passed on as text, unchecked here.
        if (new_name_->text().trimmed().isEmpty())
            return;
        emit variableAdded(new_name_->text().trimmed(), new_value_->text().trimmed());
        new_name_->clear();
    });
}

bool MainFileForm::eventFilter(QObject* watched, QEvent* event) {
    // Delete on the table or the list, not while a cell is being edited
    // (its editor takes the key then).
    if ((watched == variables_ || watched == resources_) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (watched == variables_)
            RemoveSelected();
        else
            RemoveSelectedResource();
        // Consumes the key, so the view does not handle Delete as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainFileForm::RemoveSelectedResource() {
    // currentRow is -1 with nothing current. The bound is taken from shown_, so a row outside the
    // list last shown sends nothing.
    const int row = resources_->currentRow();
    if (row < 0 || row >= static_cast<int>(ResourceNames(shown_).size()))
        return;
    emit resourceFileRemoved(row + 1);
}

void MainFileForm::RemoveSelected() {
    // Same checks as for resources: no current row, or a row past the shown variables, sends
    // nothing.
    const int row = variables_->currentRow();
    if (row < 0 || row >= static_cast<int>(shown_.variables.size()))
        return;
    emit variableRemoved(row + 1);
}

void MainFileForm::Show(const std::map<std::string, std::string>& header,
                        const OutlineView& quest) {
    // Left alone while the author types into one of its fields or cells; a
    // focused table or button takes the new rows, so that a row always
    // stands for the variable it shows.
    QWidget* focus = QApplication::focusWidget();
    // Only a line edit inside this form blocks the refill; focus elsewhere in the window does not.
    if (qobject_cast<QLineEdit*>(focus) && isAncestorOf(focus))
        return;
    // Held across every setText, clear and setItem below, so the handlers above ignore the signals
    // these raise.
    filling_ = true;
    for (auto& [key, field] : header_) {
        const auto found = header.find(key);
        // A key absent from `header` empties its field, and keys not in kHeaderKeys are not shown.
        field->setText(found != header.end() ? QString::fromStdString(found->second) : QString());
    }
    shown_ = quest;
    const std::vector<std::string> names = ResourceNames(quest);
    // The current row survives clear() by number. If the new list still has that row it is
    // selected again; if the list became shorter, nothing is selected.
    const int current = resources_->currentRow();
    resources_->clear();
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), resources_);
        // Made editable while filling_ is still set, so this flag change is not taken for a
        // rename.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    if (current >= 0 && current < resources_->count())
        resources_->setCurrentRow(current);
    // Rows are added or dropped to match the variables, and each row gets new items in place of
    // the old ones.
    variables_->setRowCount(static_cast<int>(quest.variables.size()));
    for (int row = 0; row < variables_->rowCount(); ++row) {
        const OutlineVariableRow& variable = quest.variables[static_cast<std::size_t>(row)];
        variables_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(variable.name)));
        variables_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(variable.start)));
    }
    filling_ = false;
}

}  // namespace morvane::studio::qt
