// The studio's window on the example quest, offscreen: the Outline, a
// defect typed and mended, structure edits, an exit pair from the map, a
// file changed by another program, and a file in the 8-bit code page.
#include "studio/qt/studio_window.h"

#include <Qsci/qscicommandset.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "check/lint.h"
#include "studio/new_quest.h"
#include "studio/panes/qt/play_pane.h"
#include "studio/panes/qt/verdict_pane.h"
#include "studio/qt/location_form.h"
#include "studio/qt/main_file_form.h"
#include "studio/qt/outline_panel.h"
#include "studio/qt/quest_editor.h"
#include "tests/support/example_quest.h"
#include "tests/support/qt_settings.h"
#include "tests/support/temp_dir.h"

using morvane::studio::panes::qt::PlayPane;
using morvane::studio::panes::qt::VerdictPane;
using morvane::studio::qt::QuestEditor;
using morvane::studio::qt::StudioWindow;
using morvane::test_support::ReadBytes;
using morvane::test_support::TempDir;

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

// Lint of the quest as saved on the disk.
std::vector<morvane::check::Finding> LintOnDisk(const std::string& dir) {
    return morvane::check::LintQuest(morvane::check::ReadQuest(dir, "main.txt"));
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

class StudioWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { morvane::test_support::UseTestSettings(); }

    void init() {
        dir_ = std::make_unique<TempDir>();
        QVERIFY(morvane::test_support::CopyExampleQuest("lantern", dir_->path()));
        window_ = std::make_unique<StudioWindow>();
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

  private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<StudioWindow> window_;
    QStringList asked_;
    bool answer_ = false;
};

}  // namespace

QTEST_MAIN(StudioWindowTest)
#include "studio_window_test.moc"
