#include "studio/qt/location_form.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shared/quest_keys.h"

namespace morvane::studio::qt {

namespace {

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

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

std::string Cell(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().toStdString() : std::string();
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
        const QString key = QString::fromLatin1(
            shared::keys::kExitKeys[i].data(), static_cast<int>(shared::keys::kExitKeys[i].size()));
        box->setObjectName(QStringLiteral("Exit") + key);
        box->setAccessibleName(QStringLiteral("Exit %1").arg(key));
        box->setEditable(true);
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
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this] { Changed(); });
        connect(box, &QComboBox::activated, this, [this] { Changed(); });
    }
    texts_ = EntryTable(QStringLiteral("Texts"), QStringLiteral("Text"), this);
    actions_ = EntryTable(QStringLiteral("Actions"), QStringLiteral("Action"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    auto* title_row = new QFormLayout;
    title_row->addRow(QStringLiteral("&Title:"), title_);
    layout->addLayout(title_row);
    layout->addLayout(exits);
    layout->addWidget(new QLabel(QStringLiteral("Texts:"), this));
    layout->addWidget(texts_, 1);
    layout->addWidget(new QLabel(QStringLiteral("Actions:"), this));
    layout->addWidget(actions_, 1);
    connect(title_, &QLineEdit::editingFinished, this, [this] { Changed(); });
    connect(texts_, &QTableWidget::cellChanged, this, [this] { Changed(); });
    connect(actions_, &QTableWidget::cellChanged, this, [this] { Changed(); });
    setEnabled(false);
}

void LocationForm::Show(const std::optional<LocationModel>& location, const OutlineView& places) {
    if (isAncestorOf(QApplication::focusWidget()) && shown_ && location &&
        shown_->number == location->number)
        return;  // the author is typing here
    filling_ = true;
    shown_ = location;
    setEnabled(location.has_value());
    caption_->setText(location ? QStringLiteral("Location %1").arg(location->number)
                               : QStringLiteral("Put the cursor in a location."));
    title_->setText(location ? Utf8(location->title) : QString());
    QStringList offered{QStringLiteral("0")};
    for (const OutlineFileRow& file : places.files) {
        for (const OutlineLocationRow& row : file.locations)
            offered << QStringLiteral("%1  %2").arg(row.number).arg(Utf8(row.title));
    }
    if (places_->rowCount() != offered.size())
        places_->setStringList(offered);
    for (std::size_t i = 0; i < exits_.size(); ++i)
        exits_[i]->setEditText(location ? Utf8(location->exits[i]) : QString());
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, std::string>> actions;
    if (location) {
        for (const shared::CondText& text : location->texts)
            texts.emplace_back(text.Cond, text.Text);
        for (const ActionModel& action : location->actions)
            actions.emplace_back(action.condition, action.text);
    }
    FillTable(texts_, texts);
    FillTable(actions_, actions);
    filling_ = false;
}

std::optional<LocationModel> LocationForm::Edited() const {
    if (!shown_)
        return std::nullopt;
    LocationModel edited = *shown_;
    edited.title = title_->text().toStdString();
    for (std::size_t i = 0; i < exits_.size(); ++i) {
        // An offered row is "NUMBER  TITLE": the number is what the exit holds.
        const QString text = exits_[i]->currentText();
        edited.exits[i] = text.section(QStringLiteral("  "), 0, 0).toStdString();
    }
    for (int row = 0; row < texts_->rowCount() && row < static_cast<int>(edited.texts.size());
         ++row)
        edited.texts[static_cast<std::size_t>(row)] = {Cell(texts_, row, 0), Cell(texts_, row, 1)};
    for (int row = 0; row < actions_->rowCount() && row < static_cast<int>(edited.actions.size());
         ++row) {
        edited.actions[static_cast<std::size_t>(row)].condition = Cell(actions_, row, 0);
        edited.actions[static_cast<std::size_t>(row)].text = Cell(actions_, row, 1);
    }
    return edited;
}

void LocationForm::Changed() {
    if (filling_)
        return;
    const std::optional<LocationModel> edited = Edited();
    if (edited)
        emit locationEdited(*edited);
}

}  // namespace morvane::studio::qt
