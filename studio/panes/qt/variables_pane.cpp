/*
 * Shows the variables and backpack of the Play pane's game in progress, and lets the author retype
 * a variable's value. refresh rebuilds the table and the list from scratch, with filling_ set so
 * that the itemChanged signals it causes are ignored. A valid edit writes the value into the game
 * and then goes on through playFromHere.
 */
#include "studio/panes/qt/variables_pane.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shared/numbers.h"
#include "shared/qt/quest_text.h"
#include "studio/panes/qt/play_pane.h"

namespace morvane::studio::panes::qt {

VariablesPane::VariablesPane(const QuestSource& /*quest*/, QWidget* parent) : QWidget(parent) {
    setObjectName("Variables");
    setAccessibleName("Variables");
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, 2, this);
    table_->setObjectName("variables");
    table_->setAccessibleName("Variables");
    table_->setHorizontalHeaderLabels({"Variable", "Value"});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    layout->addWidget(table_, 2);
    layout->addWidget(new QLabel("Backpack", this));
    backpack_ = new QListWidget(this);
    backpack_->setObjectName("backpack");
    backpack_->setAccessibleName("Backpack");
    layout->addWidget(backpack_, 1);
    // This also fires for the items refresh puts in; ValueEdited tells those apart by filling_.
    connect(table_, &QTableWidget::itemChanged, this, &VariablesPane::ValueEdited);
}

void VariablesPane::AttachPlay(PlayPane* play) {
    play_ = play;
    connect(play, &PlayPane::gameChanged, this, &VariablesPane::refresh);
    // Fills the pane at once, without waiting for the first gameChanged.
    refresh();
}

void VariablesPane::questEdited() {
    refresh();
}

void VariablesPane::questSaved() {
    refresh();
}

void VariablesPane::refresh() {
    filling_ = true;
    const game::Game* game = play_ ? play_->CurrentGame() : nullptr;
    // With no game in progress the table shrinks to zero rows.
    const auto& vars = game ? game->State().Vars : std::vector<game::VarEntry>();
    table_->setRowCount(static_cast<int>(vars.size()));
    for (int row = 0; row < static_cast<int>(vars.size()); ++row) {
        auto* name = new QTableWidgetItem(shared::qt::QuestToQString(vars[row].Name));
        // Only the value column stays editable.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        table_->setItem(row, 0, name);
        table_->setItem(row, 1, new QTableWidgetItem(QString::number(vars[row].Value)));
    }
    backpack_->clear();
    if (game) {
        for (const std::string& entry : game->View().inventory)
            backpack_->addItem(shared::qt::QuestToQString(entry));
    }
    filling_ = false;
}

void VariablesPane::ValueEdited(QTableWidgetItem* item) {
    // Skips the items refresh puts in and any change outside the value column.
    if (filling_ || item->column() != 1 || !play_)
        return;
    game::Game* game = play_->CurrentGame();
    const int row = item->row();
    // The game may have ended, or the row may lie past the variables it has now.
    if (!game || row >= static_cast<int>(game->State().Vars.size()))
        return;
    bool ok = false;
    const int value = item->text().trimmed().toInt(&ok);
    // For example, " 40 " trims to 40 and is kept, while "40000" parses but is out of range, so
    // refresh puts the old value back.
    if (!ok || value < -32768 || value > 32767) {
        // Not a 16-bit whole number: the value stays as it was.
        refresh();
        return;
    }
    game->State().Vars[row].Value = static_cast<std::int16_t>(value);
    // The play from here starts a saved game built from these values, so replays keep the new one;
    // its replay emits gameChanged, which refreshes this table.
    play_->playFromHere(game->State().CurLoc);
}

}  // namespace morvane::studio::panes::qt
