// The windowed programs' command lines and identity: --help, --version, the
// "--" and "--name=value" forms, wrong command lines with status 2, the
// arguments' bytes, and the program's icon on every window.
#include "shared/qt/program_command_line.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "shared/qt/program_identity.h"
#include "shared/version.h"

using morvane::shared::qt::CommandLineResult;
using morvane::shared::qt::ReadCommandLine;

namespace {

// Names and descriptions of the two positional arguments; the names make up the end of the usage
// line that help prints.
const std::vector<morvane::shared::qt::PositionalArgument> kQuest = {
    {"QUEST_DIR", "The folder."}, {"MAIN_FILE", "The main file."}};

// Puts "morvane" ahead as the program name, so each test lists only the arguments; two positional
// arguments are allowed unless the test says otherwise.
CommandLineResult Read(const QStringList& arguments, int max_positional = 2) {
    return ReadCommandLine(QStringList{"morvane"} + arguments, "Plays a quest.", kQuest,
                           max_positional);
}

}  // namespace

class ProgramCommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the other slots; the identity and icon test below depends on what it sets.
    void initTestCase() { morvane::shared::qt::ApplyProgramIdentity("morvane"); }

    // An exit_status of 0 means the program should end at once with that status, with the text to
    // print in out and err left empty.
    void helpShowsTheUsageAndEnds() {
        for (const char* option : {"--help", "-h"}) {
            const CommandLineResult result = Read({option});
            QCOMPARE(result.exit_status, std::optional<int>(0));
            QVERIFY2(result.out.contains("Usage: morvane [options] QUEST_DIR MAIN_FILE"),
                     qPrintable(result.out));
            QVERIFY(result.out.contains("--version"));
            QVERIFY(result.out.contains("Plays a quest."));
            QCOMPARE(result.err, QString());
        }
    }

    // --help-all adds Qt's own options, while plain --help only names --help-all and leaves them
    // out.
    void helpAllAddsQtsOwnOptions() {
        const CommandLineResult all = Read({"--help-all"});
        QCOMPARE(all.exit_status, std::optional<int>(0));
        QVERIFY2(all.out.startsWith("Usage: morvane [options] QUEST_DIR MAIN_FILE"),
                 qPrintable(all.out));
        for (const char* option :
             {"--version", "--platform <platformName[:options]>", "--style <style>", "--reverse"})
            QVERIFY2(all.out.contains(option), option);
        const CommandLineResult help = Read({"--help"});
        QVERIFY(help.out.contains("--help-all"));
        QVERIFY(!help.out.contains("--platform"));
    }

    // The version line is the program name, a blank and kVersion, ended by a newline.
    void versionComesFromTheProject() {
        for (const char* option : {"--version", "-v"}) {
            const CommandLineResult result = Read({option});
            QCOMPARE(result.exit_status, std::optional<int>(0));
            QCOMPARE(result.out, QString("morvane ") + morvane::kVersion + "\n");
        }
    }

    // Each row gives the arguments and the positional arguments they should leave; no row ends the
    // program.
    void positionalArgumentsInEveryForm_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("positional");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("folder with blanks")
            << QStringList{"/home/me/My Quests/lantern", "main.txt"}
            << QStringList{"/home/me/My Quests/lantern", "main.txt"};
        QTest::newRow("one holding both")
            << QStringList{"lantern main.txt"} << QStringList{"lantern main.txt"};
        // After "--" every argument counts as positional, even those shaped like options.
        QTest::newRow("after --") << QStringList{"--", "--help", "-x"}
                                  << QStringList{"--help", "-x"};
        // Qt's options are passed over together with the value they take from the next argument,
        // so "offscreen" and "T" are not counted and only "lantern" remains.
        QTest::newRow("Qt's own options, left for the application object")
            << QStringList{"-platform",      "offscreen", "-reverse", "-style=fusion",
                           "--qwindowtitle", "T",         "lantern"}
            << QStringList{"lantern"};
        QTest::newRow("a Qt option after --")
            << QStringList{"--", "-reverse", "-platform"} << QStringList{"-reverse", "-platform"};
    }
    void positionalArgumentsInEveryForm() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, positional);
        const CommandLineResult result = Read(arguments);
        // An empty exit_status means the program goes on to run.
        QCOMPARE(result.exit_status, std::optional<int>());
        QCOMPARE(result.positional, positional);
    }

    // Each row gives the arguments, the most positional arguments allowed and the first line of
    // the error text.
    void aWrongCommandLineIsNamedWithStatusTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("max_positional");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown option")
            << QStringList{"--colour"} << 2 << "morvane: Unknown option 'colour'.";
        QTest::newRow("value on an option that takes none")
            << QStringList{"--version=2"} << 2 << "morvane: Unexpected value after '--version'.";
        QTest::newRow("too many") << QStringList{"a", "b"} << 1 << "morvane: too many arguments";
        QTest::newRow("none taken") << QStringList{"a"} << 0 << "morvane: no arguments are taken";
        // Qt would not read the option with its value after an equals sign, so this is an error
        // that shows the form Qt does read.
        QTest::newRow("a Qt option's value after =, which Qt would pass over")
            << QStringList{"--platform=offscreen"} << 2
            << "morvane: Qt reads its option '-platform' only with the value as the next "
               "argument: -platform <platformName[:options]>";
    }
    void aWrongCommandLineIsNamedWithStatusTwo() {
        QFETCH(QStringList, arguments);
        QFETCH(int, max_positional);
        QFETCH(QString, error);
        const CommandLineResult result = Read(arguments, max_positional);
        QCOMPARE(result.exit_status, std::optional<int>(2));
        // Every error ends with a hint at --help on a line of its own.
        QCOMPARE(result.err, error + "\nTry \"morvane --help\" for more information.\n");
        QCOMPARE(result.out, QString());
    }

    void positionalBytesKeepTheirBytes() {
        // A folder name in Windows-1251, which is no valid UTF-8.
        const char* argv[] = {"morvane", "--", "\xc2\xe0\xf1\xff", "main.txt"};
        // The argument as a QString, decoded from the local 8-bit form of argv.
        const QStringList arguments = {"morvane", "--", QString::fromLocal8Bit(argv[2]),
                                       "main.txt"};
        // mid(1) drops the program name, which Read adds back.
        const CommandLineResult result = Read(arguments.mid(1));
        QCOMPARE(result.positional.size(), 2);
        // Given the argument count, argv and the positional list, it returns each positional
        // argument's bytes as argv held them.
        const std::vector<std::string> bytes =
            morvane::shared::qt::PositionalBytes(4, argv, result.positional);
        QCOMPARE(bytes, (std::vector<std::string>{"\xc2\xe0\xf1\xff", "main.txt"}));
    }

    // Checks what ApplyProgramIdentity set in initTestCase, and that all three program icons draw
    // at 48 by 48.
    void theIdentityIsSetAndEveryWindowShowsTheIcon() {
        QCOMPARE(QCoreApplication::applicationName(), QString("morvane"));
        QCOMPARE(QCoreApplication::organizationName(), QString("Morvane"));
        QCOMPARE(QCoreApplication::applicationVersion(), QString(morvane::kVersion));
        QCOMPARE(QGuiApplication::desktopFileName(), QString("morvane"));
        for (const char* name : {"morvane", "hedrell", "vistrel"}) {
            const QIcon icon = morvane::shared::qt::ProgramIcon(name);
            // Drawn, not just named: the SVG icon engine is there.
            QVERIFY2(!icon.pixmap(48, 48).isNull(), name);
        }
        // A plain widget that was never given an icon, shown so that it gets a window handle.
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.windowHandle());
        const QImage shown = window.windowHandle()->icon().pixmap(32, 32).toImage();
        QVERIFY(!shown.isNull());
        // Comparing the images at 32 by 32 checks the pixels of the window's icon, not just that
        // it has one.
        QCOMPARE(shown, morvane::shared::qt::ProgramIcon("morvane").pixmap(32, 32).toImage());
    }
};

// QTEST_MAIN makes the QApplication that the window test needs and runs the slots in order.
QTEST_MAIN(ProgramCommandLineTest)
#include "program_command_line_test.moc"
