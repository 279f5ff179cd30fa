// A quest whose main file was made only through the editor's window opens in
// the game and starts a New Game.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "game/game.h"
#include "game/screen.h"
#include "mainfile_editor/qt/form1.h"
#include "shared/location_block.h"
#include "tests/support/qt_modal.h"
#include "tests/support/temp_dir.h"

using morvane::mainfile_editor::qt::MainFileEditorWindow;
using morvane::test_support::ModalAnswers;
using morvane::test_support::TempDir;
using morvane::test_support::TypeAndOk;

namespace {

// The game's side of the screen: records what the engine shows.
class RecordingGameScreen : public morvane::game::Screen {
  public:
    // Only the message text is kept; the title and warning flag are dropped, so the test can
    // assert that no message of any kind was shown.
    void MessageBox(const std::string& text, const std::string&, bool) override {
        messages.push_back(text);
    }
    // Answers No to every question and returns an empty string from every input box.
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    std::string InputBox(const std::string&, const std::string&) override { return {}; }
    void PlayWindowOpened() override { play_window_opened = true; }
    void PlayWindowClosed() override {}
    void MenuShown() override {}
    void MenuHidden() override {}
    void PlayViewChanged(const morvane::game::PlayView&) override {}

    std::vector<std::string> messages;
    bool play_window_opened = false;
};

// findChild searches the whole widget tree under the window for the object name, so controls
// nested in frames are found too.
void Click(const MainFileEditorWindow& window, const char* button) {
    QTest::mouseClick(window.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
}

void Type(const MainFileEditorWindow& window, const char* box, const QString& text) {
    QTest::keyClicks(window.findChild<QLineEdit*>(QString::fromLatin1(box)), text);
}

// Change, Make Preset, the header, one resource file and one variable, all
// through the window's controls.
void MakeMainFileInTheEditor(const std::string& path) {
    MainFileEditorWindow window;
    window.show();
    // The three answers are used in order: "town.txt" for the resource file that Command2 asks
    // for, then "gold" and "10" for the variable that Command3 asks for.
    ModalAnswers boxes({TypeAndOk("town.txt"), TypeAndOk("gold"), TypeAndOk("10")});
    // The path goes into Text1 before Command5 and Command1 run, so the file is chosen before the
    // preset is made.
    Type(window, "Text1", QString::fromStdString(path));
    Click(window, "Command5");
    Click(window, "Command1");
    const char* const header[][2] = {{"Text2", "Castle Quest"}, {"Text3", "Ann"},  {"Text4", "4"},
                                     {"Text5", "gold"},         {"Text6", "gold"}, {"Text7", "100"},
                                     {"Text8", "A short quest"}};
    for (const auto& [box, text] : header)
        Type(window, box, QString::fromLatin1(text));
    Click(window, "Command4");
    Click(window, "Command2");
    Click(window, "Command3");
    // Exactly three boxes means every click met only its expected prompts and none of them raised
    // an error message.
    QCOMPARE(boxes.shown().size(), std::size_t(3));  // the three questions, no message
}

}  // namespace

class EditorMadeQuestTest : public QObject {
    Q_OBJECT

  private slots:
    void mainFileFromTheEditorStartsANewGame();
};

void EditorMadeQuestTest::mainFileFromTheEditorStartsANewGame() {
    TempDir dir;
    MakeMainFileInTheEditor(dir.File("castle.txt"));
    // A failed check inside the helper returns only from that helper, so the failure is checked
    // here and the test stops before opening a missing quest.
    if (QTest::currentTestFailed())
        return;
    // The location itself is the author's work in a resource file.
    morvane::shared::LocationBoxes town{
        "1", "Town square", {"0", "0", "0", "0", "0", "0", "0", "0"}};
    dir.Write("town.txt",
              morvane::shared::ComposeLocationBlock(town, {}, {{"", "You stand in the square."}}));

    RecordingGameScreen screen;
    morvane::game::Game game(screen);
    game.OpenQuest(dir.path().string(), "castle.txt");
    const auto menu = game.MenuLoad();
    // The menu name and author come from the header typed into Text2 and Text3.
    QCOMPARE(menu.name, std::string("Castle Quest"));
    QCOMPARE(menu.author, std::string("Ann"));
    QVERIFY(game.RunQuest());
    QCOMPARE(screen.messages, std::vector<std::string>{});
    QVERIFY(screen.play_window_opened);
    QVERIFY(game.View().open);
    QCOMPARE(game.View().caption, std::string("Town square"));
    QCOMPARE(game.View().description, std::string("You stand in the square."));
    // The status reads " 10", matching the value 10 answered for gold, with a leading blank.
    QCOMPARE(game.View().status, std::string(" 10"));
    // The resource list holds exactly the one file added through Command2.
    QCOMPARE(game.State().ResFiles, std::vector<std::string>{"town.txt"});
    QCOMPARE(game.State().Backpack.size(), std::size_t(4));
    QCOMPARE(game.VarValue("gold"), std::int16_t(10));
}

// QTEST_MAIN creates the application and runs the single test slot.
QTEST_MAIN(EditorMadeQuestTest)
#include "editor_made_quest_test.moc"
