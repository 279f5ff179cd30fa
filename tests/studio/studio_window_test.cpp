// The studio's window on the example quest, offscreen: the Outline, a
// defect typed and mended, structure edits, an exit pair from the map, a
// file changed by another program, and a file in the 8-bit code page.
#include "studio/qt/studio_window.h"

#include <Qsci/qscicommandset.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGraphicsView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "bench/quest_generator.h"
#include "lint/lint.h"
#include "shared/atomic_file.h"
#include "studio/language_answers.h"
#include "studio/new_quest.h"
#include "studio/panes/qt/map_pane.h"
#include "studio/panes/qt/play_pane.h"
#include "studio/panes/qt/verdict_pane.h"
#include "studio/panes/qt/walkthroughs_pane.h"
#include "studio/qt/find_dialog.h"
#include "studio/qt/location_form.h"
#include "studio/qt/main_file_form.h"
#include "studio/qt/outline_panel.h"
#include "studio/qt/publish_runner.h"
#include "studio/qt/quest_editor.h"
#include "tests/support/example_quest.h"
#include "tests/support/qt_accessible.h"
#include "tests/support/qt_modal.h"
#include "tests/support/qt_settings.h"
#include "tests/support/temp_dir.h"

using morvane::studio::panes::qt::PlayPane;
using morvane::studio::panes::qt::VerdictPane;
using morvane::studio::panes::qt::WalkthroughsPane;
using morvane::studio::qt::PublishRunner;
using morvane::studio::qt::QuestEditor;
using morvane::studio::qt::StudioWindow;
using morvane::test_support::AccessibleName;
using morvane::test_support::PressYes;
using morvane::test_support::ReadBytes;
using morvane::test_support::TempDir;
using morvane::test_support::TypeAndOk;
using morvane::test_support::WithModals;

namespace {

QStringList TreeTexts(QTreeWidget* tree, bool visible_only = false) {
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (!visible_only || !(*it)->isHidden())
            texts << (*it)->text(0);
    }
    return texts;
}

// Every row of the tree with the line it leads to.
QStringList RowsWithLines(QTreeWidget* tree) {
    QStringList rows;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        rows << (*it)->text(0) + QStringLiteral(" @") + (*it)->data(0, Qt::UserRole + 1).toString();
    return rows;
}

QStringList ProblemCodes(StudioWindow& window) {
    auto* problems = window.findChild<QTreeWidget*>(QStringLiteral("ProblemsList"));
    QStringList codes;
    for (int i = 0; i < problems->topLevelItemCount(); ++i)
        codes << problems->topLevelItem(i)->text(1);
    return codes;
}

// Answers the next input box with `text`; any other box that shows first
// is closed, as the author would (so a test of a box that never shows
// fails instead of waiting for ever).
void AnswerInputBox(const QString& text) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, text] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QInputDialog*>(modal)) {
            box->setTextValue(text);
            box->accept();
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            other->reject();
        } else {
            return;
        }
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

QString StatusLine(StudioWindow& window) {
    return window.statusBar()->currentMessage();
}

// Problems' rows of `code`, each "file:line message".
QStringList ProblemRows(StudioWindow& window, const QString& code) {
    auto* problems = window.findChild<QTreeWidget*>(QStringLiteral("ProblemsList"));
    QStringList rows;
    for (int i = 0; i < problems->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = problems->topLevelItem(i);
        if (row->text(1) == code)
            rows << row->text(2) + ":" + row->text(3) + " " + row->text(4);
    }
    return rows;
}

// Lint of the quest as saved on the disk.
std::vector<morvane::quest::Finding> LintOnDisk(const std::string& dir) {
    return morvane::lint::LintQuest(morvane::quest::ReadQuest(dir, "main.txt"));
}

// Puts the cursor on the first line of `editor` that starts with `start`,
// from the line `from` (from 1) on.
void CursorToLine(QuestEditor* editor, const QString& start, int from = 1) {
    for (int line = from - 1; line < editor->lines(); ++line) {
        if (editor->text(line).startsWith(start)) {
            editor->setCursorPosition(line, 0);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no line starts with ") + start));
}

int LineOf(QuestEditor* editor, const QString& start, int from = 1) {
    for (int line = from - 1; line < editor->lines(); ++line) {
        if (editor->text(line).startsWith(start))
            return line + 1;
    }
    return 0;
}

// The fixture quest with three variables, open in a window whose
// questions are recorded ("title: text") and answered with `answer`.
struct VariablesQuest {
    TempDir dir;
    StudioWindow window;
    QStringList asked;
    bool answer = false;
    std::string original = morvane::test_support::FixtureBytes("studio_variables", "main.txt");

    bool Open() {
        dir.Write("main.txt", original);
        dir.Write("rooms.txt",
                  morvane::test_support::FixtureBytes("studio_variables", "rooms.txt"));
        window.ask = [this](const QString& title, const QString& text) {
            asked << title + QStringLiteral(": ") + text;
            return answer;
        };
        QString error;
        return window.OpenQuest(dir.path().string(), "main.txt", &error);
    }
    QTableWidget* Table() {
        return window.MainForm()->findChild<QTableWidget*>(QStringLiteral("Variables"));
    }
};

QWidget* PlayWindowOf(PlayPane* play) {
    return play->findChild<QWidget*>(QStringLiteral("frmMain"));
}

// Do It on the action shown with `caption`.
void DoAction(PlayPane* play, const QString& caption) {
    auto* list = PlayWindowOf(play)->findChild<QListWidget*>(QStringLiteral("List1"));
    const auto found = list->findItems(caption, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(caption));
    list->setCurrentItem(found.front());
    PlayWindowOf(play)->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
}

// A compass button of the play window ("Command6" is north).
void Go(PlayPane* play, const char* button) {
    auto* exit = PlayWindowOf(play)->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(exit && exit->isEnabled(), button);
    exit->click();
}

// The quest of the explorer's fixture "explore_one_way" (its east door
// drops into a pit with no way out: a soft-lock) in two files, the pit in
// rooms.txt, open in a window whose session explores soon after a check.
struct PitQuest {
    TempDir dir;
    StudioWindow window;
    std::string main;
    std::string rooms;   // the pit without a way out
    std::string mended;  // the pit with a ladder back west

    PitQuest() {
        const std::string whole =
            morvane::test_support::FixtureBytes("explore_one_way", "main.txt");
        const std::size_t locations = whole.find("<LOC_ 1>");
        main = whole.substr(0, locations);
        main.replace(main.find("Num= 0"), 6, "Num= 1\r\nRes 1=rooms.txt");
        rooms = whole.substr(locations);
        mended = rooms;
        mended.replace(mended.find("W=0", mended.find("<LOC_ 3>")), 3, "W=1");
    }
    bool Open(const std::string& rooms_bytes) {
        dir.Write("main.txt", main);
        dir.Write("rooms.txt", rooms_bytes);
        window.session_settings.explore_delay = std::chrono::milliseconds(50);
        QString error;
        return window.OpenQuest(dir.path().string(), "main.txt", &error);
    }
};

const QString kDoze = QStringLiteral("Doze by the fire (save game)");
// A small quest whose diary saves the game, in the folder "new", open in
// a window.
struct SavesQuest {
    TempDir dir;
    StudioWindow window;
    std::string main = morvane::test_support::FixtureBytes("replay_saves", "main.txt");
    std::string rooms = morvane::test_support::FixtureBytes("replay_saves", "rooms.txt");

    bool Open() {
        dir.Write("new/main.txt", main);
        dir.Write("new/rooms.txt", rooms);
        QString error;
        return window.OpenQuest(dir.File("new"), "main.txt", &error);
    }
};

class StudioWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { morvane::test_support::UseTestSettings(); }

    void init() {
        dir_ = std::make_unique<TempDir>();
        QVERIFY(morvane::test_support::CopyExampleQuest("lantern", dir_->path()));
        window_ = std::make_unique<StudioWindow>();
        // The explorer's notes on the example quest (a death, an end) would
        // join Problems a while after each check; the tests of lint see
        // lint alone, those of the explorer open their own quests.
        window_->session_settings.explore = false;
        window_->ask = [this](const QString&, const QString& text) {
            asked_ << text;
            return answer_;
        };
        asked_.clear();
        QString error;
        QVERIFY2(window_->OpenQuest(dir_->path().string(), "main.txt", &error), qPrintable(error));
    }

    void cleanup() {
        window_.reset();
        dir_.reset();
    }

    void docksCarryTheirNames() {
        for (const char* name :
             {"Outline", "Problems", "Play", "Variables", "Map", "Verdict", "Walkthroughs"}) {
            auto* dock = window_->findChild<QDockWidget*>(QString::fromLatin1(name) + "Dock");
            QVERIFY2(dock, name);
            QCOMPARE(dock->accessibleName(), QString::fromLatin1(name));
        }
    }

    // Every pane open, the window still fits a small laptop's screen: a
    // pane that needs more room scrolls.
    void theWindowFitsASmallScreen() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        const QSize least = window_->minimumSizeHint();
        QVERIFY2(least.height() <= 700 && least.width() <= 1280,
                 qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
    }

    // Play on a row of the Verdict plays its path in the Play pane and
    // brings that pane forward from behind the Map.
    void playOnAVerdictRowBringsThePlayPaneForward() {
        window_->show();
        auto* verdict = window_->findChild<VerdictPane*>(QStringLiteral("Verdict"));
        QVERIFY(verdict);
        QTRY_VERIFY_WITH_TIMEOUT(verdict->Current().has_value(), 60000);
        auto* play_dock = window_->findChild<QDockWidget*>(QStringLiteral("PlayDock"));
        window_->findChild<QDockWidget*>(QStringLiteral("MapDock"))->raise();
        QTRY_VERIFY(play_dock->visibleRegion().isEmpty());
        auto* button = verdict->findChild<QPushButton*>(QStringLiteral("playPath"));
        QVERIFY(button);
        button->click();
        QTRY_VERIFY(!play_dock->visibleRegion().isEmpty());
    }

    // The rules file opens in an editor tab from the Verdict, and what is
    // typed there is checked at once: Problems and squiggles, unsaved.
    void theRulesFileIsWrittenAndCheckedInTheEditor() {
        auto* verdict = window_->findChild<VerdictPane*>(QStringLiteral("Verdict"));
        auto* edit_rules = verdict->findChild<QPushButton*>(QStringLiteral("editRules"));
        QVERIFY(edit_rules);
        edit_rules->click();
        QuestEditor* editor = window_->CurrentEditor();
        QVERIFY(editor);
        QVERIFY(editor->Path().size() > 14 &&
                editor->Path().substr(editor->Path().size() - 14) == "/rules.morvane");
        editor->setText(
            QStringLiteral("# promises\nsolvent: coins>0\ncoins>0 at location 999\n"
                           "coin>0\n"));
        window_->RefreshNow();
        QVERIFY2(ProblemCodes(*window_).contains(QStringLiteral("bad-rule")),
                 qPrintable(ProblemCodes(*window_).join(" ")));
        QVERIFY(ProblemCodes(*window_).contains(QStringLiteral("unknown-variable")));
        QStringList placed;
        for (const auto& finding : editor->Placed())
            placed << QStringLiteral("%1 %2")
                          .arg(finding.line)
                          .arg(QString::fromStdString(finding.finding.code));
        QCOMPARE(placed, (QStringList{"2 bad-rule", "3 always-holds", "3 unknown-variable"}));
        editor->setText(QStringLiteral("# promises\nsolvent: coins>0\n"));
        window_->RefreshNow();
        QVERIFY(editor->Placed().empty());
        QVERIFY(!ProblemCodes(*window_).contains(QStringLiteral("bad-rule")));
        QVERIFY(!std::filesystem::exists(dir_->path() / "rules.morvane"));  // not saved
    }

    void outlineListsTheLocations() {
        auto* tree = window_->findChild<QTreeWidget*>(QStringLiteral("OutlineTree"));
        const QStringList rows = TreeTexts(tree);
        QVERIFY(rows.contains(QStringLiteral("main.txt (main file)")));
        QVERIFY(rows.contains(QStringLiteral("town.txt")));
        QVERIFY(rows.contains(QStringLiteral("1  Saltmere Harbour")));
        QVERIFY(rows.contains(QStringLiteral("10  Cliff Path")));
        QVERIFY(rows.contains(QStringLiteral("51  Brass key  [item]")));
        QVERIFY(rows.contains(QStringLiteral("coins = 2")));

        auto* filter = window_->findChild<QLineEdit*>(QStringLiteral("OutlineFilter"));
        filter->setText(QStringLiteral("cliff"));
        const QStringList shown = TreeTexts(tree, true);
        QVERIFY(shown.contains(QStringLiteral("10  Cliff Path")));
        QVERIFY(!shown.contains(QStringLiteral("1  Saltmere Harbour")));

        // Choosing a row opens its place.
        QTreeWidgetItem* cliff =
            tree->findItems(QStringLiteral("10  Cliff Path"), Qt::MatchRecursive).value(0);
        QVERIFY(cliff);
        emit tree->itemActivated(cliff, 0);
        QuestEditor* editor = window_->CurrentEditor();
        QVERIFY(editor->Path().size() >= 9 &&
                editor->Path().substr(editor->Path().size() - 9) == "tower.txt");
        QCOMPARE(editor->text(editor->CursorLine() - 1).trimmed(), QStringLiteral("<LOC_ 10>"));
    }

    void aTypedDefectShowsInProblemsAndGoes() {
        QVERIFY(ProblemCodes(*window_).isEmpty());
        QuestEditor* editor = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(editor->Path(), 1);
        const int line = LineOf(editor, QStringLiteral("N=2"));
        editor->setCursorPosition(line - 1, 3);
        QTest::keyClicks(editor, QStringLiteral("99"));
        QCOMPARE(editor->text(line - 1).trimmed(), QStringLiteral("N=299"));
        QTRY_VERIFY(ProblemCodes(*window_).contains(QStringLiteral("missing-location")));
        QVERIFY(!editor->Placed().empty());
        QCOMPARE(editor->Placed().front().line, line - 1);

        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTRY_VERIFY(ProblemCodes(*window_).isEmpty());
        QVERIFY(editor->Placed().empty());
    }

    // A change in one file shows in the squiggles of another that reads as
    // before: a variable renamed in the main file is unknown in town.txt.
    void squigglesFollowAChangeInAnotherFile() {
        QuestEditor* town = window_->EditorFor(dir_->File("town.txt"));
        QuestEditor* main = window_->EditorFor(dir_->File("main.txt"));
        window_->RefreshNow();
        QVERIFY(town->Placed().empty());
        const int line = LineOf(main, QStringLiteral("Var 2A=coins"));
        main->setCursorPosition(line - 1, main->text(line - 1).trimmed().size());
        QTest::keyClicks(main, QStringLiteral("x"));
        QTRY_VERIFY(!town->Placed().empty());
        QTest::keyClick(main, Qt::Key_Backspace);
        QTRY_VERIFY(town->Placed().empty());
    }

    void structureEditsRenumberAndRecount() {
        QuestEditor* editor = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(editor->Path(), 1);
        const int location = LineOf(editor, QStringLiteral("<LOC_ 2>"));
        editor->setCursorPosition(location - 1, 0);
        QVERIFY(window_->AddActionHere(QStringLiteral("Whistle a tune")));
        QVERIFY(window_->AddTextHere(QStringLiteral("A fiddler plays.")));
        CursorToLine(editor, QStringLiteral("Actn_ 1="), location);
        const QString first = editor->text(editor->CursorLine() - 1).mid(8).trimmed();
        QVERIFY(window_->MoveActionHere(1));
        QCOMPARE(
            editor->text(LineOf(editor, QStringLiteral("Actn_ 2="), location) - 1).mid(8).trimmed(),
            first);
        const int whistle = LineOf(editor, QStringLiteral("ActNum="), location);
        QCOMPARE(editor->text(whistle - 1).trimmed(), QStringLiteral("ActNum= 5"));
        // The added action goes again.
        for (int line = location; line < editor->lines(); ++line) {
            if (editor->text(line - 1).contains(QStringLiteral("=Whistle a tune"))) {
                editor->setCursorPosition(line - 1, 0);
                break;
            }
        }
        QVERIFY(window_->DeleteHere());
        QCOMPARE(editor->text(whistle - 1).trimmed(), QStringLiteral("ActNum= 4"));
        QVERIFY(window_->NewLocation(QStringLiteral("Boathouse")));
        QVERIFY(window_->AddStepHere(QStringLiteral("#coins+1")) == false);
        QVERIFY(window_->AddActionHere(QStringLiteral("Row out")));
        CursorToLine(window_->CurrentEditor(), QStringLiteral("Actn_ 1=Row out"));
        QVERIFY(window_->AddStepHere(QStringLiteral("#coins+1")));
        QVERIFY2(ProblemCodes(*window_).isEmpty(),
                 qPrintable(ProblemCodes(*window_).join(QLatin1Char(' '))));
        QVERIFY(window_->SaveAll());
        const auto findings = LintOnDisk(dir_->path().string());
        std::string text;
        for (const auto& finding : findings)
            text += finding.file + ":" + std::to_string(finding.line) + " " + finding.code + "\n";
        QVERIFY2(findings.empty(), text.c_str());
        const std::string town = ReadBytes(dir_->File("town.txt"));
        QVERIFY(town.find("<LOC_ 54>\r\nTitle=Boathouse\r\n") != std::string::npos ||
                ReadBytes(dir_->File("tower.txt")).find("Title=Boathouse") != std::string::npos);
    }

    // With the cursor in an action's section of steps, Add Step, Move and
    // Delete are about that action, and Delete on a step line that step.
    void theStructureEditsWorkFromASectionOfSteps() {
        QuestEditor* editor = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(editor->Path(), 1);
        const auto steps_of = [&](const QString& header) {
            const int at = LineOf(editor, header);
            return editor->text(LineOf(editor, QStringLiteral("Steps="), at) - 1).trimmed();
        };
        CursorToLine(editor, QStringLiteral("S 1=#coins+1"), LineOf(editor, "<ACT_ 2_ 3>"));
        QVERIFY(window_->AddStepHere(QStringLiteral("MA second coin? No.")));
        QCOMPARE(steps_of(QStringLiteral("<ACT_ 2_ 3>")), QStringLiteral("Steps= 3"));
        QVERIFY(editor->text().contains(QStringLiteral("S 3=MA second coin? No.")));
        CursorToLine(editor, QStringLiteral("S 1=#coins+1"), LineOf(editor, "<ACT_ 2_ 3>"));
        QVERIFY(window_->DeleteHere());
        QCOMPARE(steps_of(QStringLiteral("<ACT_ 2_ 3>")), QStringLiteral("Steps= 2"));
        QVERIFY(editor->text(LineOf(editor, QStringLiteral("<ACT_ 2_ 3>")) + 1)
                    .startsWith(QStringLiteral("S 1=MBram flips you a coin.")));
        // On the header of the section: the action itself.
        const QString third = editor->text(
            LineOf(editor, QStringLiteral("Actn_ 3="), LineOf(editor, "<LOC_ 2>")) - 1);
        CursorToLine(editor, QStringLiteral("<ACT_ 2_ 3>"));
        QVERIFY(window_->MoveActionHere(-1));
        QCOMPARE(
            editor->text(LineOf(editor, QStringLiteral("Actn_ 2="), LineOf(editor, "<LOC_ 2>")) - 1)
                .mid(8),
            third.mid(8));
        QVERIFY(asked_.isEmpty());
        QVERIFY2(ProblemCodes(*window_).isEmpty(),
                 qPrintable(ProblemCodes(*window_).join(QLatin1Char(' '))));
    }

    // Before a quest is open the structure edits refuse, as they do with
    // the cursor outside any location.
    void theStructureEditsRefuseWithoutAQuest() {
        StudioWindow empty;
        QVERIFY(!empty.AddStepHere(QStringLiteral("W")));
        QVERIFY(!empty.MoveActionHere(1));
        QVERIFY(!empty.DeleteHere());
        QVERIFY(!empty.AddTextHere(QStringLiteral("A text.")));
        QVERIFY(!empty.AddActionHere(QStringLiteral("An action")));
        QVERIFY(!empty.NewLocation(QStringLiteral("A place")));
    }

    void anExitPairFromTheMapIsOneUndoStep() {
        const std::string town = ReadBytes(dir_->File("town.txt"));
        const std::string tower = ReadBytes(dir_->File("tower.txt"));
        // Location 4 (town.txt) east to 13 (tower.txt), and 13 west back.
        QVERIFY(window_->SetExitPair(4, 6, 13));
        QuestEditor* town_editor = window_->EditorFor(dir_->File("town.txt"));
        QuestEditor* tower_editor = window_->EditorFor(dir_->File("tower.txt"));
        const int four = LineOf(town_editor, QStringLiteral("<LOC_ 4>"));
        const int thirteen = LineOf(tower_editor, QStringLiteral("<LOC_ 13>"));
        QCOMPARE(town_editor->text(LineOf(town_editor, QStringLiteral("E="), four) - 1).trimmed(),
                 QStringLiteral("E=13"));
        QCOMPARE(
            tower_editor->text(LineOf(tower_editor, QStringLiteral("W="), thirteen) - 1).trimmed(),
            QStringLiteral("W=4"));
        window_->OpenAt(town_editor->Path(), 1);
        window_->Undo();
        QVERIFY(window_->SaveAll());
        QCOMPARE(ReadBytes(dir_->File("town.txt")), town);
        QCOMPARE(ReadBytes(dir_->File("tower.txt")), tower);

        // Within one file the pair is one step of that file's editor.
        QVERIFY(window_->SetExitPair(1, 0, 3));
        window_->OpenAt(town_editor->Path(), 1);
        window_->Undo();
        QVERIFY(window_->SaveAll());
        QCOMPARE(ReadBytes(dir_->File("town.txt")), town);
    }

    // A line typed into one file moves that file's rows and no other's; the
    // tree then shows what a new Outline shows.
    void outlineFollowsAnEditInOneFile() {
        auto* tree = window_->findChild<QTreeWidget*>(QStringLiteral("OutlineTree"));
        QTreeWidgetItem* tower =
            tree->findItems(QStringLiteral("10  Cliff Path"), Qt::MatchRecursive).value(0);
        QVERIFY(tower);
        const int harbour_line =
            tree->findItems(QStringLiteral("1  Saltmere Harbour"), Qt::MatchRecursive)
                .value(0)
                ->data(0, Qt::UserRole + 1)
                .toInt();
        QuestEditor* editor = window_->EditorFor(dir_->File("town.txt"));
        editor->insertAt(QStringLiteral("\r\n"), 0, 0);
        CursorToLine(editor, QStringLiteral("Title=Saltmere Harbour"));
        editor->setCursorPosition(editor->CursorLine() - 1, 6);
        QTest::keyClicks(editor, QStringLiteral("Old "));
        window_->RefreshNow();
        QTreeWidgetItem* harbour =
            tree->findItems(QStringLiteral("1  Old Saltmere Harbour"), Qt::MatchRecursive).value(0);
        QVERIFY(harbour);
        QCOMPARE(harbour->data(0, Qt::UserRole + 1).toInt(), harbour_line + 1);
        QCOMPARE(tree->findItems(QStringLiteral("10  Cliff Path"), Qt::MatchRecursive).value(0),
                 tower);
        morvane::studio::qt::OutlinePanel fresh;
        fresh.Show(window_->Session()->Outline());
        QCOMPARE(RowsWithLines(tree), RowsWithLines(fresh.Tree()));
    }

    void aFileChangedOnDiskShows() {
        QuestEditor* editor = window_->EditorFor(dir_->File("town.txt"));
        std::string town = ReadBytes(dir_->File("town.txt"));
        town.replace(town.find("Title=Saltmere Harbour"), 22, "Title=Saltmere Quay");
        dir_->Write("town.txt", town);
        QTRY_VERIFY(editor->text().contains(QStringLiteral("Title=Saltmere Quay")));
        QVERIFY(asked_.isEmpty());
        QVERIFY(!editor->isModified());
        auto* tree = window_->findChild<QTreeWidget*>(QStringLiteral("OutlineTree"));
        QVERIFY(TreeTexts(tree).contains(QStringLiteral("1  Saltmere Quay")));
    }

    // A file that no editor holds, changed by another program: a fault
    // written there shows and its fix clears it, whether the program writes
    // the file in place or renames a new one over it.
    void aClosedFileChangedOnDiskIsCheckedAgain_data() {
        QTest::addColumn<bool>("atomic");
        QTest::newRow("written in place") << false;
        QTest::newRow("renamed over") << true;
    }

    void aClosedFileChangedOnDiskIsCheckedAgain() {
        QFETCH(bool, atomic);
        const std::string path = dir_->File("tower.txt");
        QVERIFY(!window_->Session()->IsOpen(path));
        const std::string sound = ReadBytes(path);
        std::string faulty = sound;
        faulty.replace(faulty.find("SW=1\r\n"), 4, "SW=991");
        const auto write = [&](const std::string& bytes) {
            if (atomic)
                QVERIFY(morvane::shared::WriteFileAtomically(path, bytes).ok);
            else
                dir_->Write("tower.txt", bytes);
        };
        QVERIFY(ProblemCodes(*window_).isEmpty());
        for (int round = 0; round < 2; ++round) {  // the watch outlives a change
            write(faulty);
            QTRY_VERIFY_WITH_TIMEOUT(
                ProblemCodes(*window_).contains(QStringLiteral("missing-location")), 2000);
            write(sound);
            QTRY_VERIFY2_WITH_TIMEOUT(ProblemCodes(*window_).isEmpty(),
                                      qPrintable(ProblemCodes(*window_).join(QLatin1Char(' '))),
                                      2000);
        }
        QVERIFY(asked_.isEmpty());
    }

    // The explorer's findings show in Problems and as squiggles in the
    // editor, as the language server publishes them.
    void theExplorersFindingsShowInProblemsAndTheEditor() {
        PitQuest quest;
        QVERIFY(quest.Open(quest.rooms));
        QVERIFY(!ProblemCodes(quest.window).contains(QStringLiteral("soft-lock")));
        QTRY_VERIFY_WITH_TIMEOUT(ProblemCodes(quest.window).contains(QStringLiteral("soft-lock")),
                                 10000);
        QVERIFY(ProblemCodes(quest.window).contains(QStringLiteral("death")));
        // The count in the status line takes them in too.
        QCOMPARE(quest.window.statusBar()->currentMessage(),
                 QStringLiteral("%1 problems").arg(ProblemCodes(quest.window).size()));
        QCOMPARE(ProblemRows(quest.window, QStringLiteral("soft-lock")).size(), 1);
        QVERIFY(ProblemRows(quest.window, QStringLiteral("soft-lock"))
                    .front()
                    .startsWith(QStringLiteral("rooms.txt:")));
        QuestEditor* rooms = quest.window.EditorFor(quest.dir.File("rooms.txt"));
        const auto& placed = rooms->Placed();
        QVERIFY(std::any_of(placed.begin(), placed.end(), [](const auto& finding) {
            return finding.finding.code == "soft-lock";
        }));
    }

    // A soft-lock written by another program into a file that no editor
    // holds shows in Problems within two seconds, and its fix clears it.
    void aSoftLockWrittenToAClosedFileShows() {
        PitQuest quest;
        QVERIFY(quest.Open(quest.mended));
        const std::string rooms = quest.dir.File("rooms.txt");
        QVERIFY(!quest.window.Session()->IsOpen(rooms));
        // The mended quest explored first: nothing locks.
        QTRY_VERIFY_WITH_TIMEOUT(ProblemCodes(quest.window).contains(QStringLiteral("death")),
                                 10000);
        QVERIFY(!ProblemCodes(quest.window).contains(QStringLiteral("soft-lock")));
        for (int round = 0; round < 2; ++round) {
            QVERIFY(morvane::shared::WriteFileAtomically(rooms, quest.rooms).ok);
            QTRY_VERIFY_WITH_TIMEOUT(
                ProblemCodes(quest.window).contains(QStringLiteral("soft-lock")), 2000);
            quest.dir.Write("rooms.txt", quest.mended);
            QTRY_VERIFY_WITH_TIMEOUT(
                !ProblemCodes(quest.window).contains(QStringLiteral("soft-lock")), 2000);
        }
    }

    // A resource file that the main file lists but that is missing is
    // checked once another program writes it: only the folder tells.
    void aListedFileWrittenLaterIsChecked() {
        const std::string tower = ReadBytes(dir_->File("tower.txt"));
        std::filesystem::remove(dir_->File("tower.txt"));
        // The watch sees the file go (nothing here reads the quest again).
        QTRY_VERIFY_WITH_TIMEOUT(!ProblemCodes(*window_).isEmpty(), 2000);
        QVERIFY(morvane::shared::WriteFileAtomically(dir_->File("tower.txt"), tower).ok);
        QTRY_VERIFY2_WITH_TIMEOUT(ProblemCodes(*window_).isEmpty(),
                                  qPrintable(ProblemCodes(*window_).join(QLatin1Char(' '))), 2000);
    }

    // Another file made in the quest folder (a saved game, notes) is no
    // change of the quest: nothing is checked again.
    void aChangeOfAnotherFileInTheFolderChecksNothing() {
        QSignalSpy checked(window_.get(), &StudioWindow::questEdited);
        dir_->Write("notes.txt", "x");
        // The session looks at the disk four times a second: a few looks
        // pass, and a look of its own finds nothing either.
        QTest::qWait(800);
        QCOMPARE(checked.count(), 0);
        QVERIFY(window_->Session()->Editing().LookAtDisk().empty());
        // A quest file's change in the same while is seen.
        dir_->Write("town.txt", ReadBytes(dir_->File("town.txt")) + "\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(checked.count() > 0, 2000);
    }

    // The main file rewritten to list another resource file: that file is
    // watched from then on, so a fix written into it in place shows.
    void aResourceFileNewlyListedIsWatched() {
        std::string tower = ReadBytes(dir_->File("tower.txt"));
        std::string extra = tower.substr(0, tower.find("<LOC_", 1));
        extra.replace(extra.find("<LOC_ 10>"), 9, "<LOC_ 40>");
        extra.replace(extra.find("<ACT_ 10_ 1>"), 12, "<ACT_ 40_ 1>");
        std::string faulty = extra;
        faulty.replace(faulty.find("SW=1\r\n"), 4, "SW=991");
        dir_->Write("extra.txt", faulty);
        std::string main = ReadBytes(dir_->File("main.txt"));
        const std::string listed = "Num= 2\r\nRes 1=town.txt\r\nRes 2=tower.txt\r\n";
        main.replace(main.find(listed), listed.size(),
                     "Num= 3\r\nRes 1=town.txt\r\nRes 2=tower.txt\r\nRes 3=extra.txt\r\n");
        QVERIFY(morvane::shared::WriteFileAtomically(dir_->File("main.txt"), main).ok);
        QTRY_VERIFY_WITH_TIMEOUT(
            ProblemCodes(*window_).contains(QStringLiteral("missing-location")), 2000);
        dir_->Write("extra.txt", extra);
        QTRY_VERIFY_WITH_TIMEOUT(
            !ProblemCodes(*window_).contains(QStringLiteral("missing-location")), 2000);
    }

    // A click on an Outline row shows the place and leaves the keyboard in
    // the Outline; Enter there opens the place with the keyboard in the
    // editor, and types nothing into the file.
    void enterOnAnOutlineRowOpensThePlace() {
        ShowActive();
        auto* tree = window_->findChild<QTreeWidget*>(QStringLiteral("OutlineTree"));
        QTreeWidgetItem* cliff =
            tree->findItems(QStringLiteral("10  Cliff Path"), Qt::MatchRecursive).value(0);
        QVERIFY(cliff);
        tree->scrollToItem(cliff);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(cliff).center());
        QuestEditor* tower = window_->CurrentEditor();
        QCOMPARE(tower->Path(), dir_->File("tower.txt"));
        QCOMPARE(tower->CursorLine(), cliff->data(0, Qt::UserRole + 1).toInt());
        QCOMPARE(QApplication::focusWidget(), tree);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), tower);
        QVERIFY(!tower->isModified());
        QCOMPARE(tower->CursorLine(), cliff->data(0, Qt::UserRole + 1).toInt());

        // A row reached by the arrow keys opens with Enter too.
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        QTreeWidgetItem* next = tree->currentItem();
        QVERIFY(next != cliff);
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window_->CurrentEditor());
        QCOMPARE(window_->CurrentEditor()->CursorLine(), next->data(0, Qt::UserRole + 1).toInt());
        QVERIFY(!window_->CurrentEditor()->isModified());
    }

    // An edit asked for in a box, with the keyboard in the Outline: the
    // edit is made in the editor, and the keyboard comes back to the
    // Outline.
    void theKeyboardComesBackAfterADialog() {
        ShowActive();
        QuestEditor* town = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(town->Path(), 2);
        auto* tree = window_->findChild<QTreeWidget*>(QStringLiteral("OutlineTree"));
        tree->setFocus();
        QCOMPARE(QApplication::focusWidget(), tree);
        AnswerNextBox(QStringLiteral("A new text"));
        window_->findChild<QAction*>(QStringLiteral("AddText"))->trigger();
        QVERIFY(town->text().contains(QStringLiteral("=A new text")));
        QTRY_COMPARE(QApplication::focusWidget(), tree);

        // A box cancelled from the editor gives the keyboard back to it.
        town->setFocus();
        AnswerNextBox(QString());
        window_->findChild<QAction*>(QStringLiteral("AddAction"))->trigger();
        QTRY_COMPARE(QApplication::focusWidget(), town);
    }

    // Opening another quest leaves nothing of the first on show: its
    // walkthroughs' rows, the Outline's filter, the map's zoom.
    void anotherQuestStartsClean() {
        auto* walkthroughs = window_->findChild<morvane::studio::panes::qt::WalkthroughsPane*>(
            QStringLiteral("Walkthroughs"));
        walkthroughs->replayAll();
        auto* rows = window_->findChild<QTableWidget*>(QStringLiteral("walkthroughRuns"));
        QVERIFY(rows->rowCount() > 0);
        auto* filter = window_->findChild<QLineEdit*>(QStringLiteral("OutlineFilter"));
        filter->setText(QStringLiteral("Cliff"));
        auto* map = window_->findChild<morvane::studio::panes::qt::MapPane*>();
        auto* view = qobject_cast<QGraphicsView*>(map->View());
        view->scale(2.5, 2.5);

        TempDir other;
        std::string error;
        QVERIFY(morvane::studio::CreateNewQuest(other.path().string(), "Second", &error));
        QString open_error;
        QVERIFY(
            window_->OpenQuest(other.path().string(), morvane::studio::kNewMainFile, &open_error));
        QCOMPARE(rows->rowCount(), 0);
        QVERIFY(walkthroughs->Runs().rows.empty());
        QVERIFY(filter->text().isEmpty());
        QVERIFY(view->transform().isIdentity());
        auto* tree = window_->findChild<QTreeWidget*>(QStringLiteral("OutlineTree"));
        QCOMPARE(TreeTexts(tree, true), TreeTexts(tree));
        window_.reset();  // before the folder goes
    }

    // Find, Find Next (F3), Find Previous (Shift+F3), Replace and Replace
    // All in the current editor, the keys reaching the menus from the
    // editor.
    void findAndReplaceInTheEditor() {
        ShowActive();
        const std::pair<const char*, const char*> keys[] = {
            {"Find", "Ctrl+F"},
            {"Replace", "Ctrl+H"},
            {"FindNext", "F3"},
            {"FindPrevious", "Shift+F3"},
            {"FindInFiles", "Ctrl+Shift+F"},
            {"FilterOutline", "Ctrl+Shift+O"},
        };
        for (const auto& [name, key] : keys) {
            auto* action = window_->findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY2(action, name);
            QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(key)));
        }
        QuestEditor* town = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(town->Path(), 1);
        town->setFocus();
        QTest::keyClick(town, Qt::Key_F, Qt::ControlModifier);
        auto* finder = window_->Finder();
        QTRY_VERIFY(finder->isVisible());
        finder->FindField()->setText(QStringLiteral("harbour"));
        finder->hide();
        QTRY_COMPARE(QApplication::focusWidget(), town);
        // "Saltmere Harbour" in the title, then "harbour" in texts.
        const int matches = town->text().count(QStringLiteral("harbour"), Qt::CaseInsensitive);
        QVERIFY(matches >= 2);
        QTest::keyClick(town, Qt::Key_F3);
        QCOMPARE(town->selectedText().toLower(), QStringLiteral("harbour"));
        int line = 0, index = 0, line_to = 0, index_to = 0;
        town->getSelection(&line, &index, &line_to, &index_to);
        QCOMPARE(line + 1, LineOf(town, QStringLiteral("Title=Saltmere Harbour")));
        const int first = line;
        QTest::keyClick(town, Qt::Key_F3);
        town->getSelection(&line, &index, &line_to, &index_to);
        QVERIFY(line > first);
        QTest::keyClick(town, Qt::Key_F3, Qt::ShiftModifier);
        town->getSelection(&line, &index, &line_to, &index_to);
        QCOMPARE(line, first);
        // Back from the first goes round to the last.
        QTest::keyClick(town, Qt::Key_F3, Qt::ShiftModifier);
        town->getSelection(&line, &index, &line_to, &index_to);
        QVERIFY(line > first);
        QTest::keyClick(town, Qt::Key_F3);
        town->getSelection(&line, &index, &line_to, &index_to);
        QCOMPARE(line, first);

        finder->ReplaceField()->setText(QStringLiteral("Quay"));
        QVERIFY(window_->ReplaceHere());
        QVERIFY(town->text().contains(QStringLiteral("Title=Saltmere Quay")));
        QCOMPARE(town->selectedText().toLower(), QStringLiteral("harbour"));
        const QString before_all = town->text();
        QCOMPARE(window_->ReplaceAllHere(), static_cast<std::size_t>(matches - 1));
        QVERIFY(!town->text().contains(QStringLiteral("harbour"), Qt::CaseInsensitive));
        window_->Undo();  // one step
        QCOMPARE(town->text(), before_all);

        // Not found: nothing moves.
        finder->FindField()->setText(QStringLiteral("no such words"));
        town->getSelection(&line, &index, &line_to, &index_to);
        QVERIFY(!window_->FindNext(true));
        int after_line = 0, after_index = 0;
        town->getSelection(&after_line, &after_index, &line_to, &index_to);
        QCOMPARE(after_line, line);
    }

    // Find in Files lists every match in the quest's files, the unsaved
    // text of an open editor in place of its file's; a row activated
    // opens its place, the match selected.
    void findInFilesListsTheMatchesAndOpensThem() {
        ShowActive();
        QuestEditor* town = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(town->Path(), 2);
        town->setCursorPosition(1, 6);
        QTest::keyClicks(town, QStringLiteral("Cliffside "));  // unsaved
        QTest::keyClick(town, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        auto* finder = window_->Finder();
        QTRY_VERIFY(finder->isVisible());
        QTest::keyClicks(finder->FindField(), QStringLiteral("cliff"));
        QTest::keyClick(finder->FindField(), Qt::Key_Return);  // Find in Files by default
        QTreeWidget* results = window_->FindResults();
        QTRY_VERIFY(results->topLevelItemCount() > 0);
        QStringList places;
        for (int i = 0; i < results->topLevelItemCount(); ++i)
            places << results->topLevelItem(i)->text(0);
        QVERIFY2(places.contains(QStringLiteral("town.txt:2")), qPrintable(places.join(' ')));
        QVERIFY(places.contains(QStringLiteral("tower.txt:2")));  // "Title=Cliff Path"
        QVERIFY(!window_->Session()->IsOpen(dir_->File("tower.txt")));
        QCOMPARE(static_cast<std::size_t>(results->topLevelItemCount()), window_->FindInFiles());

        const int row = static_cast<int>(places.indexOf(QStringLiteral("tower.txt:2")));
        results->setFocus();
        results->setCurrentItem(results->topLevelItem(row));
        QTest::keyClick(results, Qt::Key_Return);
        QuestEditor* tower = window_->CurrentEditor();
        QCOMPARE(tower->Path(), dir_->File("tower.txt"));
        QCOMPARE(tower->selectedText(), QStringLiteral("Cliff"));
        int line = 0, index = 0, line_to = 0, index_to = 0;
        tower->getSelection(&line, &index, &line_to, &index_to);
        QCOMPARE(line, 1);
        QCOMPARE(index, 6);
        QCOMPARE(QApplication::focusWidget(), tower);
    }

    // The squiggles are drawn again when a file is loaded from the disk,
    // even when the text loaded is the one the editor held.
    void squigglesStayWhenTheSameTextIsLoadedFromTheDisk() {
        QuestEditor* editor = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(editor->Path(), 1);
        const int line = LineOf(editor, QStringLiteral("N=2"));
        editor->setCursorPosition(line - 1, 3);
        QTest::keyClicks(editor, QStringLiteral("99"));
        window_->RefreshNow();
        QVERIFY(!editor->Placed().empty());
        const auto squiggled = [editor] {
            return editor->SendScintilla(
                       QsciScintilla::SCI_INDICATORALLONFOR,
                       static_cast<unsigned long>(editor->Placed().front().begin)) != 0;
        };
        QVERIFY(squiggled());
        answer_ = true;  // load it
        dir_->Write("town.txt", editor->Utf8Text());
        QTRY_VERIFY(!editor->isModified());
        QVERIFY(!editor->Placed().empty());
        QVERIFY(squiggled());
    }

    void unsavedTextSurvivesAChangeOnDiskWithAQuestion() {
        QuestEditor* editor = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(editor->Path(), 2);
        editor->setCursorPosition(1, 6);
        QTest::keyClicks(editor, QStringLiteral("Old "));
        answer_ = false;
        std::string town = ReadBytes(dir_->File("town.txt"));
        town += "\r\n";
        dir_->Write("town.txt", town);
        QTRY_COMPARE(asked_.size(), 1);
        QVERIFY(asked_.front().contains(QStringLiteral("town.txt")));
        QVERIFY(editor->text().contains(QStringLiteral("Title=Old Saltmere Harbour")));
        QVERIFY(editor->isModified());
        // The author's text is saved over the other program's on request.
        QVERIFY(window_->Save(editor));
        QVERIFY(ReadBytes(dir_->File("town.txt")).find("Title=Old Saltmere") != std::string::npos);

        // Answered yes, the disk's text comes in.
        QTest::keyClicks(editor, QStringLiteral("x"));
        answer_ = true;
        dir_->Write("town.txt", town);
        QTRY_COMPARE(asked_.size(), 2);
        QTRY_VERIFY(!editor->text().contains(QStringLiteral("Title=Old")));
        QVERIFY(!editor->isModified());
    }

    void languageHelpGoesToDefinitionsAndRenames() {
        QuestEditor* town = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(town->Path(), 1);
        const int exit = LineOf(town, QStringLiteral("N=2"));
        town->setCursorPosition(exit - 1, 2);
        QVERIFY(window_->ReferencesHere().size() >= 2);
        QVERIFY(window_->GoToDefinition());
        QCOMPARE(window_->CurrentEditor(), town);
        QCOMPARE(town->text(town->CursorLine() - 1).trimmed(), QStringLiteral("<LOC_ 2>"));

        QuestEditor* main = window_->EditorFor(dir_->File("main.txt"));
        window_->OpenAt(main->Path(), 1);
        const int declared = LineOf(main, QStringLiteral("Var 2A=coins"));
        main->setCursorPosition(declared - 1, 8);
        QString error;
        QVERIFY2(window_->RenameHere(QStringLiteral("money"), &error), qPrintable(error));
        QCOMPARE(main->text(declared - 1).trimmed(), QStringLiteral("Var 2A=money"));
        QVERIFY(main->text().contains(QStringLiteral("VarShowed=money")));
        QVERIFY(town->text().contains(QStringLiteral("YslA 2=money>1&money<4")));
        QVERIFY(town->text().contains(QStringLiteral("(3 coins)")));  // a text, not a name
        QVERIFY(ProblemCodes(*window_).isEmpty());
        main->setCursorPosition(declared - 1, 8);
        QVERIFY(!window_->RenameHere(QStringLiteral("a&b"), &error));
        QVERIFY(!error.isEmpty());
    }

    void theLocationFormAndTheTextAreOne() {
        QuestEditor* town = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(town->Path(), 1);
        const std::string before = town->Utf8Text();
        const int location = LineOf(town, QStringLiteral("<LOC_ 2>"));
        town->setCursorPosition(location, 0);
        window_->ShowLocationForm();
        morvane::studio::qt::LocationForm* form = window_->Form();
        QVERIFY(form->Shown());
        QCOMPARE(form->Shown()->number, 2);
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("LocationTitle"))->text(),
                 QStringLiteral("The Drowned Rat"));
        // Each of the eight exit boxes offers no exit and every place.
        for (const char* key : {"N", "NW", "W", "SW", "S", "SE", "E", "NE"}) {
            auto* box = form->findChild<QComboBox*>(QStringLiteral("Exit") + QLatin1String(key));
            QVERIFY2(box, key);
            QCOMPARE(box->itemText(0), QStringLiteral("0"));
            QVERIFY2(box->findText(QStringLiteral("2  The Drowned Rat")) > 0, key);
        }

        // The form's fields go into the text, each line where it stands.
        auto edited = form->Edited().value();
        edited.title = "The Dry Rat";
        edited.exits[6] = "3";
        edited.actions[0].text = "Ask about the weather";
        QVERIFY(window_->ApplyLocationForm(edited));
        QCOMPARE(town->text(location).trimmed(), QStringLiteral("Title=The Dry Rat"));
        QCOMPARE(town->text(LineOf(town, QStringLiteral("E="), location) - 1).trimmed(),
                 QStringLiteral("E=3"));
        QVERIFY(town->text().contains(QStringLiteral("Actn_ 1=Ask about the weather")));
        QVERIFY2(ProblemCodes(*window_).isEmpty(),
                 qPrintable(ProblemCodes(*window_).join(QLatin1Char(' '))));

        // And the text into the form.
        window_->ShowLocationForm();
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("LocationTitle"))->text(),
                 QStringLiteral("The Dry Rat"));
        QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("ExitE"))->currentText(),
                 QStringLiteral("3"));

        // One undo step takes the form's change back.
        window_->Undo();
        QCOMPARE(town->Utf8Text(), before);
    }

    // The tutorial's quest made in the studio from an empty folder, with the
    // menus' operations only (and the variables typed into the main file).
    void theTutorialFromAnEmptyFolder() {
        TempDir dir;
        std::string error;
        QVERIFY(morvane::studio::CreateNewQuest(dir.path().string(), "The Garden Gate", &error));
        StudioWindow window;
        window.ask = [](const QString&, const QString&) { return true; };
        QString open_error;
        QVERIFY(window.OpenQuest(dir.path().string(), "", &open_error));
        QuestEditor* main = window.CurrentEditor();
        const std::string text = main->Utf8Text();
        const std::string variables = "<VARIABLES>\r\nNum= 0\r\n";
        QVERIFY(text.find(variables) != std::string::npos);
        std::string typed = text;
        typed.replace(typed.find(variables), variables.size(),
                      "<VARIABLES>\r\nNum= 2\r\nVar 1A=key\r\nVar 1N=0\r\nVar 2A=score\r\n"
                      "Var 2N=0\r\n");
        main->ReplaceAsOneStep(typed);

        QuestEditor* rooms = window.EditorFor(dir.File("rooms.txt"));
        window.OpenAt(rooms->Path(), 1);
        window.ShowLocationForm();
        auto garden = window.Form()->Edited().value();
        garden.title = "Garden";
        garden.texts[0].Text = "An overgrown garden. A shed stands to the north.";
        QVERIFY(window.ApplyLocationForm(garden));
        QVERIFY(window.NewLocation(QStringLiteral("Shed")));
        QVERIFY(window.NewLocation(QStringLiteral("Rusty key")));
        QVERIFY(window.SetExitPair(1, 0, 2));  // dragged on the map: north and back

        const auto act = [&](int location, const QString& action, const QString& condition,
                             const QStringList& steps) {
            window.OpenAt(rooms->Path(), LineOf(rooms, QStringLiteral("<LOC_ %1>").arg(location)));
            QVERIFY(window.AddActionHere(action));
            window.ShowLocationForm();
            auto edited = window.Form()->Edited().value();
            edited.actions.back().condition = condition.toStdString();
            QVERIFY(window.ApplyLocationForm(edited));
            for (int line = 1; line <= rooms->lines(); ++line) {
                if (rooms->text(line - 1).contains(QStringLiteral("=") + action)) {
                    rooms->setCursorPosition(line - 1, 0);
                    break;
                }
            }
            for (const QString& step : steps)
                QVERIFY(window.AddStepHere(step));
        };
        act(1, QStringLiteral("Unlock the gate"), QStringLiteral("key=1"),
            {QStringLiteral("#score+10"), QStringLiteral("MThe gate swings open."),
             QStringLiteral("W")});
        act(2, QStringLiteral("Take the key"), QStringLiteral("key=0"),
            {QStringLiteral("*3"), QStringLiteral("$key=1")});
        QVERIFY2(ProblemCodes(window).isEmpty(),
                 qPrintable(ProblemCodes(window).join(QLatin1Char(' '))));
        QVERIFY(window.SaveAll());
        const auto findings = LintOnDisk(dir.path().string());
        QVERIFY(findings.empty());
        const std::string saved = ReadBytes(dir.File("rooms.txt"));
        QVERIFY(saved.find("<LOC_ 1>\r\nTitle=Garden\r\nN=2\r\n") != std::string::npos);
        QVERIFY(saved.find("<ACT_ 2_ 1>\r\nSteps= 2\r\nS 1=*3\r\nS 2=$key=1\r\n") !=
                std::string::npos);
    }

    void theMainFileFormWritesTheMainFile() {
        QuestEditor* main = window_->EditorFor(dir_->File("main.txt"));
        QVERIFY(window_->SetHeaderKey(QStringLiteral("Author"), QStringLiteral("Ann")));
        QVERIFY(main->text().contains(QStringLiteral("Author=Ann\r\n")));
        QVERIFY(window_->SetVariableStart(2, QStringLiteral("5")));
        QVERIFY(main->text().contains(QStringLiteral("Var 2N=5\r\n")));
        QVERIFY(window_->AddVariableNamed(QStringLiteral("rope"), QStringLiteral("0")));
        QVERIFY(main->text().contains(QStringLiteral("Num= 15\r\n")));
        QVERIFY(main->text().contains(QStringLiteral("Var 15A=rope\r\nVar 15N=0\r\n<END>")));
        QString error;
        QVERIFY2(window_->RenameVariable(2, QStringLiteral("money"), &error), qPrintable(error));
        QVERIFY(window_->EditorFor(dir_->File("town.txt"))
                    ->text()
                    .contains(QStringLiteral("YslA 2=money>1&money<4")));
        // The new variable is unused; nothing else is wrong.
        QCOMPARE(ProblemCodes(*window_), QStringList{QStringLiteral("unused-variable")});
        QVERIFY(!window_->RenameVariable(1, QStringLiteral("a&b"), &error));
        QVERIFY(!error.isEmpty());
    }

    // "spare", between "gold" and "key", is used nowhere: it goes at once,
    // and one undo brings the bytes back.
    void removingAnUnusedVariableAsksNothing() {
        VariablesQuest quest;
        QVERIFY(quest.Open());
        QCOMPARE(ProblemCodes(quest.window), QStringList{QStringLiteral("unused-variable")});
        QuestEditor* main = quest.window.EditorFor(quest.dir.File("main.txt"));
        const QString before = main->text();
        quest.window.ShowLocationForm();
        QTableWidget* table = quest.Table();
        QCOMPARE(table->rowCount(), 3);
        table->setCurrentCell(1, 0);
        auto* remove =
            quest.window.MainForm()->findChild<QPushButton*>(QStringLiteral("RemoveVariable"));
        QVERIFY(remove);
        QVERIFY(!remove->accessibleName().isEmpty());
        remove->click();
        QCOMPARE(quest.asked, QStringList());
        QVERIFY(main->text().contains(
            QStringLiteral("<VARIABLES>\r\nNum= 2\r\nVar 1A=gold\r\nVar 1N=0\r\nVar 2A=key\r\n"
                           "Var 2N=0\r\n<END>\r\n")));
        QVERIFY2(ProblemCodes(quest.window).isEmpty(),
                 qPrintable(ProblemCodes(quest.window).join(QLatin1Char(' '))));
        quest.window.ShowLocationForm();
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("key"));
        QVERIFY(quest.window.SaveAll());
        QVERIFY(LintOnDisk(quest.dir.path().string()).empty());

        main->undo();
        QCOMPARE(main->text(), before);
        QVERIFY(quest.window.SaveAll());
        QCOMPARE(ReadBytes(quest.dir.File("main.txt")), quest.original);
    }

    // "gold" is named in the header and in rooms.txt: Delete on its row
    // asks first, listing the places; No keeps it, Yes removes it and the
    // places show in Problems.
    void removingAUsedVariableAsksFirst() {
        VariablesQuest quest;
        QVERIFY(quest.Open());
        QuestEditor* main = quest.window.EditorFor(quest.dir.File("main.txt"));
        const QString before = main->text();
        quest.window.ShowLocationForm();
        quest.Table()->setCurrentCell(0, 1);
        QTest::keyClick(quest.Table(), Qt::Key_Delete);
        QCOMPARE(quest.asked.size(), 1);
        const QString question = quest.asked.front();
        QVERIFY2(
            question.startsWith(QStringLiteral("Remove Variable: \"gold\" is used on 4 lines:")),
            qPrintable(question));
        for (const char* place : {"main.txt:5", "main.txt:6", "rooms.txt:33", "rooms.txt:39"})
            QVERIFY2(question.contains(QString::fromLatin1(place)), place);
        QCOMPARE(main->text(), before);
        QCOMPARE(ProblemCodes(quest.window), QStringList{QStringLiteral("unused-variable")});

        quest.answer = true;
        QVERIFY(quest.window.RemoveVariableAsked(1));
        QCOMPARE(quest.asked.size(), 2);
        QVERIFY(main->text().contains(
            QStringLiteral("<VARIABLES>\r\nNum= 2\r\nVar 1A=spare\r\nVar 1N=4\r\nVar 2A=key\r\n"
                           "Var 2N=0\r\n<END>\r\n")));
        QVERIFY2(ProblemCodes(quest.window).contains(QStringLiteral("unknown-variable")),
                 qPrintable(ProblemCodes(quest.window).join(QLatin1Char(' '))));
    }

    // Ctrl+Z is one key for the whole window: in an editor it takes back
    // the typing, in the Play pane the last move of the game.
    void theUndoKeyUndoesTheTypingAndTheLastMove() {
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QuestEditor* editor = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(editor->Path(), 1);
        editor->setFocus();
        const QString before = editor->text();
        QTest::keyClick(editor, Qt::Key_X);
        QVERIFY(editor->text() != before);
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->text(), before);

        auto* play = window_->findChild<PlayPane*>();
        QVERIFY(play);
        play->newGame();
        const int start = play->CurrentGame()->State().CurLoc;
        QPushButton* exit = nullptr;
        for (QPushButton* button :
             play->findChild<QWidget*>("frmMain")->findChildren<QPushButton*>()) {
            if (button->isEnabled() && QStringList{"N", "S", "E", "W"}.contains(button->text()))
                exit = button;
        }
        QVERIFY(exit);
        QTest::mouseClick(exit, Qt::LeftButton);
        QVERIFY(play->CurrentGame()->State().CurLoc != start);
        exit->setFocus();
        const QString typed = editor->text();
        QTest::keyClick(exit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(play->CurrentGame()->State().CurLoc, start);
        QCOMPARE(editor->text(), typed);
    }

    // Check > Check Old Saves against a folder holding the old version,
    // whose backpack had a slot more: the check's findings come into
    // Problems beside the lint's.
    void checkOldSavesAgainstAFolderListsItsFindings() {
        SavesQuest quest;
        QVERIFY(quest.Open());
        std::string old_main = quest.main;
        old_main.replace(old_main.find("BPSlots= 1"), 10, "BPSlots= 2");
        quest.dir.Write("old/main.txt", old_main);
        quest.dir.Write("old/rooms.txt", quest.rooms);
        AnswerInputBox(QString::fromStdString(quest.dir.File("old")));
        quest.window.findChild<QAction*>(QStringLiteral("CheckOldSaves"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!quest.window.OldSavesRunning(), 10000);
        const QStringList changed = ProblemRows(quest.window, QStringLiteral("slots-changed"));
        QCOMPARE(changed.size(), 1);
        QVERIFY2(changed[0].startsWith(QStringLiteral("main.txt:4 the backpack had 2 slots")),
                 qPrintable(changed[0]));
        QVERIFY2(StatusLine(quest.window).startsWith(QStringLiteral("Old saves: Checked ")),
                 qPrintable(StatusLine(quest.window)));
        // Opening the quest again starts afresh.
        QString error;
        QVERIFY(quest.window.OpenQuest(quest.dir.File("new"), "main.txt", &error));
        QVERIFY(ProblemRows(quest.window, QStringLiteral("slots-changed")).isEmpty());
    }

    // A check whose quest was closed meanwhile lists nothing in the quest
    // opened after it, even when its findings were already on their way.
    void oldSavesOfAClosedQuestStayAway() {
        SavesQuest quest;
        QVERIFY(quest.Open());
        std::string old_main = quest.main;
        old_main.replace(old_main.find("BPSlots= 1"), 10, "BPSlots= 2");
        quest.dir.Write("old/main.txt", old_main);
        quest.dir.Write("old/rooms.txt", quest.rooms);
        quest.window.CheckOldSaves(QString::fromStdString(quest.dir.File("old")));
        // Without the window's events, the small check ends and hands its
        // findings over before the other quest opens.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        QString error;
        QVERIFY(quest.window.OpenQuest(quest.dir.File("new"), "main.txt", &error));
        QVERIFY(!quest.window.OldSavesRunning());
        QTest::qWait(100);
        QVERIFY(ProblemRows(quest.window, QStringLiteral("slots-changed")).isEmpty());
    }

    // A catalog that cannot be read shows as the quest opens; Check >
    // Check Translations reads it again once mended.
    void aBrokenCatalogShowsFromTheStart() {
        SavesQuest quest;
        quest.dir.Write("new/translations/de.po", "msgid \"a\"\nmsgstr \"b\nmsgctxt\n\"\n");
        QVERIFY(quest.Open());
        QTRY_COMPARE(ProblemRows(quest.window, QStringLiteral("unreadable-catalog")).size(), 1);
        QVERIFY(ProblemRows(quest.window, QStringLiteral("unreadable-catalog"))[0].startsWith(
            QStringLiteral("translations/de.po:0 ")));
        quest.dir.Write("new/translations/de.po", "");
        quest.window.findChild<QAction*>(QStringLiteral("CheckTranslations"))->trigger();
        QTRY_VERIFY(ProblemRows(quest.window, QStringLiteral("unreadable-catalog")).isEmpty());
        QVERIFY(ProblemCodes(quest.window).contains(QStringLiteral("untranslated")));
    }

    // Against a Git revision of the quest: the unsaved edit is saved first
    // and checked as the new version.
    void checkOldSavesAgainstAGitRevision() {
        SavesQuest quest;
        QVERIFY(quest.Open());
        const std::string repo = quest.dir.File("new");
        const auto git = [&repo](const std::string& command) {
            return std::system(("git -C '" + repo +
                                "' -c user.name=Author -c user.email=author@example " + command +
                                " > /dev/null 2>&1")
                                   .c_str());
        };
        QCOMPARE(git("init -q"), 0);
        QCOMPARE(git("add ."), 0);
        QCOMPARE(git("commit -q -m v1"), 0);
        QCOMPARE(git("tag v1"), 0);
        QuestEditor* main = quest.window.EditorFor(quest.dir.File("new/main.txt"));
        std::string text = main->Utf8Text();
        text.replace(text.find("BPSlots= 1"), 10, "BPSlots= 3");
        main->ReplaceAsOneStep(text);
        quest.window.CheckOldSaves(QStringLiteral("v1"));
        QTRY_VERIFY_WITH_TIMEOUT(!quest.window.OldSavesRunning(), 10000);
        QVERIFY(!main->isModified());
        QVERIFY2(!ProblemRows(quest.window, QStringLiteral("slots-changed")).isEmpty(),
                 qPrintable(StatusLine(quest.window)));
        // A revision that is not there is said, and lists nothing.
        quest.window.CheckOldSaves(QStringLiteral("v7"));
        QTRY_VERIFY_WITH_TIMEOUT(!quest.window.OldSavesRunning(), 10000);
        QVERIFY(ProblemRows(quest.window, QStringLiteral("slots-changed")).isEmpty());
        QVERIFY2(StatusLine(quest.window).startsWith(QStringLiteral("Old saves not checked: ")),
                 qPrintable(StatusLine(quest.window)));
    }

    // A title changed and saved: its Russian translation was made for the
    // old text, and Problems says so.
    void aTranslationLeftBehindShowsInProblems() {
        QTRY_VERIFY(ProblemCodes(*window_).isEmpty());
        QuestEditor* town = window_->EditorFor(dir_->File("town.txt"));
        const int line = LineOf(town, QStringLiteral("Title=Saltmere Harbour"));
        QVERIFY(line > 0);
        std::string text = town->Utf8Text();
        text.replace(text.find("Title=Saltmere Harbour"), 22, "Title=Saltmere Quay");
        town->ReplaceAsOneStep(text);
        QVERIFY(window_->Save(town));
        QTRY_COMPARE(ProblemRows(*window_, QStringLiteral("source-changed")).size(), 1);
        const QString row = ProblemRows(*window_, QStringLiteral("source-changed"))[0];
        QVERIFY2(row.startsWith(QStringLiteral("town.txt:%1 translations/ru.po: ").arg(line)),
                 qPrintable(row));
        // Mended and saved, it goes.
        text.replace(text.find("Title=Saltmere Quay"), 19, "Title=Saltmere Harbour");
        town->ReplaceAsOneStep(text);
        QVERIFY(window_->Save(town));
        QTRY_VERIFY(ProblemRows(*window_, QStringLiteral("source-changed")).isEmpty());
    }

    // File > Publish into a folder that is not there yet: it is made, the
    // translation goes with the page, and the status line says where.
    void publishMakesTheFolderWithTheTranslations() {
        TempDir engine;
        for (const char* name :
             {"index.html", "morvane.css", "morvane.js", "morvane-web.js", "morvane-web.wasm"})
            engine.Write(name, name);
        window_->engine_dir = QString::fromStdString(engine.path().string());
        QList<QUrl> opened;
        window_->open_url = [&opened](const QUrl& url) { opened << url; };
        TempDir site;
        const QString out = QString::fromStdString(site.File("pages/lantern"));
        AnswerInputBox(out);
        window_->findChild<QAction*>(QStringLiteral("Publish"))->trigger();
        QVERIFY(std::filesystem::is_regular_file(site.File("pages/lantern/index.html")));
        QVERIFY(std::filesystem::is_regular_file(site.File("pages/lantern/quest-ru/town.txt")));
        const std::string script = ReadBytes(site.File("pages/lantern/quest.js"));
        QVERIFY(script.find("{ code: \"ru\", name: \"Русский\"") != std::string::npos);
        QCOMPARE(StatusLine(*window_),
                 QStringLiteral("Published main.txt to %1/index.html").arg(out));
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(out + QStringLiteral("/index.html"))});
    }

    // Publish runs aside from the window: the window's timers go on while
    // the page is made, and Cancel in the progress box stops it with
    // nothing written, and says so.
    void publishAnswersWhileItRunsAndCancels() {
        TempDir engine;
        for (const char* name :
             {"index.html", "morvane.css", "morvane.js", "morvane-web.js", "morvane-web.wasm"})
            engine.Write(name, name);
        window_->engine_dir = QString::fromStdString(engine.path().string());
        QList<QUrl> opened;
        window_->open_url = [&opened](const QUrl& url) { opened << url; };
        TempDir site;
        const QString out = QString::fromStdString(site.File("pages/lantern"));
        auto* runner = window_->findChild<PublishRunner*>(QStringLiteral("PublishRunner"));
        QVERIFY(runner);
        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        int steps = 0;
        int ticks_at_start = -1;
        bool cancelled = false;
        // The run waits for each step to be taken in on the window's thread:
        // once the ticker has ticked meanwhile, Cancel is pressed.
        connect(runner, &PublishRunner::progressed, [&](int, int) {
            ++steps;
            if (ticks_at_start < 0) {
                ticks_at_start = ticks;
                ticker.start();
                return;
            }
            if (cancelled || ticks == ticks_at_start)
                return;
            auto* box = window_->findChild<QProgressDialog*>(QStringLiteral("PublishProgress"));
            QVERIFY(box && box->isVisible());
            auto* cancel = box->findChild<QPushButton*>();
            QVERIFY(cancel);
            cancel->click();
            cancelled = true;
        });
        AnswerInputBox(out);
        window_->findChild<QAction*>(QStringLiteral("Publish"))->trigger();
        ticker.stop();
        QVERIFY(cancelled);
        QVERIFY(ticks > ticks_at_start);
        QVERIFY(!std::filesystem::exists(site.File("pages/lantern")));
        // Nothing written beside it either: no page made up to there.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(site.path()))
            QVERIFY2(entry.is_directory(), entry.path().c_str());
        QCOMPARE(StatusLine(*window_),
                 QStringLiteral("Publishing cancelled: nothing was written."));
        QVERIFY(opened.isEmpty());
        QVERIFY(!runner->Running());
        QVERIFY(!window_->findChild<QProgressDialog*>(QStringLiteral("PublishProgress")));
    }

    void aCp1251FileEditedThroughTheEditorChangesOnlyTheEditedBytes() {
        TempDir dir;
        const std::string original = ReadBytes(
            (morvane::test_support::SourceDir() / "tests/fixtures/cp1251/main.txt").string());
        dir.Write("main.txt", original);
        StudioWindow window;
        QString error;
        QVERIFY2(window.OpenQuest(dir.path().string(), "", &error), qPrintable(error));
        QuestEditor* editor = window.CurrentEditor();
        QVERIFY(editor);
        const int line = LineOf(editor, QStringLiteral("Author="));
        editor->setCursorPosition(line - 1, 7);
        // A key that no ASCII key gives, typed as the keyboard sends it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Ж"));
        QApplication::sendEvent(editor, &press);
        QVERIFY(window.Save(editor));
        const std::string saved = ReadBytes(dir.File("main.txt"));
        const std::size_t at = original.find("Author=") + 7;
        QCOMPARE(saved.size(), original.size() + 1);
        QCOMPARE(saved.substr(0, at), original.substr(0, at));
        QCOMPARE(saved[at], '\xC6');
        QCOMPARE(saved.substr(at + 1), original.substr(at));
    }

    // A walkthrough recorded through the save box and the question that
    // overwrites the save replays green, in the studio and in the terminal.
    void aRecordingThroughASaveAndAQuestionReplaysGreen() {
        auto* play = window_->findChild<PlayPane*>();
        auto* walkthroughs = window_->findChild<WalkthroughsPane*>();
        QVERIFY(play && walkthroughs);
        walkthroughs->findChild<QPushButton*>(QStringLiteral("record"))->click();
        Go(play, "Command6");  // north, into the tavern
        // The first move offers what it showed, not the harbour before it.
        auto* lines = walkthroughs->findChild<QListWidget*>(QStringLiteral("screenLines"));
        QVERIFY(!lines->findItems(QStringLiteral("Location: The Drowned Rat"), Qt::MatchExactly)
                     .isEmpty());
        QVERIFY(lines->findItems(QStringLiteral("Saltmere Harbour"), Qt::MatchContains).isEmpty());
        const auto saved =
            WithModals([&] { DoAction(play, kDoze); }, {TypeAndOk(QStringLiteral("tavern.sav"))});
        QCOMPARE(saved.size(), 1u);
        QCOMPARE(saved[0].title + ": " + saved[0].text, QStringLiteral("Saving: Enter filename"));
        QVERIFY(saved[0].closed_by_answer);
        // Its message stays under the play view, and what the save showed
        // after its box is there to tick.
        QVERIFY(play->findChild<QLabel*>(QStringLiteral("messages"))
                    ->text()
                    .contains(QStringLiteral("You doze by the fire")));
        const auto dozed =
            lines->findItems(QStringLiteral("You doze by the fire"), Qt::MatchContains);
        QCOMPARE(dozed.size(), 1);
        dozed.front()->setCheckState(Qt::Checked);
        const auto overwritten = WithModals([&] { DoAction(play, kDoze); },
                                            {TypeAndOk(QStringLiteral("tavern.sav")), PressYes()});
        QCOMPARE(overwritten.size(), 2u);
        QVERIFY(overwritten[0].closed_by_answer && overwritten[1].closed_by_answer);
        QVERIFY2(overwritten[1].text.startsWith(QStringLiteral("File already exists")),
                 qPrintable(overwritten[1].text));
        Go(play, "Command8");  // south, back to the harbour
        walkthroughs->findChild<QPushButton*>(QStringLiteral("stop"))->click();

        const std::string written = dir_->File("walkthrough-2.txt");
        const std::string text = ReadBytes(written);
        for (const char* part :
             {"\nn\nexpect location 2\n",
              "\ndo \"Doze by the fire (save game)\"\ntavern.sav\n"
              "expect location 2\nexpect screen Message [MORVANE]: You doze",
              "\ntavern.sav\nyes\nexpect location 2\ns\nexpect location 1\nquit\n"})
            QVERIFY2(text.find(part) != std::string::npos, text.c_str());
        // The quest's folder holds no saved game: the pane saves apart.
        QVERIFY(!std::filesystem::exists(dir_->File("tavern.sav")));
        const auto& rows = walkthroughs->Runs().rows;
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const auto& run) { return run.file == written; });
        QVERIFY(row != rows.end());
        QVERIFY2(row->passed, row->failure.c_str());
    }

    // An edit replays the path past the save box with the answer given.
    void anEditKeepsThePathPastASavePoint() {
        auto* play = window_->findChild<PlayPane*>();
        play->newGame();
        Go(play, "Command6");
        const auto saved =
            WithModals([&] { DoAction(play, kDoze); }, {TypeAndOk(QStringLiteral("tavern.sav"))});
        QCOMPARE(saved.size(), 1u);
        Go(play, "Command8");
        Go(play, "Command9");  // east, into the chandlery
        QCOMPARE(play->CurrentGame()->State().CurLoc, 3);
        QuestEditor* editor = window_->EditorFor(dir_->File("town.txt"));
        CursorToLine(editor, QStringLiteral("Text 1=Smoke"));
        editor->insert(QStringLiteral("Warm. "));
        QSignalSpy replayed(play, &PlayPane::gameChanged);
        QVERIFY(replayed.wait(5000));
        QCOMPARE(play->StopReason(), QString());
        QCOMPARE(play->CurrentGame()->State().CurLoc, 3);
        QCOMPARE(play->PathLines(),
                 (std::vector<std::string>{"new", "n", "expect location 2",
                                           "do \"Doze by the fire (save game)\"", "tavern.sav",
                                           "expect location 2", "s", "expect location 1", "e",
                                           "expect location 3"}));
    }

    // The Play pane names the place on show, for the eye and for a screen
    // reader.
    void thePlayPaneNamesThePlaceOnShow() {
        auto* play = window_->findChild<PlayPane*>();
        play->newGame();
        Go(play, "Command6");
        auto* title = play->findChild<QLabel*>(QStringLiteral("placeTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("The Drowned Rat"));
        QVERIFY(!title->isHidden());
        QCOMPARE(AccessibleName(title), QStringLiteral("Location: The Drowned Rat"));
        QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(play);
        QVERIFY(pane);
        QCOMPARE(pane->text(QAccessible::Description), QStringLiteral("Location: The Drowned Rat"));
        Go(play, "Command8");
        QCOMPARE(title->text(), QStringLiteral("Saltmere Harbour"));
        QCOMPARE(AccessibleName(title), QStringLiteral("Location: Saltmere Harbour"));
    }

    // Once the game is over its last screen stays to be read, greyed: an
    // action or an exit of a game that has ended cannot be clicked.
    void anEndedGameLeavesItsScreenGreyed() {
        auto* play = window_->findChild<PlayPane*>();
        play->newGame();
        auto* frm = play->findChild<QWidget*>(QStringLiteral("frmMain"));
        QVERIFY(frm);
        QVERIFY(frm->isEnabled());
        auto* quit = frm->findChild<QPushButton*>(QStringLiteral("Command4"));
        QVERIFY(quit);
        quit->click();
        auto* title = play->findChild<QLabel*>(QStringLiteral("placeTitle"));
        QCOMPARE(title->text(), QStringLiteral("No game in progress"));
        QCOMPARE(QString::fromStdString(play->PathLines().back()), QStringLiteral("quit"));
        QVERIFY(!frm->isEnabled());
        play->newGame();
        QVERIFY(frm->isEnabled());
    }

    // Each action's steps stand under it in the Location form with what
    // they do in hover's words; a step typed anew changes its one line, and
    // a step added, moved or deleted there is one undo step each.
    void theLocationFormShowsAndEditsSteps() {
        QuestEditor* town = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(town->Path(), 1);
        const int location = LineOf(town, QStringLiteral("<LOC_ 2>"));
        town->setCursorPosition(location, 0);
        window_->ShowLocationForm();
        morvane::studio::qt::LocationForm* form = window_->Form();
        auto* tree = form->findChild<QTreeWidget*>(QStringLiteral("Actions"));
        QVERIFY(tree);
        QCOMPARE(tree->topLevelItemCount(), 4);
        QTreeWidgetItem* dice = tree->topLevelItem(1);  // <ACT_ 2_ 2>, nine steps
        QCOMPARE(dice->childCount(), 9);
        QCOMPARE(dice->child(0)->text(1), QStringLiteral("$dice=0"));
        QCOMPARE(dice->child(0)->text(2), QStringLiteral("step $: set a variable: $name=number"));
        QCOMPARE(dice->child(3)->text(1), QStringLiteral(":dice=6:#coins*2"));
        // The same words as hovering over the step's parts in the text.
        const int steps = LineOf(town, QStringLiteral("<ACT_ 2_ 2>"));
        const int fourth = LineOf(town, QStringLiteral("S 4="), steps);
        const auto hover = [&](int column) {
            return QString::fromStdString(morvane::studio::HoverAt(window_->Session()->Workspace(),
                                                                   town->Path(),
                                                                   {fourth - 1, column})
                                              ->text);
        };
        const QString meaning = hover(9) + QStringLiteral("\n") + hover(12);
        QVERIFY(meaning.startsWith(QStringLiteral("condition \"dice=6\"")));
        QCOMPARE(dice->child(3)->toolTip(2), meaning);
        // Under the list, whole, for the selected step.
        form->SelectStep(1, 3);
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("StepMeaning"))->text(), meaning);

        const auto step_lines = [&] {
            QStringList lines;
            const int header = LineOf(town, QStringLiteral("<ACT_ 2_ 2>"));
            for (int line = header + 1; line <= town->lines(); ++line) {
                const QString text = town->text(line - 1).trimmed();
                if (text.startsWith(QLatin1Char('<')))
                    break;
                lines << text;
            }
            return lines;
        };
        const QStringList before = step_lines();
        QCOMPARE(before.value(0), QStringLiteral("Steps= 9"));
        const std::string text_before = town->Utf8Text();

        // Typed anew: that line alone.
        dice->child(1)->setText(1, QStringLiteral("rdice*8"));
        QCOMPARE(step_lines().value(2), QStringLiteral("S 2=rdice*8"));
        QCOMPARE(town->Utf8Text().size(), text_before.size());
        window_->Undo();
        QCOMPARE(town->Utf8Text(), text_before);
        window_->RefreshNow();

        // Moved up with a click on the button, which takes the keyboard: the
        // form follows the text all the same, the moved step selected.
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        window_->findChild<QDockWidget*>(QStringLiteral("LocationDock"))->raise();
        window_->ShowLocationForm();
        form->SelectStep(1, 1);
        auto* up = form->findChild<QPushButton*>(QStringLiteral("MoveStepUp"));
        QTRY_VERIFY(up->isVisible());
        up->setFocus();
        up->click();
        QCOMPARE(QApplication::focusWidget(), up);
        QCOMPARE(step_lines().mid(1, 2),
                 (QStringList{QStringLiteral("S 1=rdice*6"), QStringLiteral("S 2=$dice=0")}));
        QTRY_COMPARE(tree->topLevelItem(1)->child(0)->text(1), QStringLiteral("rdice*6"));
        QVERIFY(tree->currentItem());
        QCOMPARE(tree->currentItem()->text(1), QStringLiteral("rdice*6"));
        QCOMPARE(tree->indexOfTopLevelItem(tree->currentItem()->parent()), 1);
        window_->Undo();
        QCOMPARE(town->Utf8Text(), text_before);
        window_->RefreshNow();

        // Added behind the last step of the selected action, typed into the
        // step box and Enter.
        window_->ShowLocationForm();
        form->SelectStep(1, 4);
        auto* box = form->findChild<QLineEdit*>(QStringLiteral("NewStepText"));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("MThe dice roll away."));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(step_lines().value(0), QStringLiteral("Steps= 10"));
        QCOMPARE(step_lines().value(10), QStringLiteral("S 10=MThe dice roll away."));
        QVERIFY(box->text().isEmpty());
        QTRY_COMPARE(tree->topLevelItem(1)->childCount(), 10);
        QCOMPARE(tree->topLevelItem(1)->child(9)->text(2),
                 QStringLiteral("step M: show a message: Mtext"));
        window_->Undo();
        QCOMPARE(town->Utf8Text(), text_before);
        window_->RefreshNow();

        // Deleted with the button.
        window_->ShowLocationForm();
        form->SelectStep(1, 0);
        form->findChild<QPushButton*>(QStringLiteral("DeleteStep"))->click();
        QCOMPARE(step_lines().mid(0, 2),
                 (QStringList{QStringLiteral("Steps= 8"), QStringLiteral("S 1=rdice*6")}));
        QVERIFY2(ProblemCodes(*window_).isEmpty(),
                 qPrintable(ProblemCodes(*window_).join(QLatin1Char(' '))));
        window_->Undo();
        QCOMPARE(town->Utf8Text(), text_before);
        window_->RefreshNow();

        // An action's own row takes no step edit but Add.
        window_->ShowLocationForm();
        form->SelectStep(1, -1);
        QVERIFY(!form->MoveSelectedStep(1));
        QVERIFY(!form->DeleteSelectedStep());
        QCOMPARE(town->Utf8Text(), text_before);
    }

    // Add Step off an action says where the cursor must be before it asks
    // for the step, so nothing typed is lost; on an action it asks.
    void addStepRefusesBeforeItAsks() {
        QStringList asked_for;
        window_->ask_text = [&asked_for](const QString& title, const QString&) {
            asked_for << title;
            return std::optional<QString>(QStringLiteral("W"));
        };
        QuestEditor* town = window_->EditorFor(dir_->File("town.txt"));
        window_->OpenAt(town->Path(), 1);
        CursorToLine(town, QStringLiteral("Title=The Drowned Rat"));
        const std::string before = town->Utf8Text();
        auto* add_step = window_->findChild<QAction*>(QStringLiteral("AddStep"));
        add_step->trigger();
        QVERIFY2(asked_for.isEmpty(), qPrintable(asked_for.join(QLatin1Char(' '))));
        QCOMPARE(window_->statusBar()->currentMessage(),
                 QStringLiteral("Put the cursor on an action's line or in its steps first."));
        QCOMPARE(town->Utf8Text(), before);
        // Add Text outside any location refuses first too.
        QuestEditor* main = window_->EditorFor(dir_->File("main.txt"));
        window_->OpenAt(main->Path(), 2);
        window_->findChild<QAction*>(QStringLiteral("AddText"))->trigger();
        QVERIFY(asked_for.isEmpty());
        QCOMPARE(window_->statusBar()->currentMessage(),
                 QStringLiteral("Put the cursor in a location first."));

        window_->OpenAt(town->Path(), 1);
        CursorToLine(town, QStringLiteral("Actn_ 3="), LineOf(town, QStringLiteral("<LOC_ 2>")));
        add_step->trigger();
        QCOMPARE(asked_for, QStringList{QStringLiteral("Add Step")});
        QVERIFY(town->text().contains(QStringLiteral("S 3=W")));
    }

    // File -> New Resource File asks a name, writes the empty file, lists it
    // in the main file (on the disk and in its text) and opens it.
    void aNewResourceFileIsListedAndOpened() {
        const std::string main_before = ReadBytes(dir_->File("main.txt"));
        window_->ask_text = [](const QString&, const QString&) {
            return std::optional<QString>(QStringLiteral("cellar"));
        };
        window_->findChild<QAction*>(QStringLiteral("NewResourceFile"))->trigger();
        QVERIFY(std::filesystem::exists(dir_->File("cellar.txt")));
        QCOMPARE(ReadBytes(dir_->File("cellar.txt")), std::string());
        std::string wanted = main_before;
        const std::string listed = "Num= 2\r\nRes 1=town.txt\r\nRes 2=tower.txt\r\n";
        wanted.replace(wanted.find(listed), listed.size(),
                       "Num= 3\r\nRes 1=town.txt\r\nRes 2=tower.txt\r\nRes 3=cellar.txt\r\n");
        QCOMPARE(ReadBytes(dir_->File("main.txt")), wanted);
        QuestEditor* main = window_->EditorFor(dir_->File("main.txt"));
        QCOMPARE(main->Utf8Text(), wanted);
        QVERIFY(!main->isModified());
        QCOMPARE(window_->CurrentEditor()->Path(), dir_->File("cellar.txt"));
        auto* list = window_->MainForm()->findChild<QListWidget*>(QStringLiteral("ResourceFiles"));
        window_->ShowLocationForm();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(2)->text(), QStringLiteral("cellar.txt"));
        // A location goes into it.
        QVERIFY(window_->NewLocation(QStringLiteral("Cellar")));
        QVERIFY(window_->CurrentEditor()->text().contains(QStringLiteral("Title=Cellar")));

        // A name the quest has is refused, and nothing changes.
        QString error;
        QVERIFY(!window_->NewResourceFile(QStringLiteral("TOWN.txt"), &error));
        QVERIFY2(error.contains(QStringLiteral("lists town.txt already")), qPrintable(error));
        QCOMPARE(ReadBytes(dir_->File("main.txt")), wanted);
    }

    // Renamed in the Main File form's list: the file on the disk and its
    // line in the main file, and the quest reads as before.
    void renamingAResourceFileRenamesTheFileAndItsReference() {
        const std::string main_before = ReadBytes(dir_->File("main.txt"));
        const std::string town = ReadBytes(dir_->File("town.txt"));
        window_->EditorFor(dir_->File("town.txt"));
        window_->ShowLocationForm();
        auto* list = window_->MainForm()->findChild<QListWidget*>(QStringLiteral("ResourceFiles"));
        QCOMPARE(list->count(), 2);
        list->item(0)->setText(QStringLiteral("harbour"));
        QVERIFY(!std::filesystem::exists(dir_->File("town.txt")));
        QCOMPARE(ReadBytes(dir_->File("harbour.txt")), town);
        std::string wanted = main_before;
        wanted.replace(wanted.find("Res 1=town.txt"), 14, "Res 1=harbour.txt");
        QCOMPARE(ReadBytes(dir_->File("main.txt")), wanted);
        QVERIFY(!window_->EditorFor(dir_->File("main.txt"))->isModified());
        QCOMPARE(window_->CurrentEditor()->Path(), dir_->File("harbour.txt"));
        auto* tabs = window_->findChild<QTabWidget*>(QStringLiteral("Editors"));
        QStringList names;
        for (int i = 0; i < tabs->count(); ++i)
            names << tabs->tabText(i);
        QVERIFY2(!names.contains(QStringLiteral("town.txt")), qPrintable(names.join(' ')));
        QVERIFY2(ProblemCodes(*window_).isEmpty(),
                 qPrintable(ProblemCodes(*window_).join(QLatin1Char(' '))));
        window_->ShowLocationForm();
        QCOMPARE(list->item(0)->text(), QStringLiteral("harbour.txt"));

        // Onto a name that stands already: refused, both files kept.
        QString error;
        QVERIFY(!window_->RenameResourceFileTo(1, QStringLiteral("tower.txt"), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(ReadBytes(dir_->File("harbour.txt")), town);
        QCOMPARE(ReadBytes(dir_->File("main.txt")), wanted);
        // A file with unsaved changes is saved first.
        QuestEditor* harbour = window_->EditorFor(dir_->File("harbour.txt"));
        harbour->insertAt(QStringLiteral("\r\n"), 0, 0);
        QVERIFY(!window_->RenameResourceFileTo(1, QStringLiteral("quay"), &error));
        QVERIFY2(error.contains(QStringLiteral("Save harbour.txt first")), qPrintable(error));
        QVERIFY(std::filesystem::exists(dir_->File("harbour.txt")));
    }

    // Remove in the Main File form asks first (No keeps everything); yes
    // takes the file off the list and leaves it on the disk.
    void removingAResourceFileAsksAndKeepsTheFile() {
        const std::string main_before = ReadBytes(dir_->File("main.txt"));
        const std::string tower = ReadBytes(dir_->File("tower.txt"));
        window_->EditorFor(dir_->File("tower.txt"));
        window_->ShowLocationForm();
        auto* list = window_->MainForm()->findChild<QListWidget*>(QStringLiteral("ResourceFiles"));
        auto* remove =
            window_->MainForm()->findChild<QPushButton*>(QStringLiteral("RemoveResourceFile"));
        list->setCurrentRow(1);
        answer_ = false;
        remove->click();
        QCOMPARE(asked_.size(), 1);
        QVERIFY(asked_.front().contains(QStringLiteral("tower.txt")));
        QVERIFY(asked_.front().contains(QStringLiteral("stays on the disk")));
        QCOMPARE(ReadBytes(dir_->File("main.txt")), main_before);

        answer_ = true;
        remove->click();
        std::string wanted = main_before;
        const std::string listed = "Num= 2\r\nRes 1=town.txt\r\nRes 2=tower.txt\r\n";
        wanted.replace(wanted.find(listed), listed.size(), "Num= 1\r\nRes 1=town.txt\r\n");
        QCOMPARE(ReadBytes(dir_->File("main.txt")), wanted);
        QCOMPARE(window_->EditorFor(dir_->File("main.txt"))->Utf8Text(), wanted);
        QCOMPARE(ReadBytes(dir_->File("tower.txt")), tower);
        auto* tabs = window_->findChild<QTabWidget*>(QStringLiteral("Editors"));
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY(tabs->tabText(i) != QStringLiteral("tower.txt"));
        window_->ShowLocationForm();
        QCOMPARE(list->count(), 1);
    }

    // New Quest opens both files it writes, the main file in front.
    void aNewQuestOpensBothFiles() {
        TempDir dir;
        StudioWindow window;
        QString error;
        QVERIFY2(window.NewQuest(QString::fromStdString(dir.path().string()),
                                 QStringLiteral("The Garden Gate"), &error),
                 qPrintable(error));
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("Editors"));
        QStringList names;
        for (int i = 0; i < tabs->count(); ++i)
            names << tabs->tabText(i);
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("main.txt"), QStringLiteral("rooms.txt")}));
        QCOMPARE(window.CurrentEditor()->Path(), dir.File("main.txt"));
        QVERIFY(!window.NewQuest(QString::fromStdString(dir.path().string()),
                                 QStringLiteral("Again"), &error));
        QVERIFY(error.contains(QStringLiteral("not empty")));
    }

  private:
    void ShowActive() {
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // Answers the next modal box: an input box with `text` (OK), or
    // cancelled when `text` is empty.
    static void AnswerNextBox(const QString& text) {
        QTimer::singleShot(0, [text] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box) {
                AnswerNextBox(text);
                return;
            }
            if (text.isEmpty()) {
                box->reject();
                return;
            }
            box->setTextValue(text);
            box->accept();
        });
    }

  private slots:
    // Opening reads the quest on another thread: the window's timers go on
    // meanwhile, a second quest cannot be opened over it, and the quest
    // opens as a reading on this thread shows it.
    void openingKeepsTheEventLoopRunning() {
        TempDir dir;
        morvane::bench::QuestShape shape;
        shape.locations = 2000;
        shape.files = 20;
        morvane::bench::WriteQuest(dir.path().string(), shape);
        // A fault for Problems to show.
        dir.Write("res3.txt", ReadBytes(dir.File("res3.txt")) + "\r\n<LOC_ 40000>\r\n");
        StudioWindow window;
        window.show();
        int turns_while_opening = 0;
        QString refused;
        QTimer ticker;
        ticker.setInterval(1);
        connect(&ticker, &QTimer::timeout, &window, [&] {
            if (!window.IsOpening() || turns_while_opening++ > 0)
                return;
            QString error;
            if (!window.OpenQuest(dir_->path().string(), "main.txt", &error))
                refused = error;
        });
        ticker.start();
        QString error;
        QVERIFY2(window.OpenQuest(dir.path().string(), "main.txt", &error), qPrintable(error));
        ticker.stop();
        QVERIFY(!window.IsOpening());
        QVERIFY(turns_while_opening > 0);
        QCOMPARE(refused, QStringLiteral("Another quest is being opened."));
        QCOMPARE(window.Session()->Dir(), dir.path().string());

        morvane::studio::StudioSession plain(dir.path().string(), "main.txt");
        plain.Refresh();
        QVERIFY(!plain.Findings().empty());
        QVERIFY(window.Session()->Findings() == plain.Findings());
        QCOMPARE(ProblemCodes(window).size(), static_cast<int>(plain.Findings().size()));
        QCOMPARE(OutlineRows(window.Session()->Outline()), OutlineRows(plain.Outline()));
        QCOMPARE(TreeTexts(window.findChild<QTreeWidget*>(QStringLiteral("OutlineTree")))
                     .filter(QStringLiteral("Room 1999"))
                     .size(),
                 1);
        QVERIFY(window.CurrentEditor());
        QVERIFY(window.CurrentEditor()->Path() == dir.File("main.txt"));
        QVERIFY(window.CurrentEditor()->isEnabled());
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("OpeningProgress"))->isHidden());
    }

  private:
    // Every file and location row of an outline.
    static QStringList OutlineRows(const morvane::studio::OutlineView& outline) {
        QStringList rows;
        for (const auto& file : outline.files) {
            rows << QString::fromStdString(file.name);
            for (const auto& location : file.locations)
                rows << QStringLiteral("%1 %2 @%3")
                            .arg(location.number)
                            .arg(QString::fromStdString(location.title))
                            .arg(location.line);
        }
        return rows;
    }

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<StudioWindow> window_;
    QStringList asked_;
    bool answer_ = false;
};

}  // namespace

QTEST_MAIN(StudioWindowTest)
#include "studio_window_test.moc"
