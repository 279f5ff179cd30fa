// Start-up, the selection window and the main menu through the real windows:
// the command line, the missing-file error, Change Directory, and every way
// the program ends.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "game/qt/command_line.h"
#include "shared/qt/program_identity.h"
#include "tests/game/qt/program_driver.h"
#include "tests/support/qt_settings.h"

namespace {

using namespace morvane::test_support;

// Gives "(no menu)" when the menu is not shown or has no such label, so a comparison against a
// quest name fails with a readable value instead of failing on a null label.
QString MenuLabel(const char* name) {
    auto* label = Control<QLabel>(ShownWindow("frmMenu"), QString("Frame1/") + name);
    return label ? label->text() : QString("(no menu)");
}

// Unlike MenuLabel there is no fallback here: the caller must pass a window that holds a line edit
// named `name`.
QString Box(QWidget* window, const char* name) {
    return Control<QLineEdit>(window, name)->text();
}

// Only types into the two boxes, Text1 for the folder and Text2 for the main file; nothing is
// pressed, so the caller decides how OK is clicked and its boxes answered.
void Fill(QWidget* selection, const QString& folder, const QString& file) {
    Control<QLineEdit>(selection, "Text1")->setText(folder);
    Control<QLineEdit>(selection, "Text2")->setText(file);
}

// Clicks directly, with no answering of modal windows; callers wrap it in WithModals when the
// click may open a box.
void ClickIn(QWidget* window, const char* button) {
    QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
}

// Types a selection into the selection window and presses OK; the error box
// that a missing file brings is answered and recorded in `errors`.
Answer Select(const QString& folder, const QString& file, std::vector<Shown>* errors = nullptr) {
    // The lambda copies the folder, file and `errors` pointer, so it stays valid after Select
    // returns and runs later, when the selection window comes up modally. The inner WithModals
    // answers at most the one error box with PressOk; without an error `shown` is empty and
    // `errors` is set to empty.
    return [=](QWidget* selection) {
        Fill(selection, folder, file);
        const std::vector<Shown> shown =
            WithModals([&] { ClickIn(selection, "Command1"); }, {PressOk()});
        if (errors)
            *errors = shown;
    };
}

// All four fields must match, the warning flag included, so an information box with the same text
// does not count.
bool IsFileNotExists(const Shown& shown) {
    return shown.window == "MessageBox" && shown.title == "Error" &&
           shown.text == "Error:file not exists." && shown.warning;
}

}  // namespace

// QTEST_MAIN runs each private slot below as one test, in order of declaration, with a `_data`
// slot feeding rows to its namesake.
class GameWindowStartup : public QObject {
    Q_OBJECT

  private slots:
    // Runs once, before every other slot, so no test reads or writes the player's own settings.
    void initTestCase() { morvane::test_support::UseTestSettings(); }

    void theGamesCommandLineNamesTheQuest() {
        // Two arguments, the folder holding blanks; one argument in the
        // one-line form; options anywhere, and "--".
        Program program;
        // Placed below "My Quests" so the folder path holds a blank that must survive as one
        // argument.
        const std::string quest = program.Example("lantern", "My Quests");
        const QString folder = QString::fromStdString(quest);
        struct Case {
            const char* name;
            QStringList arguments;
        };
        // Each list carries the folder as a single argument, blank included; the second shows "--"
        // is dropped before the positional arguments.
        const Case cases[] = {
            {"two arguments", {"morvane", folder, "main.txt"}},
            {"after --", {"morvane", "--", folder, "main.txt"}},
        };
        for (const Case& c : cases) {
            const morvane::shared::qt::CommandLineResult result =
                morvane::game::qt::ReadGameCommandLine(c.arguments);
            // An empty exit_status means the command line was accepted and the program would go
            // on.
            QVERIFY2(!result.exit_status, c.name);
            std::vector<std::string> bytes;
            for (const QString& argument : result.positional)
                bytes.push_back(argument.toStdString());
            // The positional QStrings are turned into std::string, the form QuestFromArguments
            // takes.
            const auto choice = morvane::game::QuestFromArguments(bytes);
            QVERIFY2(choice, c.name);
            QCOMPARE(choice->QuestDir, quest);
            QCOMPARE(choice->MainFile, std::string("main.txt"));
        }
        // An unknown option gives exit status 2 rather than a quest.
        const morvane::shared::qt::CommandLineResult wrong =
            morvane::game::qt::ReadGameCommandLine({"morvane", "--bogus"});
        QCOMPARE(wrong.exit_status, std::optional<int>(2));

        // The two-argument form opens the menu of a folder with blanks.
        QVERIFY(WithModals([&] {
                    // Starts from the parsed choice instead of a command-line string; WithModals
                    // with no answers must see no modal window open.
                    program.windows().Start(morvane::game::QuestFromArguments({quest, "main.txt"}));
                }).empty());
        QVERIFY(ShownWindow("frmMenu"));
        QCOMPARE(MenuLabel("lblName"), QString("The Last Lantern"));
        QCOMPARE(program.game().State().QuestDir, quest);
    }

    void everyWindowShowsTheProgramsIcon() {
        // Applied before any window exists; each window's icon is then compared with this program
        // icon rendered at 32 by 32 pixels.
        morvane::shared::qt::ApplyProgramIdentity("morvane");
        const QImage icon = morvane::shared::qt::ProgramIcon("morvane").pixmap(32, 32).toImage();
        QVERIFY(!icon.isNull());
        Program program;
        const std::string quest = program.Example("lantern");
        // The empty command line shows the selection window first; NewGameOf then starts again
        // with the quest and presses New Game, so all three windows have been created.
        program.Start("");
        QVERIFY(ShownWindow("frmSel"));
        program.NewGameOf(quest);
        for (const char* name : {"frmSel", "frmMenu", "frmMain"}) {
            QWidget* window = nullptr;
            // Keeps the last top-level widget with that name, shown or not, unlike ShownWindow.
            for (QWidget* top : QApplication::topLevelWidgets())
                window = top->objectName() == name ? top : window;
            QVERIFY2(window && window->windowHandle(), name);
            QCOMPARE(window->windowHandle()->icon().pixmap(32, 32).toImage(), icon);
        }
    }

    void theInstalledGameOffersTheInstalledExample() {
        // An installation in miniature: the program's folder, and the
        // examples where they are installed as seen from it.
        morvane::test_support::TempDir root;
        const std::filesystem::path bin = root.path() / "bin";
        // The example sits where the installation puts it relative to the program's folder, the
        // relative path coming from MORVANE_EXAMPLES_FROM_BINDIR.
        const std::filesystem::path example = bin / MORVANE_EXAMPLES_FROM_BINDIR / "lantern";
        std::filesystem::create_directories(example.parent_path());
        QVERIFY(morvane::test_support::CopyExampleQuest("lantern", example));
        // Built directly over the miniature bin folder, without the fixed random source and clock
        // that Program supplies.
        morvane::game::qt::GameWindows windows(bin.string());
        windows.Start("");
        QWidget* selection = ShownWindow("frmSel");
        QVERIFY(selection);
        auto* folder = Control<QLineEdit>(selection, "Text1");
        auto* file = Control<QLineEdit>(selection, "Text2");
        // The hint is the canonical path, so any ".." in the relative installed path is resolved
        // away.
        QCOMPARE(folder->placeholderText(),
                 QString::fromStdString(std::filesystem::canonical(example).string()));
        QCOMPARE(file->placeholderText(), QString("main.txt"));
        // The example appears only as placeholder text; the boxes themselves stay empty until
        // typed into.
        QCOMPARE(folder->text(), QString());
        QCOMPARE(file->text(), QString());

        // The folder as the hint names it, or below the program's folder.
        for (const QString& typed :
             {folder->placeholderText(), QString(MORVANE_EXAMPLES_FROM_BINDIR "/lantern")}) {
            Fill(selection, typed, "main.txt");
            QVERIFY(WithModals([&] { ClickIn(selection, "Command1"); }).empty());
            QVERIFY2(ShownWindow("frmMenu"), qPrintable(typed));
            QCOMPARE(MenuLabel("lblName"), QString("The Last Lantern"));
            // OK hid the selection window; it is shown again so the next typed form goes through
            // the same window.
            selection->show();
        }
    }

    void theSelectionTakesAnAbsoluteFolderAsItIs() {
        Program program;
        // A separate temporary folder, so the quest lies outside the program's folder and nothing
        // below it can match.
        morvane::test_support::TempDir elsewhere;
        const std::filesystem::path folder = elsewhere.path() / "My Quests" / "lantern";
        std::filesystem::create_directories(folder.parent_path());
        QVERIFY(morvane::test_support::CopyExampleQuest("lantern", folder));
        QVERIFY(program.Start("").empty());
        QWidget* selection = ShownWindow("frmSel");
        QVERIFY(selection);
        // No example lies beside this program: no hint.
        QCOMPARE(Control<QLineEdit>(selection, "Text1")->placeholderText(), QString());
        Fill(selection, QString::fromStdString(folder.string()), "main.txt");
        QVERIFY(WithModals([&] { ClickIn(selection, "Command1"); }).empty());
        QVERIFY(ShownWindow("frmMenu"));
        QCOMPARE(MenuLabel("lblName"), QString("The Last Lantern"));
        // The absolute folder is kept exactly as typed, not joined to the program's folder.
        QCOMPARE(program.game().State().QuestDir, folder.string());
    }

    void aQuestOnTheCommandLineOpensTheMenu() {
        Program program;
        const std::string quest = program.Example("lantern");
        // The one-line form: folder and main file in a single string split on the blank.
        QVERIFY(program.Start(quest + " main.txt").empty());
        QVERIFY(ShownWindow("frmMenu"));
        QVERIFY(!ShownWindow("frmSel"));
        QCOMPARE(MenuLabel("lblName"), QString("The Last Lantern"));
        QCOMPARE(MenuLabel("lblAuthor"), QString("The Morvane team"));
        QCOMPARE(program.game().State().QuestDir, quest);
    }

    void theMenusLanguageEntryPlaysTheTranslation() {
        Program program;
        program.Start(program.Example("lantern") + " main.txt");
        QWidget* menu = ShownWindow("frmMenu");
        QVERIFY(menu);
        // The language entries are reached by right-clicking the menu window.
        QCOMPARE(menu->contextMenuPolicy(), Qt::ActionsContextMenu);
        auto* russian = menu->findChild<QAction*>("mnuLanguage_ru");
        auto* original = menu->findChild<QAction*>("mnuLanguage_original");
        QVERIFY(russian && original);
        QVERIFY(original->isChecked());
        // Switching the language must open no box; the menu's labels are redrawn in the
        // translation.
        QVERIFY(WithModals([&] { russian->trigger(); }).empty());
        QCOMPARE(MenuLabel("lblName"), QString::fromUtf8("Последний фонарь"));
        QVERIFY(menu->findChild<QAction*>("mnuLanguage_ru")->isChecked());
        program.Click("frmMenu", "Command1");
        // New Game after the switch plays the translated quest, so the play window's caption is
        // translated too.
        QCOMPARE(program.Caption(), QString::fromUtf8("Гавань Солтмир"));
        // Back in the menu after the game, the original again.
        program.game().Quit();
        QVERIFY(WithModals([&] {
                    menu->findChild<QAction*>("mnuLanguage_original")->trigger();
                }).empty());
        QCOMPARE(MenuLabel("lblName"), QString("The Last Lantern"));
    }

    void aCommandLineNamingNoFileSaysSoAndOpensTheSelection() {
        Program program;
        const std::vector<Shown> shown =
            program.Start(program.dir.path().string() + " missing.txt", {PressOk()});
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(IsFileNotExists(shown[0]));
        QVERIFY(ShownWindow("frmSel"));
        QVERIFY(!ShownWindow("frmMenu"));
    }

    void anEmptyCommandLineOpensTheSelectionAndOkOpensTheMenu() {
        Program program;
        // Copied below "quests" inside the test folder, so the relative "quests/lantern" typed
        // below resolves there.
        const std::string quest = program.Example("lantern", "quests");
        QVERIFY(program.Start("").empty());
        QWidget* selection = ShownWindow("frmSel");
        QVERIFY(selection);
        QVERIFY(!ShownWindow("frmMenu"));
        QCOMPARE(Box(selection, "Text1"), QString());
        QCOMPARE(Box(selection, "Text2"), QString());

        // A missing file: the error, and everything stays as it was.
        Fill(selection, "quests/lantern", "missing.txt");
        std::vector<Shown> shown = WithModals([&] { ClickIn(selection, "Command1"); }, {PressOk()});
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(IsFileNotExists(shown[0]));
        QVERIFY(selection->isVisible());
        QCOMPARE(Box(selection, "Text1"), QString("quests/lantern"));
        QCOMPARE(Box(selection, "Text2"), QString("missing.txt"));
        QVERIFY(!ShownWindow("frmMenu"));
        // A refused selection sets neither the quest folder nor the main file in the game state.
        QCOMPARE(program.game().State().QuestDir, std::string());
        QCOMPARE(program.game().State().MainFile, std::string());

        // The folder is taken below the program's own folder.
        Fill(selection, "quests/lantern", "main.txt");
        QVERIFY(WithModals([&] { ClickIn(selection, "Command1"); }).empty());
        QVERIFY(!selection->isVisible());
        QVERIFY(ShownWindow("frmMenu"));
        QCOMPARE(MenuLabel("lblName"), QString("The Last Lantern"));
        QCOMPARE(program.game().State().QuestDir, quest);
        QCOMPARE(program.game().State().MainFile, std::string("main.txt"));
        // Choosing a quest through OK never counts as ending the program.
        QCOMPARE(program.EndCount(), 0);
    }

    void changeDirectoryOkChoosesTheNewQuestAndKeepsTheBoxes() {
        Program program;
        // Copied to the test folder's "endings" folder, so the relative name typed in the
        // selection resolves to it.
        program.Fixture("endings");
        program.Start(program.Example("lantern") + " main.txt");
        // Command4 is Change Directory; the outer list records only the selection window, since
        // any error box would be answered and recorded inside Select's own WithModals.
        const std::vector<Shown> shown =
            program.Click("frmMenu", "Command4", {Select("endings", "main.txt")});
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].window, QString("frmSel"));
        QCOMPARE(shown[0].title, QString("Select file"));
        QVERIFY(!ShownWindow("frmSel"));
        QCOMPARE(MenuLabel("lblName"), QString("Three Endings"));

        // Shown again, it holds the last selection.
        QString folder, file;
        // Reads the boxes and closes without OK, so the quest chosen above stays.
        program.Click("frmMenu", "Command4", {[&](QWidget* selection) {
                          folder = Box(selection, "Text1");
                          file = Box(selection, "Text2");
                          selection->close();
                      }});
        QCOMPARE(folder, QString("endings"));
        QCOMPARE(file, QString("main.txt"));

        program.Click("frmMenu", "Command1");
        // The game now plays the endings fixture, whose first location has this caption.
        QCOMPARE(program.Caption(), QString("Crossroads"));
    }

    void changeDirectoryClosedOrRefusedKeepsTheOldQuest() {
        Program program;
        program.Start(program.Example("lantern") + " main.txt");
        // A missing file: the error over the selection window, which stays.
        std::vector<Shown> errors;
        bool still_open = false;
        program.Click("frmMenu", "Command4", {[&](QWidget* selection) {
                          Select("quests", "nothing.txt", &errors)(selection);
                          // Read before closing, to show the error box left the selection window
                          // open.
                          still_open = selection->isVisible();
                          selection->close();
                      }});
        QCOMPARE(errors.size(), std::size_t(1));
        QVERIFY(IsFileNotExists(errors[0]));
        QVERIFY(still_open);
        QCOMPARE(MenuLabel("lblName"), QString("The Last Lantern"));

        // Closed through its close box, it opens with empty boxes again.
        QString folder = "?";
        program.Click("frmMenu", "Command4", {[&](QWidget* selection) {
                          folder = Box(selection, "Text1");
                          selection->close();
                      }});
        QCOMPARE(folder, QString());
        QCOMPARE(program.EndCount(), 0);
        program.Click("frmMenu", "Command1");
        // The lantern quest is still the one New Game plays.
        QCOMPARE(program.Caption(), QString("Saltmere Harbour"));
    }

    void everyWayOfEndingTheProgram_data() {
        // Each row's name and value are the same string, which the test slot compares to pick its
        // way of ending.
        QTest::addColumn<QString>("how");
        QTest::newRow("menu Quit") << "menu Quit";
        QTest::newRow("menu closed") << "menu closed";
        QTest::newRow("selection Quit at start-up") << "selection Quit at start-up";
        QTest::newRow("selection closed at start-up") << "selection closed at start-up";
        QTest::newRow("selection Quit over the menu") << "selection Quit over the menu";
    }
    void everyWayOfEndingTheProgram() {
        QFETCH(QString, how);
        Program program;
        const std::string quest = program.Example("lantern");
        // Rows naming start-up begin with an empty command line, so the selection window comes
        // first; the others start at the menu.
        program.Start(how.contains("start-up") ? "" : quest + " main.txt");
        // Command3 is the menu's Quit and Command2 the selection window's; the last row opens
        // Change Directory and presses Quit there.
        if (how == "menu Quit")
            program.Click("frmMenu", "Command3");
        else if (how == "menu closed")
            ShownWindow("frmMenu")->close();
        else if (how == "selection Quit at start-up")
            program.Click("frmSel", "Command2");
        else if (how == "selection closed at start-up")
            ShownWindow("frmSel")->close();
        else
            program.Click("frmMenu", "Command4",
                          {[](QWidget* selection) { ClickIn(selection, "Command2"); }});
        // Exactly one programEnded signal, whichever way was taken, and afterwards none of the
        // three windows is shown.
        QCOMPARE(program.EndCount(), 1);
        QVERIFY(program.windows().Ended());
        for (const char* window : {"frmMenu", "frmSel", "frmMain"})
            QVERIFY2(!ShownWindow(window), window);
    }
};

// Builds the application and runs the slots; the moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(GameWindowStartup)
#include "startup_test.moc"
