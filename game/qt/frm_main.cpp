#include "game/qt/frm_main.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <string>
#include <vector>

#include "game/qt/description_label.h"
#include "game/qt/frm_char.h"
#include "game/qt/frm_map.h"
#include "game/qt/frm_notes.h"
#include "game/qt/growing_layout.h"
#include "game/qt/window_look.h"
#include "shared/qt/accessible_names.h"
#include "shared/qt/controls.h"
#include "shared/qt/quest_text.h"

namespace morvane::game::qt {

namespace {

// The compass: a three-by-three square with an empty middle; the diagonal
// buttons carry no caption. A screen reader speaks the direction, and the
// numeric keypad's digits stand where the buttons do.
struct CompassButton {
    const char* name;
    const char* caption;
    const char* spoken;
    Qt::Key keypad;
    Direction direction;
    shared::qt::TwipsRect place;
};
constexpr CompassButton kCompass[] = {
    {"Command10", "", "North-west", Qt::Key_7, Direction::NW, {3840, 120, 255, 255}},
    {"Command6", "N", "North", Qt::Key_8, Direction::N, {4200, 120, 255, 255}},
    {"Command11", "", "North-east", Qt::Key_9, Direction::NE, {4560, 120, 255, 255}},
    {"Command7", "W", "West", Qt::Key_4, Direction::W, {3840, 480, 255, 255}},
    {"Command9", "E", "East", Qt::Key_6, Direction::E, {4560, 480, 255, 255}},
    {"Command13", "", "South-west", Qt::Key_1, Direction::SW, {3840, 840, 255, 255}},
    {"Command8", "S", "South", Qt::Key_2, Direction::S, {4200, 840, 255, 255}},
    {"Command12", "", "South-east", Qt::Key_3, Direction::SE, {4560, 840, 255, 255}},
};

// The control at `path` ("Frame1/List1"), one level at a time: names such
// as "Command1" repeat inside the frames.
QWidget* ControlAt(QWidget* root, const QString& path) {
    QObject* at = root;
    for (const QString& name : path.split('/'))
        at = at ? at->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    return qobject_cast<QWidget*>(at);
}

// A list that keeps its entries in the order they are added.
QListWidget* MakeList(QWidget* parent, const char* name, shared::qt::TwipsRect place) {
    auto* list = new QListWidget(parent);
    list->setSortingEnabled(false);
    shared::qt::PlaceControl(list, name, place);
    // A list that takes the focus marks its first row as current without
    // choosing it, and styles draw the current row like a chosen one: the
    // player saw an action chosen that Do It did not run. The row marked is
    // chosen as well, so that what is shown is what the buttons use.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [list](int row) {
        if (row >= 0 && !list->item(row)->isSelected())
            list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    });
    return list;
}

void Fill(QListWidget* list, const std::vector<std::string>& entries) {
    list->clear();
    for (const std::string& entry : entries)
        list->addItem(shared::qt::QuestToQString(entry));
}

// The row of the chosen entry; none when no entry is chosen.
std::optional<std::size_t> ChosenRow(const QListWidget* list) {
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    if (chosen.isEmpty())
        return std::nullopt;
    return static_cast<std::size_t>(list->row(chosen.front()));
}

}  // namespace

FrmMain::FrmMain(Game& game, QWidget* parent) : QWidget(parent), game_(game) {
    setObjectName("frmMain");
    shared::qt::FixSingleBorder(this, 6150, 3900);

    description_ = new DescriptionLabel(this);
    shared::qt::PlaceControl(description_, "Label1", {120, 120, 3615, 2055});
    shared::qt::GiveYellowPanelLook(description_);
    description_->setAccessibleName("Description");
    // Reachable by Tab, so that a long text can be scrolled by keys.
    description_->setFocusPolicy(Qt::StrongFocus);
    status_ = shared::qt::MakeLabel(this, "Label2", QString(), {4920, 120, 1215, 255});
    shared::qt::GiveSingleBorder(status_);
    status_->setAccessibleName("Status");
    BuildCompass();
    BuildCommands();
    BuildInventory();
    BuildActions();
    BuildShortcuts();
    shared::qt::FitLayoutFont(this);
    BuildGrowth();
    // The player starts by choosing an action: Enter then runs it.
    actions_->setFocus();
}

void FrmMain::BuildCompass() {
    for (const CompassButton& button : kCompass) {
        QPushButton* made = shared::qt::MakeButton(this, button.name, button.caption, button.place);
        made->setAccessibleName(button.spoken);
        const Direction direction = button.direction;
        connect(made, &QPushButton::clicked, this, [this, direction] { Go(direction); });
    }
}

void FrmMain::Go(Direction direction) {
    history_.Run([this, direction] { game_.Move(direction); });
    emit moved(direction);
}

void FrmMain::BuildShortcuts() {
    // Shortcuts, not key handlers: a box being edited takes its keys first,
    // and the lists do not swallow the digits for their type-ahead search.
    // Only the keypad's digits move (Num Lock on); its arrows stay arrows.
    for (const CompassButton& button : kCompass) {
        auto* keypad = new QShortcut(QKeySequence(Qt::KeypadModifier | button.keypad), this);
        const Direction direction = button.direction;
        connect(keypad, &QShortcut::activated, this, [this, direction] { Go(direction); });
    }
    undo_key_ = new QShortcut(QKeySequence::Undo, this);
    connect(undo_key_, &QShortcut::activated, this, [this] { emit undoRun(history_.Undo()); });
    auto* map = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    connect(map, &QShortcut::activated, this, &FrmMain::OpenMap);
}

void FrmMain::LeaveUndoKeyToOwner() {
    undo_key_->setEnabled(false);
}

void FrmMain::BuildGrowth() {
    // The left column (description, actions) takes two thirds of the extra
    // width, the backpack the rest; the description and the actions share
    // the extra height, the backpack takes it all.
    constexpr double kLeft = 2.0 / 3, kRight = 1.0 / 3, kHalf = 0.5;
    auto* growth = new GrowingLayout(this, "frmMain/size");
    const auto add = [this, growth](const char* path, Growth shares) {
        growth->Add(ControlAt(this, path), shares);
    };
    add("Label1", {0, 0, kLeft, kHalf});
    for (const char* right_column : {"Label2", "Command14", "Command5"})
        add(right_column, {kLeft, 0, 0, 0});
    for (const CompassButton& button : kCompass)
        add(button.name, {kLeft, 0, 0, 0});
    add("Frame2", {kLeft, 0, kRight, 1});
    add("Frame2/List2", {0, 0, kRight, 1});
    add("Frame2/Command2", {0, 1, kRight, 0});
    add("Frame1", {0, kHalf, kLeft, kHalf});
    add("Frame1/List1", {0, 0, kLeft, kHalf});
    add("Frame1/Command1", {kLeft, 0, 0, 0});
    add("Frame1/cmdMap", {kLeft, kHalf, 0, 0});
    for (const char* bottom_row : {"Command3", "Command4"})
        add(bottom_row, {kLeft, 1, 0, 0});
    growth->Restore();
}

void FrmMain::hideEvent(QHideEvent* event) {
    if (map_)
        map_->hide();
    QWidget::hideEvent(event);
}

void FrmMain::OpenMap() {
    if (!map_)
        map_ = new FrmMap(this);
    map_->Draw(game_.Map());
    map_->show();
    map_->raise();
}

void FrmMain::BuildCommands() {
    QPushButton* char_button =
        shared::qt::MakeButton(this, "Command14", "Char", {4920, 480, 1215, 375});
    QPushButton* about = shared::qt::MakeButton(this, "Command5", "About", {4920, 960, 1215, 255});
    QPushButton* notes = shared::qt::MakeButton(this, "Command3", "Notes", {3840, 3480, 1215, 375});
    QPushButton* quit = shared::qt::MakeButton(this, "Command4", "Quit", {5160, 3480, 975, 375});
    connect(char_button, &QPushButton::clicked, this, &FrmMain::OpenChar);
    connect(about, &QPushButton::clicked, this, [this] { game_.About(); });
    connect(notes, &QPushButton::clicked, this, &FrmMain::OpenNotes);
    connect(quit, &QPushButton::clicked, this, [this] {
        game_.Quit();
        emit quitRun();
    });
}

void FrmMain::BuildInventory() {
    QGroupBox* frame = shared::qt::MakeFrame(this, "Frame2", "Inventory", {3840, 1320, 2295, 2055});
    inventory_ = MakeList(frame, "List2", {120, 240, 2055, 1230});
    inventory_->setAccessibleName("Inventory");
    QPushButton* look = shared::qt::MakeButton(frame, "Command2", "Look", {120, 1560, 2055, 375});
    connect(look, &QPushButton::clicked, this, [this] { LookAt(ChosenRow(inventory_)); });
    // Double-clicking an item looks at it.
    connect(inventory_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        LookAt(static_cast<std::size_t>(inventory_->row(item)));
    });
}

void FrmMain::BuildActions() {
    QGroupBox* frame = shared::qt::MakeFrame(this, "Frame1", "Actions", {120, 2280, 3615, 1575});
    actions_ = MakeList(frame, "List1", {120, 240, 2295, 1230});
    actions_->setAccessibleName("Actions");
    QPushButton* do_it = shared::qt::MakeButton(frame, "Command1", "Do It", {2520, 240, 975, 375});
    connect(do_it, &QPushButton::clicked, this, [this] { Run(ChosenRow(actions_)); });
    // The map's button stands in the free corner below Do It, so that no
    // other control moves.
    QPushButton* map = shared::qt::MakeButton(frame, "cmdMap", "Map", {2520, 1095, 975, 375});
    map->setToolTip("The map of the places visited (Ctrl+M)");
    connect(map, &QPushButton::clicked, this, &FrmMain::OpenMap);
    // Double-clicking an action, or Enter on it, runs it as Do It would.
    connect(actions_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Run(static_cast<std::size_t>(actions_->row(item))); });
    actions_->installEventFilter(this);
}

void FrmMain::Draw(const PlayView& view) {
    setWindowTitle(ShownCaption(view.caption));
    description_->ShowText(ShownText(view.description));
    description_->setAccessibleDescription(description_->text());
    shared::qt::ShowValue(status_, ShownText(view.status));
    Fill(actions_, view.actions);
    Fill(inventory_, view.inventory);
    DrawCompass(view);
    if (map_ && map_->isVisible())
        map_->Draw(game_.Map());
}

void FrmMain::DrawCompass(const PlayView& view) {
    for (const CompassButton& button : kCompass) {
        auto* made = findChild<QPushButton*>(button.name, Qt::FindDirectChildrenOnly);
        const CompassExit& exit = view.compass[static_cast<int>(button.direction)];
        // Disabled rather than only greyed: a click on a closed exit did
        // nothing anyway, and the keypad's keys go through the game, which
        // reads the exit afresh, so they keep their effect exactly.
        made->setEnabled(!exit.closed);
        const QString where = exit.closed ? QString("No exit")
                              : exit.target_visited
                                  ? "To " + shared::qt::QuestToQString(exit.target_title)
                                  : QString();
        made->setToolTip(exit.target_visited ? where : QString());
        made->setAccessibleDescription(where);
    }
}

void FrmMain::Run(std::optional<std::size_t> action) {
    history_.Run([this, action] { game_.DoIt(action); });
    emit actionRun(action ? static_cast<int>(*action) : -1);
}

void FrmMain::LookAt(std::optional<std::size_t> item) {
    history_.Run([this, item] { game_.Look(item); });
    emit lookedAt(item ? static_cast<int>(*item) : -1);
}

void FrmMain::OpenChar() {
    FrmChar(game_.Char(), this).exec();
}

void FrmMain::OpenNotes() {
    FrmNotes(game_, this).exec();
}

void FrmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    // The game closes the window and brings back the menu.
    game_.Quit();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == actions_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter runs the highlighted entry, which is the chosen one.
            Run(ChosenRow(actions_));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace morvane::game::qt
