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

namespace morvane::qt {

namespace {

// Opens a dialog modally, making it first when there is none; a dialog that
// was closed through its close control is dropped, so the next opening
// starts empty.
template <typename Dialog>
void OpenModal(std::unique_ptr<Dialog>& dialog, LocationEditor& editor, QWidget* parent) {
    if (!dialog)
        dialog = std::make_unique<Dialog>(editor, parent);
    dialog->exec();
    if (dialog->WasDiscarded())
        dialog.reset();
}

// Where each exit box stands in the compass frame, row by row, which is also
// the order the boxes are tabbed through; the "0" button takes the middle.
struct ExitPlace {
    int key_index;       // into keys::kExitKeys
    const char* spoken;  // the box's name for a screen reader
    int left;
    int top;
};
constexpr ExitPlace kExitPlaces[] = {
    {1, "North-west", 120, 240}, {0, "North", 1080, 240},       {7, "North-east", 2040, 240},
    {2, "West", 120, 840},       {6, "East", 2040, 840},        {3, "South-west", 120, 1440},
    {4, "South", 1080, 1440},    {5, "South-east", 2040, 1440},
};

}  // namespace

Form1::Form1() : screen_(this), editor_(screen_) {
    setObjectName("Form1");
    setWindowTitle("LOC Constructor");
    ResizeClientTwips(this, 6000, 2385);

    QLabel* number = MakeLabel(this, "Label1", "Loc number:", {120, 120, 975, 255});
    txtNum_ = MakeBox(this, "txtNum", {1200, 120, 735, 285});
    NameAfterLabel(number, txtNum_);
    QLabel* title = MakeLabel(this, "Label2", "Loc Title:", {2040, 120, 855, 255});
    txtTitle_ = MakeBox(this, "txtTitle", {3000, 120, 2895, 285});
    NameAfterLabel(title, txtTitle_);
    BuildCompass();
    QPushButton* add_text = MakeButton(this, "Command4", "Add Text", {0, 480, 2775, 615});
    QPushButton* add_action = MakeButton(this, "Command5", "Add Action", {0, 1200, 2775, 615});
    QPushButton* ok = MakeButton(this, "Command2", "OK", {1440, 1920, 1335, 375});
    QPushButton* quit = MakeButton(this, "Command3", "Quit", {0, 1920, 1335, 375});

    connect(add_text, &QPushButton::clicked, this, &Form1::OpenTextDialog);
    connect(add_action, &QPushButton::clicked, this, &Form1::OpenActionDialog);
    connect(ok, &QPushButton::clicked, this, &Form1::CopyBlock);
    connect(quit, &QPushButton::clicked, this, &Form1::quitRequested);
    FitLayoutFont(this);
}

Form1::~Form1() = default;

void Form1::BuildCompass() {
    QGroupBox* frame = MakeFrame(this, "Frame1", "Compass", {2880, 480, 3015, 1815});
    for (const ExitPlace& place : kExitPlaces) {
        const QString name = "txt" + QString::fromLatin1(keys::kExitKeys[place.key_index].data());
        exits_[place.key_index] =
            MakeBox(frame, name.toLatin1().constData(), {place.left, place.top, 855, 285});
        exits_[place.key_index]->setAccessibleName(place.spoken);
    }
    QPushButton* zero = MakeButton(frame, "Command1", "0", {1080, 840, 855, 255});
    zero->setAccessibleDescription("Put 0, no exit, into every exit box");
    connect(zero, &QPushButton::clicked, this, &Form1::FillZeroExits);
}

LocationBoxes Form1::ReadBoxes() const {
    LocationBoxes boxes;
    boxes.number = QStringToQuest(txtNum_->text());
    boxes.title = QStringToQuest(txtTitle_->text());
    for (std::size_t i = 0; i < exits_.size(); ++i) {
        boxes.exits[i] = QStringToQuest(exits_[i]->text());
    }
    return boxes;
}

void Form1::FillZeroExits() {
    LocationBoxes boxes = ReadBoxes();
    LocationEditor::CloseAllExits(boxes);
    for (std::size_t i = 0; i < exits_.size(); ++i) {
        exits_[i]->setText(QuestToQString(boxes.exits[i]));
    }
}

void Form1::CopyBlock() {
    editor_.CopyBlock(ReadBoxes());
}

void Form1::OpenTextDialog() {
    OpenModal(form2_, editor_, this);
}

void Form1::OpenActionDialog() {
    OpenModal(form3_, editor_, this);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the window is the same as Quit.
    event->accept();
    emit quitRequested();
}

}  // namespace morvane::qt
