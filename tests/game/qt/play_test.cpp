// Playing through the real windows: New Game, the play window's commands,
// the character and notes windows, the ends of a game, saved games and a
// quest in a legacy code page.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest>

#include "tests/game/qt/program_driver.h"
#include "tests/support/qt_settings.h"

namespace {

using namespace morvane::test_support;

// The description of location 1 in the lantern example. Its "\n" breaks must survive into the
// label's text.
const QString kHarbourText =
    "Dusk over Saltmere harbour. A storm is rolling in, and the lighthouse up on the cliff "
    "stands dark.\nOut at sea a ship's light bobs towards the rocks.\nTavern north, chandler "
    "east, the keeper's cottage west; the cliff path climbs north-east.";

// An unanswered box never matches, because WithModals closed it for lack of a script. warning
// defaults to false, so a warning box is only accepted when the caller passes true.
bool IsBox(const Shown& shown, const QString& window, const QString& title, const QString& text,
           bool warning = false) {
    return shown.answered && shown.window == window && shown.title == title && shown.text == text &&
           shown.warning == warning;
}

// Types into the notes window and presses its OK, or closes it.
Answer EditNotes(const QString& text, bool press_ok, QString* found = nullptr) {
    // Captures by value, so `text` is copied but `found` stays a pointer. Its target must outlive
    // the click that opens the notes window.
    return [=](QWidget* window) {
        auto* box = Control<QPlainTextEdit>(window, "Text1");
        // The text is read before it is replaced, so `found` records what the window showed on
        // opening.
        if (found)
            *found = box->toPlainText();
        box->setPlainText(text);
        // Without OK the window is closed directly. The test below relies on this to show that
        // closing leaves the stored notes as they were.
        if (press_ok)
            QTest::mouseClick(Control<QPushButton>(window, "Command1"), Qt::LeftButton);
        else
            window->close();
    };
}

// A double-click on an entry as the window system delivers one: press and
// release, then the double-click and its release.
void DoubleClick(QListWidget* list, int row) {
    // The point is the item's rectangle centre in viewport coordinates, and every event goes to
    // the viewport, which is where an item view takes its mouse input.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // The leading press and release set the current row before the double-click, as a real window
    // system would.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

// Drives whole games through the real windows. Each test builds its own Program, so notes, saved
// files and position never carry between tests.
class GameWindowPlay : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { morvane::test_support::UseTestSettings(); }

    // Start takes the example's path followed by the quest's file name, as one argument string.
    void newGameOpensThePlayWindowOnLocationOne() {
        Program program;
        program.Start(program.Example("lantern") + " main.txt");
        QWidget* menu = ShownWindow("frmMenu");
        QVERIFY(menu);
        QCOMPARE(Control<QLabel>(menu, "Frame1/lblName")->text(), QString("The Last Lantern"));
        QCOMPARE(Control<QLabel>(menu, "Frame1/lblAuthor")->text(), QString("The Morvane team"));

        // An empty result means New Game opened no modal window.
        QVERIFY(program.Click("frmMenu", "Command1").empty());
        QVERIFY(program.Play());
        QVERIFY(!ShownWindow("frmMenu"));
        QCOMPARE(program.Caption(), QString("Saltmere Harbour"));
        QCOMPARE(program.Label("Label1"), kHarbourText);
        // The leading space is part of the expected Label2 text.
        QCOMPARE(program.Label("Label2"), QString(" 2"));
        QCOMPARE(program.Actions(), QStringList({"Read the notice board", "Look out to sea"}));
        QVERIFY(program.Inventory().isEmpty());
        QCOMPARE(program.game().State().CurLoc, 1);
    }

    void doItRunsTheChosenActionOrNoneAndRedraws() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        // One scripted answer, for the single box the action opens.
        const std::vector<Shown> shown = program.Do("Read the notice board", {PressOk()});
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(IsBox(shown[0], "MessageBox", "MORVANE",
                      "WANTED: a lighthouse keeper. The last one, Hollis, went fishing on "
                      "Tuesday. Reward for news: one (1) herring."));
        QCOMPARE(program.Caption(), QString("Saltmere Harbour"));
        // The redraw empties the choice: Do It again has nothing to match.
        QVERIFY(program.List("Frame1/List1")->selectedItems().isEmpty());
        QVERIFY(program.Click("frmMain", "Frame1/Command1").empty());
        // The action list is unchanged after the redraw, so the empty choice comes from the redraw
        // and not from a loss of entries.
        QCOMPARE(program.Actions(), QStringList({"Read the notice board", "Look out to sea"}));
    }

    // Each row names a compass button and the caption expected after pressing it.
    void compassButtonsMoveThroughTheirExits_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        // From Saltmere Harbour: N 2, W 4, E 3, NE 10; the other exits are "0".
        QTest::newRow("N") << "Command6"
                           << "The Drowned Rat";
        QTest::newRow("W") << "Command7"
                           << "Keeper's Cottage";
        QTest::newRow("E") << "Command9"
                           << "Mrs Wick's Chandlery";
        QTest::newRow("NE") << "Command11"
                            << "Cliff Path";
        // Buttons whose exit is "0" leave the caption at Saltmere Harbour.
        for (const char* closed : {"Command10", "Command13", "Command8", "Command12"})
            QTest::newRow(closed) << closed << "Saltmere Harbour";
    }
    void compassButtonsMoveThroughTheirExits() {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        Program program;
        program.NewGameOf(program.Example("lantern"));
        // Read before the click, so an unmoved game can be checked for an unchanged PrevLoc.
        const auto prev_before = program.game().State().PrevLoc;
        QVERIFY(program.Click("frmMain", button).empty());
        QCOMPARE(program.Caption(), caption);
        const bool moved = caption != "Saltmere Harbour";
        // A move records location 1, where the game starts, as the previous location. For example,
        // Command6 gives The Drowned Rat and PrevLoc 1, while Command8 keeps both caption and
        // PrevLoc.
        QCOMPARE(program.game().State().PrevLoc, moved ? std::int16_t(1) : prev_before);
    }

    void lookShowsTheChosenItemsLocation() {
        Program program;
        program.NewGameOf(program.Fixture("endings"));
        program.Do("Pick up the stone");
        QCOMPARE(program.Inventory(), QStringList({"B 1:Round stone"}));
        // Nothing chosen: nothing happens.
        QVERIFY(program.Click("frmMain", "Frame2/Command2").empty());
        QCOMPARE(program.Caption(), QString("Crossroads"));

        // Choose reports whether the entry was found and chosen in the list.
        QVERIFY(program.Choose("Frame2/List2", "B 1:Round stone"));
        QVERIFY(program.Click("frmMain", "Frame2/Command2").empty());
        QCOMPARE(program.Caption(), QString("Round stone"));
        QCOMPARE(program.Label("Label1"), QString("A smooth round stone."));
        // Looking stores the current location, 1, as the previous one. That is how "Put it away"
        // can lead back to Crossroads.
        QCOMPARE(program.game().State().PrevLoc, 1);
        program.Do("Put it away");
        QCOMPARE(program.Caption(), QString("Crossroads"));
    }

    void aboutShowsTheQuestsAboutText() {
        Program program;
        program.NewGameOf(program.Fixture("endings"));
        const std::vector<Shown> shown = program.Click("frmMain", "Command5", {PressOk()});
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(
            IsBox(shown[0], "MessageBox", "About", "A crossroads where every road ends the game."));
    }

    // The answer reads the labels while the window is still open, because they are gone once OK
    // closes it.
    void charShowsTheQuestAndThePointsModally() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QString quest, points;
        bool play_blocked = false;
        const std::vector<Shown> shown = program.Click(
            "frmMain", "Command14", {[&](QWidget* window) {
                quest = Control<QLabel>(window, "lblQuest")->text();
                points = Control<QLabel>(window, "lblPoints")->text();
                // Checked inside the answer, while the character window is up, to show that it is
                // the active modal window.
                play_blocked = QApplication::activeModalWidget() == window;
                QTest::mouseClick(Control<QPushButton>(window, "Command1"), Qt::LeftButton);
            }});
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].window, QString("frmChar"));
        QCOMPARE(shown[0].title, QString("Char"));
        QVERIFY(play_blocked);
        QCOMPARE(quest, QString("The Last Lantern"));
        QCOMPARE(points, QString(" 0 of 100"));
        QVERIFY(!ShownWindow("frmChar"));
        QVERIFY(program.Play());
    }

    void notesKeepWhatOkStoresForTheWholeRun() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QString found;
        // OK stores the text, and the line break is kept as "\r\n" in Notes(). The window then
        // shows it with "\n", as `found` proves below.
        program.Click("frmMain", "Command3", {EditNotes("Key: cottage\nOil: 3 coins", true)});
        QCOMPARE(program.game().Notes(), std::string("Key: cottage\r\nOil: 3 coins"));
        // Closed without OK: the notes stay as they were.
        program.Click("frmMain", "Command3", {EditNotes("lost words", false, &found)});
        // `found` holds what the second opening showed, which is the text stored by the first OK.
        QCOMPARE(found, QString("Key: cottage\nOil: 3 coins"));
        // Neither Quit nor a new game clears them.
        program.Click("frmMain", "Command4");
        program.Click("frmMenu", "Command1");
        const std::vector<Shown> shown =
            program.Click("frmMain", "Command3", {EditNotes("", false, &found)});
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].window, QString("frmNotes"));
        QCOMPARE(shown[0].title, QString("Notes"));
        QCOMPARE(found, QString("Key: cottage\nOil: 3 coins"));
    }

    void quitOrTheCloseBoxReturnsToTheMenu_data() {
        QTest::addColumn<bool>("close_box");
        QTest::newRow("Quit") << false;
        QTest::newRow("close box") << true;
    }
    // Both ways of leaving must end in the same state: no play window, the menu shown, and
    // EndCount at 0.
    void quitOrTheCloseBoxReturnsToTheMenu() {
        QFETCH(bool, close_box);
        Program program;
        program.NewGameOf(program.Example("lantern"));
        program.Click("frmMain", "Command6");
        QCOMPARE(program.Caption(), QString("The Drowned Rat"));
        if (close_box)
            program.Play()->close();
        else
            program.Click("frmMain", "Command4");
        QVERIFY(!program.Play());
        QVERIFY(ShownWindow("frmMenu"));
        QCOMPARE(program.EndCount(), 0);
        program.Click("frmMenu", "Command1");
        // The next game starts at location 1 again, although the last one stopped at The Drowned
        // Rat.
        QCOMPARE(program.Caption(), QString("Saltmere Harbour"));
    }

    // The action column holds either an action's text or, for the death row, the compass button to
    // press. The test tells them apart by the "Command" prefix.
    void aGameThatEndsReturnsToTheMenuAndTheNextStartsAfresh_data() {
        QTest::addColumn<QString>("action");  // or the compass button to press
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("boxes");
        // The steps behind "@" still run and show their message.
        QTest::newRow("@ step") << "Give up"
                                << "MORVANE"
                                << "You walk home." << 1;
        QTest::newRow("W step") << "Take the crown"
                                << "U WIN THIS GAME!!!"
                                << "YOU WIN! You take  10points of 10" << 1;
        QTest::newRow("death marker") << "Command6"
                                      << "You dead"
                                      << "You have died!!!" << 1;
    }
    void aGameThatEndsReturnsToTheMenuAndTheNextStartsAfresh() {
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, boxes);
        Program program;
        program.NewGameOf(program.Fixture("endings"));
        // What the play window shows behind the box.
        QString behind;
        // Records the play window's caption and description while the box is up. If the window is
        // already gone, the result is left empty.
        const Answer look_behind = [&](QWidget* box) {
            QWidget* play = ShownWindow("frmMain");
            behind = play ? play->windowTitle() + "|" + Control<QLabel>(play, "Label1")->text()
                          : QString();
            PressOk()(box);
        };
        const std::vector<Shown> shown = action.startsWith("Command")
                                             ? program.Click("frmMain", action, {look_behind})
                                             : program.Do(action, {look_behind});
        QCOMPARE(int(shown.size()), boxes);
        QVERIFY(IsBox(shown.back(), "MessageBox", title, text));
        // Only the death row checks this: the pit is shown behind the box before the game ends.
        if (action == "Command6")
            QCOMPARE(behind, QString("The Pit|You fall into the pit."));
        QVERIFY(!program.Play());
        QVERIFY(ShownWindow("frmMenu"));

        // Cleared so that the count below holds only the seeds taken by the new game: exactly one.
        program.random().seeds.clear();
        program.Click("frmMenu", "Command1");
        QCOMPARE(program.Caption(), QString("Crossroads"));
        QCOMPARE(program.Label("Label1"),
                 QString("A dusty crossroads.\nThe pit lies north, the hall east."));
        QCOMPARE(program.Label("Label2"), QString(" 3"));
        QCOMPARE(program.random().seeds.size(), std::size_t(1));
    }

    void enterRunsTheHighlightedActionEvenWhenNoneWasClicked() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QListWidget* const actions = program.List("Frame1/List1");
        // NoUpdate moves the current row without changing the selection. The window still shows
        // that row as chosen, as the next two checks require.
        actions->setCurrentRow(1, QItemSelectionModel::NoUpdate);
        // The highlighted row is shown chosen, and is.
        QCOMPARE(actions->selectedItems().size(), 1);
        QCOMPARE(actions->row(actions->selectedItems().front()), 1);
        const std::vector<Shown> shown =
            WithModals([&] { QTest::keyClick(actions, Qt::Key_Return); }, {PressOk()});
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(shown[0].text.startsWith("The ship's light dips and rises."));
    }

    void doubleClickOrEnterRunsAnActionAndDoubleClickLooks_data() {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("double-click") << "double-click";
        QTest::newRow("Enter") << "Enter";
    }
    void doubleClickOrEnterRunsAnActionAndDoubleClickLooks() {
        QFETCH(QString, gesture);
        Program program;
        program.NewGameOf(program.Fixture("endings"));
        QListWidget* const actions = program.List("Frame1/List1");
        // A failed QVERIFY in this inner lambda returns only from the lambda and not from the test
        // slot.
        const auto run = [&](const QString& text) {
            return WithModals(
                [&] {
                    QVERIFY(program.Choose("Frame1/List1", text));
                    if (gesture == "Enter")
                        QTest::keyClick(actions, Qt::Key_Return);
                    else
                        DoubleClick(actions, actions->currentRow());
                },
                {PressOk()});
        };
        // Picking up the stone opens no box, so the result is empty.
        QVERIFY(run("Pick up the stone").empty());
        QCOMPARE(program.Inventory(), QStringList({"B 1:Round stone"}));

        // Double-clicking an inventory entry looks at it, as the Look button does in
        // lookShowsTheChosenItemsLocation.
        DoubleClick(program.List("Frame2/List2"), 0);
        QCOMPARE(program.Caption(), QString("Round stone"));

        run("Put it away");
        QCOMPARE(program.Caption(), QString("Crossroads"));
        // The game ends inside the gesture: the window goes once it is over.
        const std::vector<Shown> shown = run("Give up");
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].text, QString("You walk home."));
        QVERIFY(!program.Play());
        QVERIFY(ShownWindow("frmMenu"));
    }

    void saveAskLoadAndAnEmptyNameThroughTheBoxes() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        program.Click("frmMain", "Command6");
        const QString doze = "Doze by the fire (save game)";
        // Two answers: the file name for the input box, then OK on the box that follows the save.
        std::vector<Shown> shown = program.Do(doze, {TypeAndOk("tavern.sav"), PressOk()});
        QCOMPARE(shown.size(), std::size_t(2));
        QVERIFY(IsBox(shown[0], "InputBox", "Saving", "Enter filename"));
        // The save lands in a folder named after the quest, inside the program's directory.
        QVERIFY(std::filesystem::exists(program.dir.path() / "lantern" / "tavern.sav"));

        // The same name again: asked first, and No keeps the file.
        shown = program.Do(doze, {TypeAndOk("tavern.sav"), PressNo(), PressOk()});
        QCOMPARE(shown.size(), std::size_t(3));
        QVERIFY(IsBox(shown[1], "YesNoBox", "Saving", "File already exists.overwrite"));

        // Going back south to the harbour means the load below must restore The Drowned Rat, where
        // the game was saved.
        program.Click("frmMain", "Command8");
        QCOMPARE(program.Caption(), QString("Saltmere Harbour"));
        program.Click("frmMain", "Command4");

        // Load Game cancelled: said so, and the menu stays.
        shown = program.Click("frmMenu", "Command2", {CloseBox(), PressOk()});
        QCOMPARE(shown.size(), std::size_t(2));
        QVERIFY(IsBox(shown[0], "InputBox", "Loading", "Enter filename"));
        QCOMPARE(shown[1].window, QString("MessageBox"));
        QVERIFY(shown[1].warning);
        QVERIFY(ShownWindow("frmMenu"));
        QVERIFY(!program.Play());

        // One window only, the input box: a successful load opens no further box.
        shown = program.Click("frmMenu", "Command2", {TypeAndOk("tavern.sav")});
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(program.Caption(), QString("The Drowned Rat"));
        QVERIFY(!ShownWindow("frmMenu"));
    }

    // The fixture's quest is written in a legacy code page. Its name, locations and actions must
    // appear as the Unicode text below.
    void aQuestInALegacyCodePageShowsItsTextsAndMatchesItsBytes() {
        Program program;
        program.Start(program.Fixture("cp1251") + " main.txt");
        QWidget* menu = ShownWindow("frmMenu");
        QVERIFY(menu);
        QCOMPARE(Control<QLabel>(menu, "Frame1/lblName")->text(), QString("Старый замок"));
        QCOMPARE(Control<QLabel>(menu, "Frame1/lblAuthor")->text(), QString("Иван"));
        program.Click("frmMenu", "Command1");
        QCOMPARE(program.Caption(), QString("Ворота"));
        QCOMPARE(program.Label("Label1"), QString("Высокие ворота."));
        QCOMPARE(program.Actions(), QStringList({"Постучать", "Открыть дверь"}));
        // Do finds the action by its shown text, so the decoded text must still match the quest's
        // own bytes.
        const std::vector<Shown> shown = program.Do("Открыть дверь", {PressOk()});
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(IsBox(shown[0], "MessageBox", "MORVANE", "Дверь заперта."));
    }
};

// QTEST_MAIN creates the application and runs the private slots, and the moc include supplies the
// Q_OBJECT code for this class.
QTEST_MAIN(GameWindowPlay)
#include "play_test.moc"
