// The studio's panes on real widgets: played by clicks, edited through the
// quest source as the studio's editors edit it.
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "studio/panes/qt/play_pane.h"
#include "studio/panes/qt/variables_pane.h"
#include "tests/studio/panes/fixture_quest_source.h"

using morvane::studio::panes::qt::PlayPane;
using morvane::studio::panes::qt::VariablesPane;
using morvane::test_support::FixtureQuestSource;

namespace {

QWidget* PlayWindow(PlayPane& pane) {
    return pane.findChild<QWidget*>("frmMain");
}

void Click(QWidget* parent, const char* path) {
    QObject* at = parent;
    for (const QString& name : QString(path).split('/'))
        at = at ? at->findChild<QObject*>(name) : nullptr;
    auto* button = qobject_cast<QPushButton*>(at);
    QVERIFY2(button, path);
    QVERIFY2(button->isEnabled(), path);
    button->click();
}

// Do It on action `row` of the play window.
void DoIt(PlayPane& pane, int row) {
    auto* list = PlayWindow(pane)->findChild<QListWidget*>("List1");
    QVERIFY(list && row < list->count());
    list->setCurrentRow(row);
    Click(PlayWindow(pane), "Frame1/Command1");
}

const char* const kNorthOfGarden = "<LOC_ 1>\r\nTitle=Garden\r\nN=2";
const char* const kNoNorthOfGarden = "<LOC_ 1>\r\nTitle=Garden\r\nN=0";

}  // namespace

class PanesTest : public QObject {
    Q_OBJECT

  private slots:
    void playedCommandsBecomeThePath() {
        FixtureQuestSource quest("garden");
        PlayPane pane(quest);
        pane.newGame();
        Click(PlayWindow(pane), "Command6");  // N
        DoIt(pane, 0);                        // Take the key
        QCOMPARE(pane.PathLines(),
                 (std::vector<std::string>{"new", "n", "expect location 2", "do 1",
                                           "expect location 2"}));
        QVERIFY(pane.CurrentGame());
        QCOMPARE(pane.CurrentGame()->VarValue("key"), 1);
    }

    void anEditReplaysThePath() {
        FixtureQuestSource quest("garden");
        PlayPane pane(quest);
        pane.newGame();
        Click(PlayWindow(pane), "Command6");
        DoIt(pane, 0);
        quest.Edit("rooms.txt", "A dusty shed", "A tidy shed");
        QSignalSpy changed(&pane, &PlayPane::gameChanged);
        pane.questEdited();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.front().front().toInt(), 2);
        QCOMPARE(pane.StopReason(), QString());
        QCOMPARE(pane.CurrentGame()->VarValue("key"), 1);
        QVERIFY(pane.findChild<QWidget*>("Label1")->property("text").toString().contains(
            "A tidy shed"));
    }

    void anEditThatClosesThePathStopsWithAReason() {
        FixtureQuestSource quest("garden");
        PlayPane pane(quest);
        pane.newGame();
        Click(PlayWindow(pane), "Command6");
        DoIt(pane, 0);
        quest.Edit("rooms.txt", kNorthOfGarden, kNoNorthOfGarden);
        pane.questEdited();
        QVERIFY2(pane.StopReason().startsWith("Step 1 (n) no longer leads where it led"),
                 qPrintable(pane.StopReason()));
        QCOMPARE(pane.CurrentGame()->State().CurLoc, 1);
        QCOMPARE(pane.findChild<QLabel*>("replayNote")->text(), pane.StopReason());
        // Edited back, the whole path applies again.
        quest.Drop();
        pane.questEdited();
        QCOMPARE(pane.StopReason(), QString());
        QCOMPARE(pane.CurrentGame()->VarValue("key"), 1);
    }

    void undoTakesBackACommandAndItsStep() {
        FixtureQuestSource quest("garden");
        PlayPane pane(quest);
        pane.newGame();
        Click(PlayWindow(pane), "Command6");
        DoIt(pane, 0);
        pane.undo();
        QCOMPARE(pane.CurrentGame()->VarValue("key"), 0);
        QCOMPARE(pane.PathLines().size(), 3u);
        // After a replay the history is empty: undo plays the shorter path.
        pane.questEdited();
        pane.undo();
        QCOMPARE(pane.CurrentGame()->State().CurLoc, 1);
        QCOMPARE(pane.PathLines(), (std::vector<std::string>{"new"}));
    }

    void playFromHereKeepsTheVariablesSet() {
        FixtureQuestSource quest("garden");
        PlayPane play(quest);
        VariablesPane variables(quest);
        variables.AttachPlay(&play);
        play.newGame();
        auto* table = variables.findChild<QTableWidget*>("variables");
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QString("key"));
        table->item(0, 1)->setText("1");  // the author sets key = 1
        QCOMPARE(play.CurrentGame()->VarValue("key"), 1);
        play.playFromHere(2);
        QCOMPARE(play.CurrentGame()->State().CurLoc, 2);
        QCOMPARE(play.CurrentGame()->VarValue("key"), 1);
        // The shed's key text hangs only while key = 0.
        const QString description =
            play.findChild<QWidget*>("Label1")->property("text").toString();
        QVERIFY(description.contains("A dusty shed"));
        QVERIFY(!description.contains("rusty key"));
        // An edit replays from the same place with the same values.
        play.questEdited();
        QCOMPARE(play.StopReason(), QString());
        QCOMPARE(play.CurrentGame()->State().CurLoc, 2);
        QCOMPARE(play.CurrentGame()->VarValue("key"), 1);
        QCOMPARE(table->item(0, 1)->text(), QString("1"));
    }

    void aValueThatIsNoNumberIsRefused() {
        FixtureQuestSource quest("garden");
        PlayPane play(quest);
        VariablesPane variables(quest);
        variables.AttachPlay(&play);
        play.newGame();
        auto* table = variables.findChild<QTableWidget*>("variables");
        table->item(1, 1)->setText("40000");
        QCOMPARE(table->item(1, 1)->text(), QString("0"));
        QCOMPARE(play.CurrentGame()->VarValue("score"), 0);
    }
};

QTEST_MAIN(PanesTest)
#include "panes_test.moc"
