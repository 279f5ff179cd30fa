/*
 * Builds the editor window's widgets at fixed twip places, links each button to a MainFileEditor
 * handler and shows the header values the handler returns. The constructor's order matters: the
 * controls are made before the tab order and the connections, which use the pointers they set, and
 * the first ShowHeader comes after the boxes exist. shown_header_ keeps the bytes last shown, so
 * that TypedHeader can hand back an untouched box unchanged.
 */
#include "mainfile_editor/qt/form1.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "shared/qt/accessible_names.h"
#include "shared/qt/controls.h"
#include "shared/qt/quest_text.h"
#include "shared/qt/twips.h"

namespace morvane::mainfile_editor::qt {

namespace {

using shared::qt::TwipsRect;

// The Header frame's labels and boxes, in the order of kHeaderFields.
struct HeaderLayout {
    const char* label;
    const char* caption;
    TwipsRect label_place;
    TwipsRect box_place;
};
// Row i must describe the box of kHeaderFields[i], since BuildHeaderFrame walks both arrays by the
// same index.
constexpr std::array<HeaderLayout, kHeaderFields.size()> kHeaderLayout = {{
    {"Label2", "Name:", {120, 240, 495, 255}, {720, 240, 1935, 285}},
    {"Label3", "Author:", {2760, 240, 615, 255}, {3360, 240, 2055, 285}},
    {"Label4", "BpSlots:", {120, 600, 615, 255}, {840, 600, 615, 285}},
    {"Label5", "VarShowed:", {1560, 600, 975, 255}, {2640, 600, 855, 285}},
    {"Label6", "VarPt:", {3600, 600, 495, 255}, {4200, 600, 1215, 285}},
    {"Label7", "MaxPt:", {120, 960, 495, 255}, {720, 960, 615, 285}},
    {"Label8", "About:", {1440, 960, 495, 255}, {2040, 960, 3495, 285}},
}};

}  // namespace

MainFileEditorWindow::MainFileEditorWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Morvane:Main File Editor"));
    // A fixed single border: no resizing and no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    shared::qt::FixClientSizeTwips(this, 5685, 3660);
    BuildTopControls();
    BuildHeaderFrame();
    SetTabOrder();
    ConnectButtons();
    shared::qt::FitLayoutFont(this);
    // FormLoad's empty values fill the boxes and also set shown_header_, which TypedHeader later
    // compares against.
    ShowHeader(logic_.FormLoad());
    text1_->setFocus();
}

void MainFileEditorWindow::ChangeToFile(const QString& name) {
    text1_->setText(name);
    // Clicking the button instead of calling the handler runs the same path as the author's own
    // click, including the name conversion and showing the result.
    command5_->click();
}

void MainFileEditorWindow::BuildTopControls() {
    QLabel* current =
        shared::qt::MakeLabel(this, "Label1", "Current file:", {0, 120, 1215, 255}, Qt::AlignRight);
    text1_ = shared::qt::MakeBox(this, "Text1", {1320, 120, 3135, 285});
    shared::qt::NameAfterLabel(current, text1_);
    command5_ = shared::qt::MakeButton(this, "Command5", "Change", {4560, 120, 1095, 255});
    // Two buttons say "Change": what each changes is said beside the name.
    command5_->setAccessibleDescription("Work on the file named in Current file");
    command1_ = shared::qt::MakeButton(this, "Command1", "Make Preset", {0, 480, 5655, 375});
    command2_ = shared::qt::MakeButton(this, "Command2", "Add Resourse File", {0, 960, 5655, 375});
    command3_ = shared::qt::MakeButton(this, "Command3", "Add Variable", {0, 1440, 5655, 375});
}

void MainFileEditorWindow::BuildHeaderFrame() {
    QGroupBox* frame = shared::qt::MakeFrame(this, "Frame1", "Header", {0, 1920, 5655, 1695});
    for (std::size_t i = 0; i < kHeaderFields.size(); ++i) {
        const HeaderLayout& layout = kHeaderLayout[i];
        QLabel* label =
            shared::qt::MakeLabel(frame, layout.label, layout.caption, layout.label_place);
        // The box name is copied into a std::string because a string_view need not end in a null,
        // and MakeBox is handed a C string.
        const std::string box_name(kHeaderFields[i].box);
        header_boxes_[i] = shared::qt::MakeBox(frame, box_name.c_str(), layout.box_place);
        shared::qt::NameAfterLabel(label, header_boxes_[i]);
    }
    command4_ = shared::qt::MakeButton(frame, "Command4", "Change", {120, 1320, 5415, 255});
    command4_->setAccessibleDescription("Write the header boxes into the current file");
}

void MainFileEditorWindow::SetTabOrder() {
    // Tab goes from the current file box through the three wide buttons, the seven header boxes
    // and the header's Change, and reaches Command5 last even though it sits beside the current
    // file box.
    std::vector<QWidget*> order = {text1_, command1_, command2_, command3_};
    order.insert(order.end(), header_boxes_.begin(), header_boxes_.end());
    order.push_back(command4_);
    order.push_back(command5_);
    // Each call links one neighbouring pair, so n widgets take n-1 calls, starting at the second.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void MainFileEditorWindow::ConnectButtons() {
    connect(command1_, &QPushButton::clicked, this, [this] { ShowHeader(logic_.MakePreset()); });
    connect(command2_, &QPushButton::clicked, this, [this] { logic_.AddResourceFile(); });
    connect(command3_, &QPushButton::clicked, this, [this] { logic_.AddVariable(); });
    connect(command4_, &QPushButton::clicked, this,
            [this] { ShowHeader(logic_.ChangeHeader(TypedHeader())); });
    connect(command5_, &QPushButton::clicked, this, [this] {
        // The typed name goes through FileNameBytes, not the QStringToQuest used for header
        // values.
        ShowHeader(logic_.ChangeCurrentFile(shared::qt::FileNameBytes(text1_->text())));
    });
}

void MainFileEditorWindow::ShowHeader(const std::optional<HeaderValues>& values) {
    // An empty result means the handler refused or changed nothing, so the boxes and shown_header_
    // keep what they had.
    if (!values)
        return;
    shown_header_ = *values;
    for (std::size_t i = 0; i < header_boxes_.size(); ++i) {
        header_boxes_[i]->setText(shared::qt::QuestToQString(shown_header_[i]));
        // A long value is shown from its start, not from where typing would go on.
        header_boxes_[i]->setCursorPosition(0);
    }
}

HeaderValues MainFileEditorWindow::TypedHeader() const {
    HeaderValues typed;
    for (std::size_t i = 0; i < header_boxes_.size(); ++i) {
        const QString text = header_boxes_[i]->text();
        // The shown bytes are converted again for the comparison, so an untouched box matches even
        // when its bytes would not come back the same from QStringToQuest.
        const bool unchanged = text == shared::qt::QuestToQString(shown_header_[i]);
        typed[i] = unchanged ? shown_header_[i] : shared::qt::QStringToQuest(text);
    }
    return typed;
}

}  // namespace morvane::mainfile_editor::qt
