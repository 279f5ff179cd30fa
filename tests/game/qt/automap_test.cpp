// The automap window, the compass that shows its open exits, and the play
// window that grows: through the real windows, by object name.
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QtTest>
#include <fstream>

#include "game/qt/frm_main.h"
#include "game/qt/frm_map.h"
#include "tests/game/qt/program_driver.h"
#include "tests/support/qt_settings.h"

namespace {

using namespace morvane::test_support;
using morvane::game::qt::FrmMap;

// What the map window's scene shows.
struct SceneRead {
    // Kept sorted by ReadScene, so a comparison with a literal list does not depend on the order
    // the scene returns its items in.
    QStringList places;  // titles, sorted
    QString current;
    int open_ends = 0;
};

// Walks every item in the scene once and classifies it by its FrmMap::kKindRole data. "open end"
// items are only counted. "place" items add their kKindRole title to the list and become `current`
// when kCurrentRole is true. Items of any other kind are ignored. If more than one place were
// marked current, the last one visited would win.
SceneRead ReadScene(const QGraphicsScene* scene) {
    SceneRead read;
    for (const QGraphicsItem* item : scene->items()) {
        const QString kind = item->data(FrmMap::kKindRole).toString();
        if (kind == "open end")
            ++read.open_ends;
        // An open end is not a place, so after being counted it falls through to here and is
        // skipped.
        if (kind != "place")
            continue;
        read.places << item->data(FrmMap::kTitleRole).toString();
        if (item->data(FrmMap::kCurrentRole).toBool())
            read.current = item->data(FrmMap::kTitleRole).toString();
    }
    // The scene's item order is not the order places were discovered, so sorting makes the result
    // comparable.
    read.places.sort();
    return read;
}

// A quest of two rooms: the hall's north exit has the value `north`; the
// yard (2) lies west and leads back east; location 0 is "Nowhere".
std::string WriteCompassQuest(const std::filesystem::path& dir, const std::string& north) {
    // The quest is written into `dir`, and the directory path is returned for NewGameOf. For
    // `north` == "missing", the hall gets no N line at all. Any other value is written verbatim
    // after "N=", so "" gives "N=" and "2x" gives "N=2x".
    std::filesystem::create_directories(dir);
    // Binary mode keeps the "\r\n" line ends exactly as written on every platform.
    std::ofstream main(dir / "main.txt", std::ios::binary);
    main
        << "<HEADER>\r\nName=Compass\r\nAuthor=Tests\r\nBPSlots=1\r\n<RESFILES>\r\nNum=0\r\n"
           "<VARIABLES>\r\nNum=0\r\n<END>\r\n"
           "<LOC_ 0>\r\nTitle=Nowhere\r\nN=0\r\nNW=0\r\nW=0\r\nSW=0\r\nS=0\r\nSE=0\r\nE=0\r\n"
           "NE=0\r\n"
           "<LOC_ 1>\r\nTitle=Hall\r\nNW=0\r\nW=2\r\nSW=0\r\nS=0\r\nSE=0\r\nE=0\r\nNE=0\r\n"
        << (north == "missing" ? "" : "N=" + north + "\r\n")
        << "<LOC_ 2>\r\nTitle=Yard\r\nN=0\r\nNW=0\r\nW=0\r\nSW=0\r\nS=0\r\nSE=0\r\nE=1\r\nNE=0\r\n";
    return dir.string();
}

// Play() is asked again on each call, so after a new game the button comes from whatever play
// window is current.
QPushButton* Button(Program& program, const char* name) {
    return Control<QPushButton>(program.Play(), name);
}

}  // namespace

class GameWindowAutomap : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before every test, so window sizes and other remembered settings come from the
    // test settings store.
    void initTestCase() { UseTestSettings(); }

    void walkingFiveRoomsDrawsThemOnTheMap() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QVERIFY(Activate(program.Play()));
        // Ctrl+M on the play window opens the map; ShownWindow then finds it by object name.
        QTest::keyClick(program.Play(), Qt::Key_M, Qt::ControlModifier);
        QWidget* map = ShownWindow("frmMap");
        QVERIFY(map);
        auto* view = Control<QGraphicsView>(map, "mapView");
        QVERIFY(view);
        // At the start only the starting location is known, so the scene holds exactly one place.
        QCOMPARE(ReadScene(view->scene()).places, QStringList({"Saltmere Harbour"}));
        // Cottage, back, the tavern, back, the chandlery, back, the cliff.
        for (const char* button :
             {"Command7", "Command9", "Command6", "Command8", "Command9", "Command7", "Command11"})
            program.Click("frmMain", button);
        // After the seven clicks, five places are known and the walk ends at Cliff Path.
        const SceneRead read = ReadScene(view->scene());
        QCOMPARE(read.places, QStringList({"Cliff Path", "Keeper's Cottage", "Mrs Wick's Chandlery",
                                           "Saltmere Harbour", "The Drowned Rat"}));
        QCOMPARE(read.current, QString("Cliff Path"));
        // Exactly one exit of the known places leads somewhere not yet visited; the test counts it
        // as one "open end" item.
        QCOMPARE(read.open_ends, 1);  // the cliff path's north-east: the lighthouse
        QVERIFY(view->accessibleDescription().startsWith("You are at Cliff Path."));
        // Ctrl+- shows more of a large map, Ctrl+0 the usual size again.
        QVERIFY(Activate(map));
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
        // One Ctrl+- step scales the view from 1.0 to 0.8; m11 is the horizontal scale of the
        // view's transform.
        QCOMPARE(view->transform().m11(), 0.8);
        QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(view->transform().m11(), 1.0);
        // Undo winds the map back with the game.
        QVERIFY(Activate(program.Play()));
        // The last move went from Saltmere Harbour to Cliff Path, so a single undo puts the map's
        // current place back at the harbour.
        QTest::keyClick(program.Play(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ReadScene(view->scene()).current, QString("Saltmere Harbour"));
        // The window goes with the play window.
        program.Click("frmMain", "Command4");
        // Quitting the play window with Command4 must also close the map window.
        QVERIFY(!ShownWindow("frmMap"));
    }

    void theMapButtonOpensTheMapWindow() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QVERIFY(!ShownWindow("frmMap"));
        // The map button sits inside Frame1, hence the path "Frame1/cmdMap".
        program.Click("frmMain", "Frame1/cmdMap");
        QVERIFY(ShownWindow("frmMap"));
    }

    void theCompassDisablesExactlyTheClosedExits() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        // Saltmere Harbour: N, W, E and NE lead somewhere, the rest are "0".
        QStringList disabled;
        for (const char* name : {"Command6", "Command10", "Command7", "Command13", "Command8",
                                 "Command12", "Command9", "Command11"}) {
            // `disabled` is filled in the loop's own button order, so the expected list below
            // follows that order, not the compass order.
            if (!Button(program, name)->isEnabled())
                disabled << name;
            // For each of the eight buttons, the spoken description starts with "No exit" exactly
            // when the button is disabled.
            QCOMPARE(Button(program, name)->accessibleDescription().startsWith("No exit"),
                     !Button(program, name)->isEnabled());
        }
        QCOMPARE(disabled, QStringList({"Command10", "Command13", "Command8", "Command12"}));
        // Once the cottage is known, the west button names it.
        program.Click("frmMain", "Command7");
        program.Click("frmMain", "Command9");
        QCOMPARE(Button(program, "Command7")->toolTip(), QString("To Keeper's Cottage"));
        QCOMPARE(Button(program, "Command7")->accessibleDescription(),
                 QString("To Keeper's Cottage"));
        QCOMPARE(Button(program, "Command9")->toolTip(), QString());  // not visited
    }

    void clicksKeepTheirEffectOnEachKindOfExit_data() {
        QTest::addColumn<QString>("north");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("after");  // the location after a click and a keypad 8
        QTest::newRow("closed") << "0" << false << 1;
        // A leading blank still enables the button, but the move ends at location 0, "Nowhere".
        // The empty and missing rows behave the same way.
        QTest::newRow("blank then 0") << " 0" << true << 0;
        QTest::newRow("empty") << "" << true << 0;
        QTest::newRow("missing") << "missing" << true << 0;
        QTest::newRow("a location") << "2" << true << 2;
        // Trailing letters after a number still lead to location 2.
        QTest::newRow("letters behind") << "2x" << true << 2;
    }
    void clicksKeepTheirEffectOnEachKindOfExit() {
        QFETCH(QString, north);
        QFETCH(bool, enabled);
        QFETCH(int, after);
        // Each row runs twice, once by mouse click and once by keypad 8. A fresh Program is
        // created for each run, so both start in the hall (location 1).
        for (const bool keypad : {false, true}) {
            Program program;
            program.NewGameOf(WriteCompassQuest(program.dir.path() / "q", north.toStdString()));
            QCOMPARE(Button(program, "Command6")->isEnabled(), enabled);
            if (keypad) {
                QVERIFY(Activate(program.Play()));
                QTest::keyClick(program.Play(), Qt::Key_8, Qt::KeypadModifier);
            } else
                program.Click("frmMain", "Command6");
            // With the north exit closed ("0"), neither input moves the player, so CurLoc stays 1.
            QCOMPARE(int(program.game().State().CurLoc), after);
            QVERIFY(program.Play());  // the game goes on
        }
    }

    void anEnlargedPlayWindowGivesItsRoomToTheTextAndListsAndIsRemembered() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QWidget* play = program.Play();
        const QSize usual = play->size();
        // Reads the geometry anew on each call, so calls made after the resize see the new layout.
        const auto geometry = [&](const char* path) { return Control(play, path)->geometry(); };
        const QRect description = geometry("Label1"), actions = geometry("Frame1/List1"),
                    backpack = geometry("Frame2/List2"), quit = geometry("Command4");
        // Of the extra 300x200, the description and action list each grow by 200x100, the backpack
        // by 100x200, and Quit moves by (200, 200).
        play->resize(usual + QSize(300, 200));
        QCOMPARE(geometry("Label1").topLeft(), description.topLeft());
        QCOMPARE(geometry("Label1").size(), description.size() + QSize(200, 100));
        QCOMPARE(geometry("Frame1/List1").size(), actions.size() + QSize(200, 100));
        QCOMPARE(geometry("Frame2/List2").size(), backpack.size() + QSize(100, 200));
        QCOMPARE(geometry("Command4").topLeft(), quit.topLeft() + QPoint(200, 200));
        // Quit, then a new game: the window opens at the size it had.
        program.Click("frmMain", "Command4");
        // Command1 on the menu window starts a new game; its play window must open at the
        // remembered, enlarged size.
        program.Click("frmMenu", "Command1");
        QCOMPARE(program.Play()->size(), usual + QSize(300, 200));
        // Never smaller than the usual size.
        program.Play()->resize(usual / 2);
        // Resizing to half the usual size is clamped back to the usual size, and the description
        // returns to its original rectangle.
        QCOMPARE(program.Play()->size(), usual);
        QCOMPARE(Control(program.Play(), "Label1")->geometry(), description);
    }

    void theNotesWindowGivesItsRoomToTheText() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QSize usual, text;
        // The answer callback receives the notes window while it is open. Growing the window by
        // 100x80 grows Text1 by the same 100x80.
        program.Click("frmMain", "Command3", {[&](QWidget* notes) {
                          usual = notes->size();
                          text = Control(notes, "Text1")->size();
                          notes->resize(usual + QSize(100, 80));
                          QCOMPARE(Control(notes, "Text1")->size(), text + QSize(100, 80));
                          notes->close();
                      }});
        // The next opening has the size the last one had.
        program.Click("frmMain", "Command3", {[&](QWidget* notes) {
                          QCOMPARE(notes->size(), usual + QSize(100, 80));
                          notes->close();
                      }});
        // A valid `usual` shows that the first callback actually ran; otherwise the comparisons
        // inside it would never have been checked.
        QVERIFY(usual.isValid());
    }
};

QTEST_MAIN(GameWindowAutomap)
#include "automap_test.moc"
