/*
 * Builds the location editor's main window: number and title boxes, eight exit boxes in a compass
 * frame, and buttons wired to a LocationEditor. Each button reads the boxes afresh through
 * ReadBoxes and hands them to the editor. The text and action dialogs are made on first opening
 * and kept, so their boxes keep their text, until the author closes one through its close control.
 * Closing the window emits quitRequested, the same signal the Quit button sends.
 */
#include "location_editor/qt/form1.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shared/qt/accessible_names.h"
#include "shared/qt/controls.h"
#include "shared/qt/quest_text.h"
#include "shared/qt/twips.h"
#include "shared/quest_keys.h"

namespace morvane::location_editor::qt {

namespace {

// Opens a dialog modally, making it first when there is none; a dialog that
// was closed through its close control is dropped, so the next opening
// starts empty.
template <typename Dialog>
void OpenModal(std::unique_ptr<Dialog>& dialog, LocationEditor& editor, QWidget* parent) {
    // The dialog is made with the window's editor, so its OK stores into the same pending entries
    // that CopyBlock writes out.
    if (!dialog)
        dialog = std::make_unique<Dialog>(editor, parent);
    // exec blocks until the dialog is hidden. Only then is WasDiscarded read, so closing the
    // dialog through its close control drops it.
    dialog->exec();
    if (dialog->WasDiscarded())
        dialog.reset();
}

// Where each exit box stands in the compass frame, row by row, which is also
// the order the boxes are tabbed through; the "0" button takes the middle.
struct ExitPlace {
    // This index ties a place to its slot in both exits_ and keys::kExitKeys. The array can
    // therefore follow screen order (North-west first) while the slots follow key order
    // (North-west is 1).
    int key_index;       // into keys::kExitKeys
    const char* spoken;  // the box's name for a screen reader
    int left;
    int top;
};
// Coordinates are twips inside the frame. Every exit box is 855 by 285, and the "0" button sits at
// 1080, 840, in the middle.
constexpr ExitPlace kExitPlaces[] = {
    {1, "North-west", 120, 240}, {0, "North", 1080, 240},       {7, "North-east", 2040, 240},
    {2, "West", 120, 840},       {6, "East", 2040, 840},        {3, "South-west", 120, 1440},
    {4, "South", 1080, 1440},    {5, "South-east", 2040, 1440},
};

}  // namespace

// editor_ takes screen_ by reference, so screen_ has to be constructed first.
LocationEditorWindow::LocationEditorWindow() : screen_(this), editor_(screen_) {
    setObjectName("Form1");
    setWindowTitle("LOC Constructor");
    // All sizes are given in twips and converted by the shared helpers. FitLayoutFont runs last,
    // once every control exists.
    shared::qt::ResizeClientTwips(this, 6000, 2385);

    QLabel* number = shared::qt::MakeLabel(this, "Label1", "Loc number:", {120, 120, 975, 255});
    txtNum_ = shared::qt::MakeBox(this, "txtNum", {1200, 120, 735, 285});
    shared::qt::NameAfterLabel(number, txtNum_);
    QLabel* title = shared::qt::MakeLabel(this, "Label2", "Loc Title:", {2040, 120, 855, 255});
    txtTitle_ = shared::qt::MakeBox(this, "txtTitle", {3000, 120, 2895, 285});
    shared::qt::NameAfterLabel(title, txtTitle_);
    BuildCompass();
    QPushButton* add_text =
        shared::qt::MakeButton(this, "Command4", "Add Text", {0, 480, 2775, 615});
    QPushButton* add_action =
        shared::qt::MakeButton(this, "Command5", "Add Action", {0, 1200, 2775, 615});
    QPushButton* ok = shared::qt::MakeButton(this, "Command2", "OK", {1440, 1920, 1335, 375});
    QPushButton* quit = shared::qt::MakeButton(this, "Command3", "Quit", {0, 1920, 1335, 375});

    connect(add_text, &QPushButton::clicked, this, &LocationEditorWindow::OpenTextDialog);
    connect(add_action, &QPushButton::clicked, this, &LocationEditorWindow::OpenActionDialog);
    connect(ok, &QPushButton::clicked, this, &LocationEditorWindow::CopyBlock);
    connect(quit, &QPushButton::clicked, this, &LocationEditorWindow::quitRequested);
    shared::qt::FitLayoutFont(this);
}

LocationEditorWindow::~LocationEditorWindow() = default;

void LocationEditorWindow::BuildCompass() {
    QGroupBox* frame = shared::qt::MakeFrame(this, "Frame1", "Compass", {2880, 480, 3015, 1815});
    for (const ExitPlace& place : kExitPlaces) {
        const QString name =
            "txt" + QString::fromLatin1(shared::keys::kExitKeys[place.key_index].data());
        exits_[place.key_index] = shared::qt::MakeBox(frame, name.toLatin1().constData(),
                                                      {place.left, place.top, 855, 285});
        exits_[place.key_index]->setAccessibleName(place.spoken);
    }
    QPushButton* zero = shared::qt::MakeButton(frame, "Command1", "0", {1080, 840, 855, 255});
    zero->setAccessibleDescription("Put 0, no exit, into every exit box");
    connect(zero, &QPushButton::clicked, this, &LocationEditorWindow::FillZeroExits);
}

shared::LocationBoxes LocationEditorWindow::ReadBoxes() const {
    shared::LocationBoxes boxes;
    // Box text is converted to quest bytes here, so LocationEditor never sees a QString.
    boxes.number = shared::qt::QStringToQuest(txtNum_->text());
    boxes.title = shared::qt::QStringToQuest(txtTitle_->text());
    for (std::size_t i = 0; i < exits_.size(); ++i) {
        boxes.exits[i] = shared::qt::QStringToQuest(exits_[i]->text());
    }
    return boxes;
}

void LocationEditorWindow::FillZeroExits() {
    // The "0" rule stays inside LocationEditor::CloseAllExits. Only the exits are written back;
    // number and title are left untouched.
    shared::LocationBoxes boxes = ReadBoxes();
    LocationEditor::CloseAllExits(boxes);
    for (std::size_t i = 0; i < exits_.size(); ++i) {
        exits_[i]->setText(shared::qt::QuestToQString(boxes.exits[i]));
    }
}

void LocationEditorWindow::CopyBlock() {
    // OK reads the boxes as they stand at the moment it is pressed.
    editor_.CopyBlock(ReadBoxes());
}

void LocationEditorWindow::OpenTextDialog() {
    OpenModal(form2_, editor_, this);
}

void LocationEditorWindow::OpenActionDialog() {
    OpenModal(form3_, editor_, this);
}

void LocationEditorWindow::closeEvent(QCloseEvent* event) {
    // Closing the window is the same as Quit.
    event->accept();
    emit quitRequested();
}

}  // namespace morvane::location_editor::qt
