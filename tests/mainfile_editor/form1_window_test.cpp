/*
 * Drives the main file editor window through Qt Test the way a user would, then checks the files
 * it writes and the modal boxes it raises. Controls are found by object name, text is typed into
 * line edits with real key events, and buttons are clicked. Each test builds its own window and
 * temporary directory, so no state is shared between tests. A file is made current either by
 * typing its name and pressing Change or by calling ChangeToFile. Boxes are answered through
 * ModalAnswers or WithModals, and the tests check the recorded Shown entries and the exact bytes
 * on disk.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "mainfile_editor/qt/form1.h"
#include "shared/fileproc.h"
#include "shared/preset.h"
#include "shared/qt/twips.h"
#include "tests/support/qt_controls_table.h"
#include "tests/support/qt_modal.h"
#include "tests/support/temp_dir.h"

using namespace morvane::mainfile_editor::qt;
using namespace morvane::shared::qt;
using namespace morvane::test_support;

namespace {

// The seven header line edits in the order Name, Author, BpSlots, VarShowed, VarPt, MaxPt, About;
// headerChangeWritesAllSevenKeys pairs its typed values with these by index, so the two lists must
// stay in the same order.
const char* const kHeaderBoxes[] = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"};

// Searches the window's descendants by object name and type; qFatal ends the run at once, because
// every caller dereferences the result without checking it.
template <typename Widget = QWidget>
Widget* Find(const MainFileEditorWindow& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

void Click(const MainFileEditorWindow& window, const char* button) {
    QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
}

// Clearing first makes the typed text replace whatever ChangeToFile loaded rather than append to
// it.
void Type(const MainFileEditorWindow& window, const char* box, const QString& text) {
    QLineEdit* edit = Find<QLineEdit>(window, box);
    edit->clear();
    QTest::keyClicks(edit, text);
}

QString BoxText(const MainFileEditorWindow& window, const char* box) {
    return Find<QLineEdit>(window, box)->text();
}

// Notes in `no_is_default` whether the question's default button is No,
// then answers with `answer`.
Answer NotingTheDefault(bool& no_is_default, Answer answer) {
    // The lambda holds no_is_default by reference, so the caller's bool must outlive the Answer;
    // the default button is read before answer runs, because answering closes the box. A widget
    // that is not a QMessageBox leaves the flag false.
    return [&no_is_default, answer](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        no_is_default = box && box->defaultButton() == box->button(QMessageBox::No);
        answer(shown);
    };
}

}  // namespace

// QTest runs each private slot as a separate test case, in declaration order.
class Form1WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void windowHasEveryControlInItsPlace();
    void tabOrderAndStartingFocus();
    void changeOnAMissingNameThenMakePresetCreatesThePreset();
    void makePresetOverAQuestAsksFirstAndNoKeepsIt();
    void headerChangeWritesAllSevenKeys();
    void addButtonsAskTheirQuestions();
    void addVariableAsksBeforeDeclaringANameTwice();
    void cancelledFileNameStillCountsUp();
    void typingANameWithoutChangeKeepsTheCurrentFile();
    void buttonWithoutAFileShowsAMessage();
    void nameFromTheCommandLineLoadsTheHeader();
    void headerChangeKeepsTheBytesOfUntouchedBoxes();
};

void Form1WindowTest::windowHasEveryControlInItsPlace() {
    MainFileEditorWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane:Main File Editor"));
    // Sizes are written in twips and converted to pixels by Twips; equal minimum and maximum sizes
    // fix the window's size.
    QCOMPARE(window.size(), QSize(Twips(5685), Twips(3660)));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));

    // Each row gives the object name, with a Frame1/ prefix for widgets inside the group box, the
    // class, the text and {x, y, width, height} in twips; Frame1's children use coordinates
    // relative to the frame, for example Label2 at y 240 inside a frame at y 1920.
    const std::vector<ControlRow> controls = {
        {"Label1", "QLabel", "Current file:", {0, 120, 1215, 255}},
        {"Text1", "QLineEdit", "", {1320, 120, 3135, 285}},
        {"Command5", "QPushButton", "Change", {4560, 120, 1095, 255}},
        {"Command1", "QPushButton", "Make Preset", {0, 480, 5655, 375}},
        {"Command2", "QPushButton", "Add Resourse File", {0, 960, 5655, 375}},
        {"Command3", "QPushButton", "Add Variable", {0, 1440, 5655, 375}},
        {"Frame1", "QGroupBox", "Header", {0, 1920, 5655, 1695}},
        {"Frame1/Label2", "QLabel", "Name:", {120, 240, 495, 255}},
        {"Frame1/Text2", "QLineEdit", "", {720, 240, 1935, 285}},
        {"Frame1/Label3", "QLabel", "Author:", {2760, 240, 615, 255}},
        {"Frame1/Text3", "QLineEdit", "", {3360, 240, 2055, 285}},
        {"Frame1/Label4", "QLabel", "BpSlots:", {120, 600, 615, 255}},
        {"Frame1/Text4", "QLineEdit", "", {840, 600, 615, 285}},
        {"Frame1/Label5", "QLabel", "VarShowed:", {1560, 600, 975, 255}},
        {"Frame1/Text5", "QLineEdit", "", {2640, 600, 855, 285}},
        {"Frame1/Label6", "QLabel", "VarPt:", {3600, 600, 495, 255}},
        {"Frame1/Text6", "QLineEdit", "", {4200, 600, 1215, 285}},
        {"Frame1/Label7", "QLabel", "MaxPt:", {120, 960, 495, 255}},
        {"Frame1/Text7", "QLineEdit", "", {720, 960, 615, 285}},
        {"Frame1/Label8", "QLabel", "About:", {1440, 960, 495, 255}},
        {"Frame1/Text8", "QLineEdit", "", {2040, 960, 3495, 285}},
        {"Frame1/Command4", "QPushButton", "Change", {120, 1320, 5415, 255}},
    };
    CheckControls(&window, controls);
    QVERIFY(Find<QLabel>(window, "Label1")->alignment() & Qt::AlignRight);
}

void Form1WindowTest::tabOrderAndStartingFocus() {
    MainFileEditorWindow window;
    // Focus checks need a shown and active window, which qWaitForWindowActive waits for.
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), Find(window, "Text1"));

    QStringList order;
    QWidget* widget = Find(window, "Text1");
    // Goes once around the focus chain starting from Text1, keeping only widgets that accept Tab
    // focus, so labels and the group box drop out of the list.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != Find(window, "Text1"));
    // Change (Command5) comes last in the Tab order, although it sits beside Text1.
    QCOMPARE(order,
             (QStringList{"Text1", "Command1", "Command2", "Command3", "Text2", "Text3", "Text4",
                          "Text5", "Text6", "Text7", "Text8", "Command4", "Command5"}));
}

void Form1WindowTest::changeOnAMissingNameThenMakePresetCreatesThePreset() {
    TempDir dir;
    // File only builds a path and creates nothing; the name contains a space.
    const std::string file = dir.File("new main.txt");
    MainFileEditorWindow window;
    window.show();
    ModalAnswers boxes;
    Type(window, "Text1", QString::fromStdString(file));
    // Change accepts the name of a file that does not exist yet and makes it current.
    Click(window, "Command5");
    QCOMPARE(window.Logic().CurFile(), file);
    // Header text typed before Make Preset is not saved: the file ends up holding exactly
    // PresetText, 116 bytes, and every header box is emptied.
    Type(window, "Text2", QStringLiteral("typed, not saved"));
    Click(window, "Command1");
    QCOMPARE(ReadBytes(file), morvane::shared::PresetText());
    QCOMPARE(ReadBytes(file).size(), std::size_t(116));
    for (const char* box : kHeaderBoxes)
        QCOMPARE(BoxText(window, box), QString());
    // The file is new, so nothing would be overwritten and no question is asked.
    QVERIFY(boxes.shown().empty());
}

void Form1WindowTest::makePresetOverAQuestAsksFirstAndNoKeepsIt() {
    TempDir dir;
    const std::string quest =
        CrLfLines({"<HEADER>", "Name=Castle", "Author=Ann", "<RESFILES>", "Num= 1",
                   "Res 1=town.txt", "<VARIABLES>", "Num= 1", "Var 1A=gold", "Var 1N=10", "<END>"});
    const std::string file = dir.Write("main.txt", quest);
    MainFileEditorWindow window;
    window.show();
    // Loads the file directly, without typing into Text1.
    window.ChangeToFile(QString::fromStdString(file));
    // The question's default button is looked at before No is pressed.
    bool no_is_default = false;
    const Answer no_noting_the_default = NotingTheDefault(no_is_default, PressNo());
    // WithModals runs the click, answers each box it opens with the listed answers in turn, and
    // returns what was shown.
    const std::vector<Shown> asked_no =
        WithModals([&] { Click(window, "Command1"); }, {no_noting_the_default});
    QCOMPARE(asked_no.size(), std::size_t(1));
    QCOMPARE(asked_no[0].window, QStringLiteral("YesNoBox"));
    QCOMPARE(asked_no[0].title, QStringLiteral("HEDRELL"));
    // The question quotes the path and counts what would be lost, taken from the two "Num= 1"
    // entries: 1 resource file and 1 variable.
    QVERIFY2(asked_no[0].text.contains("\"" + QString::fromStdString(file) + "\"") &&
                 asked_no[0].text.contains("1 resource file and 1 variable"),
             qPrintable(asked_no[0].text));
    QVERIFY(asked_no[0].closed_by_answer);
    QVERIFY(no_is_default);
    // Answering No leaves the file's bytes and the loaded header as they were.
    QCOMPARE(ReadBytes(file), quest);
    QCOMPARE(BoxText(window, "Text2"), QStringLiteral("Castle"));

    const std::vector<Shown> asked_yes =
        WithModals([&] { Click(window, "Command1"); }, {PressYes()});
    QCOMPARE(asked_yes.size(), std::size_t(1));
    QVERIFY(asked_yes[0].closed_by_answer);
    QCOMPARE(ReadBytes(file), morvane::shared::PresetText());
    for (const char* box : kHeaderBoxes)
        QCOMPARE(BoxText(window, box), QString());
}

void Form1WindowTest::headerChangeWritesAllSevenKeys() {
    TempDir dir;
    const std::string file = dir.Write("main.txt", morvane::shared::PresetText());
    MainFileEditorWindow window;
    window.show();
    ModalAnswers boxes;
    window.ChangeToFile(QString::fromStdString(file));
    // The About value contains "=" signs and must be written out verbatim after "About=".
    const QStringList typed = {"Castle", "Ann", "4", "gold", "pts", "100", "Tale of = signs"};
    for (int i = 0; i < typed.size(); ++i)
        Type(window, kHeaderBoxes[i], typed[i]);
    Click(window, "Command4");
    // The key is written as BPSlots, although the label reads BpSlots; the empty "Num=" counts of
    // the preset are kept as they were.
    QCOMPARE(ReadBytes(file),
             CrLfLines({"<HEADER>", "Name=Castle", "Author=Ann", "BPSlots=4", "VarShowed=gold",
                        "VarPt=pts", "MaxPt=100", "About=Tale of = signs", "<RESFILES>",
                        "Num=", "<VARIABLES>", "Num=", "<END>"}));
    for (int i = 0; i < typed.size(); ++i)
        QCOMPARE(BoxText(window, kHeaderBoxes[i]), typed[i]);
    QVERIFY(boxes.shown().empty());
}

void Form1WindowTest::addButtonsAskTheirQuestions() {
    TempDir dir;
    const std::string file = dir.Write("main.txt", morvane::shared::PresetText());
    MainFileEditorWindow window;
    window.show();
    window.ChangeToFile(QString::fromStdString(file));
    // Four answers serve three clicks: each Add Resourse File click asks for one name, and Add
    // Variable asks for a name and then a value.
    ModalAnswers boxes(
        {TypeAndOk("town.txt"), TypeAndOk("forest.txt"), TypeAndOk("gold"), TypeAndOk("10")});
    Click(window, "Command2");
    Click(window, "Command2");
    Click(window, "Command3");
    // Counts are written with a leading space, as in "Num= 2"; entries are numbered from 1 in the
    // order they were added, and each variable gets an A key for its name and an N key for its
    // value.
    QCOMPARE(ReadBytes(file), CrLfLines({"<HEADER>", "Name=", "Author=", "BPSlots=", "VarShowed=",
                                         "VarPt=", "MaxPt=", "About=", "<RESFILES>", "Num= 2",
                                         "Res 1=town.txt", "Res 2=forest.txt", "<VARIABLES>",
                                         "Num= 1", "Var 1A=gold", "Var 1N=10", "<END>"}));
    QCOMPARE(boxes.shown().size(), std::size_t(4));
    // Titles and prompts listed in the order the boxes appeared.
    const QString expected[][2] = {{"ResFile", "Enter file name"},
                                   {"ResFile", "Enter file name"},
                                   {"Variable", "Enter variable name"},
                                   {"Variable", "Enter variable znachenie"}};
    for (std::size_t i = 0; i < boxes.shown().size(); ++i) {
        QCOMPARE(boxes.shown()[i].window, QStringLiteral("InputBox"));
        QCOMPARE(boxes.shown()[i].title, expected[i][0]);
        QCOMPARE(boxes.shown()[i].text, expected[i][1]);
    }
}

void Form1WindowTest::addVariableAsksBeforeDeclaringANameTwice() {
    const std::string quest =
        CrLfLines({"<HEADER>", "Name=Castle", "<RESFILES>", "Num= 0", "<VARIABLES>", "Num= 1",
                   "Var 1A=key", "Var 1N=1", "<END>"});
    TempDir dir;
    const std::string file = dir.Write("main.txt", quest);
    MainFileEditorWindow window;
    window.show();
    window.ChangeToFile(QString::fromStdString(file));
    // No is the default button: it is looked at before the box is closed
    // by its close box, which answers No too.
    bool no_is_default = false;
    const Answer close_noting_the_default = NotingTheDefault(no_is_default, CloseBox());
    // The same click is tried twice, once closed by the close box and once by No, and each time
    // the file must stay byte for byte as it was.
    for (const Answer& no : {close_noting_the_default, PressNo()}) {
        const std::vector<Shown> asked =
            WithModals([&] { Click(window, "Command3"); }, {TypeAndOk("key"), no});
        QCOMPARE(asked.size(), std::size_t(2));
        QCOMPARE(asked[1].window, QStringLiteral("YesNoBox"));
        QCOMPARE(asked[1].title, QStringLiteral("HEDRELL"));
        QVERIFY2(asked[1].text.contains("\"key\" is declared already (Var 1A)"),
                 qPrintable(asked[1].text));
        QVERIFY(asked[1].closed_by_answer);
        QCOMPARE(ReadBytes(file), quest);
    }
    QVERIFY(no_is_default);
    // After Yes the value is asked for, the duplicate is appended as Var 2, and the count goes
    // from 1 to 2.
    const std::vector<Shown> asked_yes = WithModals([&] { Click(window, "Command3"); },
                                                    {TypeAndOk("key"), PressYes(), TypeAndOk("0")});
    QCOMPARE(asked_yes.size(), std::size_t(3));
    QCOMPARE(ReadBytes(file),
             CrLfLines({"<HEADER>", "Name=Castle", "<RESFILES>", "Num= 0", "<VARIABLES>", "Num= 2",
                        "Var 1A=key", "Var 1N=1", "Var 2A=key", "Var 2N=0", "<END>"}));
}

void Form1WindowTest::cancelledFileNameStillCountsUp() {
    TempDir dir;
    const std::string file = dir.Write("main.txt", morvane::shared::PresetText());
    MainFileEditorWindow window;
    window.show();
    window.ChangeToFile(QString::fromStdString(file));
    ModalAnswers boxes({PressCancel()});
    Click(window, "Command2");
    QCOMPARE(boxes.shown().size(), std::size_t(1));
    // Cancelling the name box still raises the count and writes an empty "Res 1=" entry; GetValue
    // returns the value with its leading space, " 1".
    QCOMPARE(morvane::shared::GetValue(file, "<RESFILES>", "Num"), std::string(" 1"));
    QVERIFY(ReadBytes(file).find("\r\nNum= 1\r\nRes 1=\r\n<VARIABLES>\r\n") != std::string::npos);
}

void Form1WindowTest::typingANameWithoutChangeKeepsTheCurrentFile() {
    TempDir dir;
    const std::string first = dir.Write("first.txt", morvane::shared::PresetText());
    const std::string second = dir.File("second.txt");
    MainFileEditorWindow window;
    window.show();
    window.ChangeToFile(QString::fromStdString(first));
    // Text1 now names the second file, but Change is not pressed, so the resource goes into the
    // first file and the second file is never created.
    Type(window, "Text1", QString::fromStdString(second));
    ModalAnswers boxes({TypeAndOk("town.txt")});
    Click(window, "Command2");
    QCOMPARE(window.Logic().CurFile(), first);
    QCOMPARE(morvane::shared::GetValue(first, "<RESFILES>", "Res 1"), std::string("town.txt"));
    QVERIFY(!std::filesystem::exists(second));
}

void Form1WindowTest::buttonWithoutAFileShowsAMessage() {
    TempDir dir;
    MainFileEditorWindow window;
    window.show();
    ModalAnswers boxes;
    // With no current file, Make Preset only shows a message.
    Click(window, "Command1");
    QCOMPARE(boxes.shown().size(), std::size_t(1));
    QCOMPARE(boxes.shown()[0].window, QStringLiteral("MessageBox"));
    QCOMPARE(boxes.shown()[0].title, QStringLiteral("HEDRELL"));
    QCOMPARE(boxes.shown()[0].text,
             QStringLiteral("No main file is chosen: type its name beside \"Current file:\" "
                            "and press Change."));
    // No file is written anywhere in the directory.
    QVERIFY(std::filesystem::is_empty(dir.path()));
}

void Form1WindowTest::nameFromTheCommandLineLoadsTheHeader() {
    TempDir dir;
    // Texts that are no valid UTF-8 are shown from the legacy code page.
    const std::string file = dir.Write(
        "main.txt", CrLfLines({"<HEADER>", "Name=\xC7\xE0\xEC\xEE\xEA", "Author=Ann", "<END>"}));
    MainFileEditorWindow window;
    window.show();
    window.ChangeToFile(QString::fromStdString(file));
    QCOMPARE(BoxText(window, "Text1"), QString::fromStdString(file));
    QCOMPARE(window.Logic().CurFile(), file);
    QCOMPARE(BoxText(window, "Text2"), QString::fromUtf8("Замок"));
    QCOMPARE(BoxText(window, "Text3"), QStringLiteral("Ann"));
    // BPSlots is absent from the file, so its box stays empty.
    QCOMPARE(BoxText(window, "Text4"), QString());
    // Loaded values are shown from their start.
    QCOMPARE(window.findChild<QLineEdit*>("Text3")->cursorPosition(), 0);
}

void Form1WindowTest::headerChangeKeepsTheBytesOfUntouchedBoxes() {
    TempDir dir;
    // A quest in Windows-1251: the shown variable is named in it, and must
    // keep matching its declaration byte for byte.
    const std::string castle = "\xC7\xE0\xEC\xEE\xEA";
    // The same bytes serve as VarShowed, as VarPt and as Var 1A's name.
    const std::string gold = "\xE7\xEE\xEB\xEE\xF2\xEE";
    const std::string file = dir.Write(
        "main.txt", CrLfLines({"<HEADER>", "Name=" + castle, "Author=", "BPSlots=4",
                               "VarShowed=" + gold, "VarPt=" + gold, "MaxPt=100", "About=",
                               "<VARIABLES>", "Num= 1", "Var 1A=" + gold, "Var 1N=5", "<END>"}));
    MainFileEditorWindow window;
    window.show();
    ModalAnswers boxes;
    window.ChangeToFile(QString::fromStdString(file));
    // Only Author is edited; the other boxes keep their loaded text.
    Type(window, "Text3", QStringLiteral("Ann"));
    Click(window, "Command4");
    // Only the Author line changes; the values of the untouched boxes, which are not UTF-8, are
    // written back with their original bytes.
    QCOMPARE(ReadBytes(file),
             CrLfLines({"<HEADER>", "Name=" + castle, "Author=Ann", "BPSlots=4",
                        "VarShowed=" + gold, "VarPt=" + gold, "MaxPt=100", "About=", "<VARIABLES>",
                        "Num= 1", "Var 1A=" + gold, "Var 1N=5", "<END>"}));
    // Text5 still shows the decoded text, while the file keeps the original bytes.
    QCOMPARE(BoxText(window, "Text5"), QString::fromUtf8("золото"));
    QVERIFY(boxes.shown().empty());
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(Form1WindowTest)
#include "form1_window_test.moc"
