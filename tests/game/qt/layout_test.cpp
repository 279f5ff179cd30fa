// The game's five windows as the tables draw them: captions, sizes, borders,
// and every control with its kind, caption and place.
#include <QLabel>
#include <QListWidget>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <vector>

#include "game/qt/frm_char.h"
#include "game/qt/frm_main.h"
#include "game/qt/frm_menu.h"
#include "game/qt/frm_notes.h"
#include "game/qt/frm_sel.h"
#include "shared/qt/twips.h"
#include "tests/game/qt/program_driver.h"
#include "tests/support/qt_controls_table.h"
#include "tests/support/qt_settings.h"
#include "tests/support/scripted_screen.h"

namespace {

using namespace morvane::game;
using namespace morvane::game::qt;
using namespace morvane::shared::qt;
using namespace morvane::test_support;

// The play window's table.
const std::vector<ControlRow> kPlayWindow = {
    {"Label1", "morvane::game::qt::DescriptionLabel", "", {120, 120, 3615, 2055}},
    {"Label2", "QLabel", "", {4920, 120, 1215, 255}},
    {"Command10", "QPushButton", "", {3840, 120, 255, 255}},
    {"Command6", "QPushButton", "N", {4200, 120, 255, 255}},
    {"Command11", "QPushButton", "", {4560, 120, 255, 255}},
    {"Command7", "QPushButton", "W", {3840, 480, 255, 255}},
    {"Command9", "QPushButton", "E", {4560, 480, 255, 255}},
    {"Command13", "QPushButton", "", {3840, 840, 255, 255}},
    {"Command8", "QPushButton", "S", {4200, 840, 255, 255}},
    {"Command12", "QPushButton", "", {4560, 840, 255, 255}},
    {"Command14", "QPushButton", "Char", {4920, 480, 1215, 375}},
    {"Command5", "QPushButton", "About", {4920, 960, 1215, 255}},
    {"Frame2", "QGroupBox", "Inventory", {3840, 1320, 2295, 2055}},
    {"Frame2/List2", "QListWidget", "", {120, 240, 2055, 1230}},
    {"Frame2/Command2", "QPushButton", "Look", {120, 1560, 2055, 375}},
    {"Frame1", "QGroupBox", "Actions", {120, 2280, 3615, 1575}},
    {"Frame1/List1", "QListWidget", "", {120, 240, 2295, 1230}},
    {"Frame1/Command1", "QPushButton", "Do It", {2520, 240, 975, 375}},
    {"Frame1/cmdMap", "QPushButton", "Map", {2520, 1095, 975, 375}},
    {"Command3", "QPushButton", "Notes", {3840, 3480, 1215, 375}},
    {"Command4", "QPushButton", "Quit", {5160, 3480, 975, 375}},
};

// Each row gives a control's path, its class, its caption and its place and size. The two buttons
// share row y=1440 and end at 2295 and 4575, inside the 4680-wide client area.
const std::vector<ControlRow> kSelectionWindow = {
    {"Label1", "QLabel", "Directory:", {120, 120, 2415, 255}},
    {"Text1", "QLineEdit", "", {120, 360, 4455, 285}},
    {"Label2", "QLabel", "File:", {120, 720, 1695, 255}},
    {"Text2", "QLineEdit", "", {120, 1080, 4455, 285}},
    {"Command1", "QPushButton", "OK", {120, 1440, 2175, 495}},
    {"Command2", "QPushButton", "Quit", {2400, 1440, 2175, 495}},
};

// Rows under "Frame1/" are placed inside the frame. lblName at x=960 lies within Frame1's 3135
// width, not at the window's left edge. Frame1 ends at 2160+3135=5295, inside the menu's 5325
// client width.
const std::vector<ControlRow> kMenuWindow = {
    {"Command1", "QPushButton", "New Game", {0, 120, 2055, 375}},
    {"Command2", "QPushButton", "Load Game", {0, 600, 2055, 375}},
    {"Command3", "QPushButton", "Quit", {0, 1080, 2055, 375}},
    {"Command4", "QPushButton", "Change Directory", {2160, 1080, 3135, 375}},
    {"Frame1", "QGroupBox", "Info", {2160, 0, 3135, 975}},
    {"Frame1/Label1", "QLabel", "Name:", {120, 240, 615, 255}},
    {"Frame1/lblName", "QLabel", "", {960, 240, 2055, 255}},
    {"Frame1/Label2", "QLabel", "Author:", {120, 600, 855, 255}},
    {"Frame1/lblAuthor", "QLabel", "", {1080, 600, 1935, 255}},
};

// The two small windows are drawn by their rows: labels on two rows, OK
// across the full width at the bottom; the notes box above a full-width OK.
const std::vector<ControlRow> kCharWindow = {
    {"Label1", "QLabel", "Quest:", {120, 120, 735, 255}},
    {"lblQuest", "QLabel", "", {960, 120, 3705, 255}},
    {"Label3", "QLabel", "Points:", {120, 480, 735, 255}},
    {"lblPoints", "QLabel", "", {960, 480, 3705, 255}},
    {"Command1", "QPushButton", "OK", {0, 840, 4785, 465}},
};

// The two rows tile the client area exactly. Text1 covers 0 to 3015, and Command1 starts at 3015
// with height 495, reaching 3510. Both are 4380 wide, matching the notes client size checked
// below.
const std::vector<ControlRow> kNotesWindow = {
    {"Text1", "QPlainTextEdit", "", {0, 0, 4380, 3015}},
    {"Command1", "QPushButton", "OK", {0, 3015, 4380, 495}},
};

}  // namespace

// Builds each window on its own and compares it against the tables above: captions, sizes, window
// flags, every control's place, and a few drawing details of the play window.
class GameWindowLayout : public QObject {
    Q_OBJECT

    ScriptedScreen screen_;
    // game_ takes screen_, so screen_ must stay declared above it. Members are constructed in
    // declaration order.
    Game game_{screen_};
    // The selection window is given this directory's path, so it never reads a real one.
    morvane::test_support::TempDir dir_;

    // A fresh window of each kind, as the program makes them.
    std::unique_ptr<QWidget> Make(const QString& name) {
        // Names are matched against the windows' object names, which the caption test compares
        // with objectName().
        if (name == "frmMain")
            return std::make_unique<FrmMain>(game_);
        if (name == "frmMenu")
            return std::make_unique<FrmMenu>(game_);
        if (name == "frmSel")
            return std::make_unique<FrmSel>(game_, dir_.path().string());
        // The character window is built from default CharTexts and does not take the game.
        if (name == "frmChar")
            return std::make_unique<FrmChar>(morvane::game::CharTexts{}, nullptr);
        // Any name not matched above falls through to the notes window.
        return std::make_unique<FrmNotes>(game_, nullptr);
    }

    // Creates a fresh window for each call, so one table's check never sees another window's
    // state.
    void CheckWindowTable(const QString& window_name, const std::vector<ControlRow>& table) {
        const std::unique_ptr<QWidget> window = Make(window_name);
        CheckControls(window.get(), table);
        // A mismatch found by CheckControls does not end this function by itself. Stopping here
        // keeps the completeness check to windows whose listed controls all matched.
        if (QTest::currentTestFailed())
            return;
        // Nothing more, nothing less than the table.
        CheckNoOtherControls(window.get(), table);
    }

  private slots:
    // Qt Test runs this once before any test slot, so every window below is built under the test
    // settings.
    void initTestCase() { morvane::test_support::UseTestSettings(); }

    // Sizes are in the same units as the tables and are converted through Twips when checked. With
    // grows set to true, only the minimum is fixed and the window may be enlarged.
    void windowsHaveTheirCaptionsFixedSizesAndNoMinMaxButtons_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("grows");
        QTest::newRow("frmSel") << "frmSel"
                                << "Select file" << QSize(4680, 1995) << false;
        QTest::newRow("frmMenu") << "frmMenu"
                                 << "Main Menu" << QSize(5325, 1500) << false;
        // The play window's caption is the location's title, set by each
        // display. It opens at its usual size and may be enlarged.
        QTest::newRow("frmMain") << "frmMain"
                                 << "" << QSize(6150, 3900) << true;
        QTest::newRow("frmChar") << "frmChar"
                                 << "Char" << QSize(4785, 1305) << false;
        QTest::newRow("frmNotes") << "frmNotes"
                                  << "Notes" << QSize(4380, 3510) << true;
    }
    // Runs once per data row, with the row's values fetched by column name.
    void windowsHaveTheirCaptionsFixedSizesAndNoMinMaxButtons() {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QFETCH(bool, grows);
        const std::unique_ptr<QWidget> made = Make(window);
        QCOMPARE(made->objectName(), window);
        QCOMPARE(made->windowTitle(), caption);
        // For example, frmSel expects Twips(4680) by Twips(1995) as its size and its minimum, and
        // as its maximum too, since its grows is false.
        const QSize pixels(Twips(client.width()), Twips(client.height()));
        QCOMPARE(made->size(), pixels);
        QCOMPARE(made->minimumSize(), pixels);
        // QWIDGETSIZE_MAX on both axes means the maximum is unbounded for the two windows that
        // grow.
        QCOMPARE(made->maximumSize(), grows ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : pixels);
        const Qt::WindowFlags flags = made->windowFlags();
        // CustomizeWindowHint makes the window show only the title-bar buttons whose hints are
        // set. Without it the platform's defaults, minimize and maximize included, could appear.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    // The play window is compared before any Draw, so its labels and lists still hold the table's
    // empty captions.
    void playWindowControlsStandWhereTheTablePutsThem() {
        CheckWindowTable("frmMain", kPlayWindow);
    }
    void selectionWindowControlsStandWhereTheTablePutsThem() {
        CheckWindowTable("frmSel", kSelectionWindow);
    }
    void menuControlsStandWhereTheTablePutsThem() { CheckWindowTable("frmMenu", kMenuWindow); }
    // In both small windows the OK button spans the full width. In the character window it ends at
    // 840+465=1305, the client height checked above.
    void charAndNotesControlsFillTheirWindows() {
        CheckWindowTable("frmChar", kCharWindow);
        CheckWindowTable("frmNotes", kNotesWindow);
    }

    // The description label is found by its table path "Label1".
    void descriptionIsLightYellowBorderedWrappedFromTheTopLeft() {
        const std::unique_ptr<QWidget> play = Make("frmMain");
        auto* description = Control<QLabel>(play.get(), "Label1");
        QVERIFY(description->autoFillBackground());
        // A QLabel paints its Window colour only when autoFillBackground is on, so both the flag
        // and the colour are checked.
        QCOMPARE(description->palette().color(QPalette::Window), QColor(255, 255, 128));
        QCOMPARE(description->frameShape(), QFrame::Box);
        QCOMPARE(description->frameShadow(), QFrame::Plain);
        QCOMPARE(description->lineWidth(), 1);
        QVERIFY(description->wordWrap());
        QCOMPARE(description->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // Plain text keeps quest text containing markup characters from being taken as rich text
        // by automatic detection.
        QCOMPARE(description->textFormat(), Qt::PlainText);
        auto* status = Control<QLabel>(play.get(), "Label2");
        QCOMPARE(status->frameShape(), QFrame::Box);
        // No icon of its own: it shows the program's, as every window does.
        QVERIFY(!play->testAttribute(Qt::WA_SetWindowIcon));
    }

    // The entries are given out of alphabetical order. A case-sensitive sort would turn the
    // actions into Mango, Zebra, apple and put "B 1:Key" before "B 3:Lamp", so either change would
    // fail the comparisons below.
    void listsKeepTheOrderOfTheirEntries() {
        const std::unique_ptr<QWidget> made = Make("frmMain");
        auto* play = static_cast<FrmMain*>(made.get());
        morvane::game::PlayView view;
        view.actions = {"Zebra", "apple", "Mango"};
        view.inventory = {"B 3:Lamp", "B 1:Key"};
        play->Draw(view);
        for (const char* path : {"Frame1/List1", "Frame2/List2"})
            QVERIFY(!Control<QListWidget>(play, path)->isSortingEnabled());
        QCOMPARE(morvane::test_support::Entries(Control<QListWidget>(play, "Frame1/List1")),
                 QStringList({"Zebra", "apple", "Mango"}));
        QCOMPARE(morvane::test_support::Entries(Control<QListWidget>(play, "Frame2/List2")),
                 QStringList({"B 3:Lamp", "B 1:Key"}));
    }

    // The caption contains Qt's modified-mark placeholder "[*]", which tests that the title
    // reaches the platform window unchanged.
    void captionShowsTheLocationTitleAsWritten() {
        const std::unique_ptr<QWidget> made = Make("frmMain");
        auto* play = static_cast<FrmMain*>(made.get());
        morvane::game::PlayView view;
        view.caption = "Cell [*] 5";
        play->Draw(view);
        // windowHandle() has no platform window until the widget is shown, so show() comes before
        // the title is read.
        play->show();
        // Qt would take "[*]" for the place of a modified mark and drop it.
        QCOMPARE(play->windowHandle()->title(), QString("Cell [*] 5"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in order. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(GameWindowLayout)
#include "layout_test.moc"
