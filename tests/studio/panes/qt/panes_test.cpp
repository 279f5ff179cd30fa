// The studio's panes on real widgets: played by clicks, edited through the
// quest source as the studio's editors edit it.
#include "studio/panes/qt/panes.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <sstream>

#include "check/subcommands.h"
#include "game/tty/program.h"
#include "tests/studio/panes/fixture_quest_source.h"
#include "tests/support/qt_modal.h"

using morvane::studio::panes::qt::MapPane;
using morvane::studio::panes::qt::Panes;
using morvane::studio::panes::qt::PlayPane;
using morvane::studio::panes::qt::VariablesPane;
using morvane::studio::panes::qt::VerdictPane;
using morvane::studio::panes::qt::WalkthroughsPane;
using morvane::test_support::FixtureQuestSource;
using morvane::test_support::PressOk;
using morvane::test_support::TestFixture;
using morvane::test_support::TypeAndOk;
using morvane::test_support::WithModals;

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

// The centre of place `number` of the map, in the view's pixels.
QPoint PlaceInView(MapPane& map, int number, QPointF off = {}) {
    const auto place = map.Model().PlaceNumbered(static_cast<std::int16_t>(number));
    if (!place)
        return {};
    const auto cell = map.Model().Places()[*place].cell;
    auto* view = static_cast<QGraphicsView*>(map.View());
    return view->mapFromScene(
        QPointF(cell.column * MapPane::kCellWidth, cell.row * MapPane::kCellHeight) + off);
}

void Drag(MapPane& map, QPoint from, QPoint to) {
    QWidget* viewport = static_cast<QGraphicsView*>(map.View())->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// morvane-tty with `args`, in this process; its exit status.
int Tty(const std::vector<std::string>& args, std::string* report = nullptr) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = morvane::game::tty::RunProgram(args, in, out, err, false);
    if (report)
        *report = err.str();
    return status;
}

// The map's view as it is drawn on the screen.
QImage Drawn(MapPane& map) {
    return static_cast<QGraphicsView*>(map.View())->viewport()->grab().toImage();
}

// The pixels of `image` at most `reach` either side of `at`, across the way
// `unit` goes.
std::vector<QRgb> PixelsAcross(const QImage& image, QPointF at, QPointF unit, int reach) {
    const QPointF across(-unit.y(), unit.x());
    std::vector<QRgb> pixels;
    for (int i = -reach; i <= reach; ++i) {
        const QPoint pixel = (at + across * i).toPoint();
        if (image.valid(pixel))
            pixels.push_back(image.pixel(pixel));
    }
    return pixels;
}

// Link `index` of the map is drawn: along its middle solid, or dashed for a
// step; just behind its tip an arrowhead of the line's colour, wider than
// the line, for a way that goes one way only. (The map is drawn without
// smoothing, so the line's pixels are all of its colour.)
void CheckLinkDrawn(MapPane& map, const QImage& drawn, QRgb ground, std::size_t index) {
    const auto& link = map.Model().Links()[index];
    const QString name = QString("link %1 to %2")
                             .arg(map.Model().Places()[link.from].number)
                             .arg(map.Model().Places()[link.to].number);
    auto* view = static_cast<QGraphicsView*>(map.View());
    const QLineF scene_line = map.LinkLine(index);
    const QLineF line(view->mapFromScene(scene_line.p1()), view->mapFromScene(scene_line.p2()));
    QVERIFY2(line.length() > 20, qPrintable(name));
    const QPointF unit = (line.p2() - line.p1()) / line.length();
    int samples = 0, inked = 0;
    std::optional<QRgb> ink;
    for (double along = line.length() * 0.3; along < line.length() * 0.6; along += 1) {
        ++samples;
        for (const QRgb pixel : PixelsAcross(drawn, line.p1() + unit * along, unit, 1)) {
            if (pixel != ground) {
                ink = pixel;
                ++inked;
                break;
            }
        }
    }
    if (link.Dashed())
        QVERIFY2(inked > samples / 3 && inked < samples, qPrintable(name + " dashed"));
    else
        QVERIFY2(inked == samples, qPrintable(name + " solid"));
    QVERIFY2(ink, qPrintable(name));
    // The line stops at its ends: beyond them lie the boxes it joins.
    QVERIFY2(drawn.pixel((line.p2() + unit * 6).toPoint()) != *ink, qPrintable(name + " ends"));
    QVERIFY2(drawn.pixel((line.p1() - unit * 6).toPoint()) != *ink, qPrintable(name + " starts"));
    const auto head = PixelsAcross(drawn, line.p2() - unit * 9, unit, 6);
    const auto width = std::count(head.begin(), head.end(), *ink);
    if (link.Arrowed())
        QVERIFY2(width >= 5, qPrintable(name + " with an arrow"));
    else
        QVERIFY2(width <= 3, qPrintable(name + " without an arrow"));
}

// The text of each row of the Verdict pane.
QStringList VerdictRows(VerdictPane& verdict) {
    auto* table = verdict.findChild<QTableView*>("verdictRows");
    QStringList rows;
    for (int row = 0; table && row < table->model()->rowCount(); ++row)
        rows << table->model()->index(row, 0).data().toString();
    return rows;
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
                 (std::vector<std::string>{"new", "n", "expect location 2", "do \"Take the key\"",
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
        const QString description = play.findChild<QWidget*>("Label1")->property("text").toString();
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

    void theMapHasEveryPlaceAndMarksTheCurrentOne() {
        FixtureQuestSource quest("garden");
        Panes panes = morvane::studio::panes::qt::MakePanes(quest, nullptr);
        std::unique_ptr<QWidget> owner[] = {
            std::unique_ptr<QWidget>(panes.play), std::unique_ptr<QWidget>(panes.variables),
            std::unique_ptr<QWidget>(panes.map), std::unique_ptr<QWidget>(panes.verdict),
            std::unique_ptr<QWidget>(panes.walkthroughs)};
        QCOMPARE(panes.map->Model().Places().size(), 3u);  // 1, 2 and the key's page 10
        const auto garden = panes.map->Model().PlaceNumbered(1);
        const auto shed = panes.map->Model().PlaceNumbered(2);
        QVERIFY(garden && shed);
        // The shed is north of the garden.
        QCOMPARE(panes.map->Model().Places()[*shed].cell.column,
                 panes.map->Model().Places()[*garden].cell.column);
        QCOMPARE(panes.map->Model().Places()[*shed].cell.row,
                 panes.map->Model().Places()[*garden].cell.row - 1);
        panes.play->newGame();
        Click(PlayWindow(*panes.play), "Command6");
        QCOMPARE(panes.map->Marked(), 2);
        panes.play->undo();
        QCOMPARE(panes.map->Marked(), 1);
    }

    void aClickOnAPlaceOpensIt() {
        FixtureQuestSource quest("garden");
        MapPane map(quest);
        map.resize(900, 700);
        map.show();
        QSignalSpy opened(&map, &MapPane::openLocation);
        const QPoint shed = PlaceInView(map, 2);
        QWidget* viewport = static_cast<QGraphicsView*>(map.View())->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, shed);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.front().front().toInt(), 2);
    }

    void aDragOntoAFreeSideAsksForAnExitPair() {
        FixtureQuestSource quest("garden");
        MapPane map(quest);
        map.resize(900, 700);
        map.show();
        QSignalSpy asked(&map, &MapPane::exitPairRequested);
        // From the shed onto the garden, dropped on its east side: the
        // shed's exit west leads there, the garden's exit east back.
        Drag(map, PlaceInView(map, 2), PlaceInView(map, 1, {50, 0}));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.front().at(0).toInt(), 2);
        QCOMPARE(asked.front().at(1).toInt(), 2);  // W
        QCOMPARE(asked.front().at(2).toInt(), 1);
        // Onto the garden's north side, which has its exit to the shed:
        // nothing is asked.
        Drag(map, PlaceInView(map, 2), PlaceInView(map, 1, {0, -20}));
        QCOMPARE(asked.count(), 1);
        // Onto the key's page, which is no place to go to: nothing either.
        Drag(map, PlaceInView(map, 2), PlaceInView(map, 10, {50, 0}));
        QCOMPARE(asked.count(), 1);
    }

    void theMapDrawsEachEdgeOnTheGroundOfItsColours() {
        // The hall and the yard joined both ways, the yard's door one way
        // to the shed, the well reached and left by steps, the lamp's page
        // with a step down the well.
        FixtureQuestSource quest(TestFixture{"studio_map_steps"});
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        // As the studio's View > Dark sets them.
        dark.setColor(QPalette::Window, QColor(0x2b, 0x2d, 0x31));
        dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1f, 0x22));
        dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
        MapPane map(quest);
        map.resize(900, 700);
        map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
        QCOMPARE(map.Model().Links().size(), 5u);
        // The same pane through light, dark and light again, as the theme
        // is switched while the studio is open.
        for (const bool in_dark : {false, true, false}) {
            QApplication::setPalette(in_dark ? dark : light);
            QTRY_COMPARE(map.Dark(), in_dark);
            const QImage drawn = Drawn(map);
            const QRgb ground = drawn.pixel(3, 3);
            if (in_dark)
                QVERIFY2(QColor(ground).lightness() < 60, "a dark ground");
            else
                QVERIFY2(QColor(ground).lightness() > 200, "a light ground");
            for (std::size_t i = 0; i < map.Model().Links().size(); ++i)
                CheckLinkDrawn(map, drawn, ground, i);
        }
        QApplication::setPalette(light);
        // Zoomed in on the middle of the step from the lamp's page down the
        // well, both its ends off the screen: the part on the screen is
        // drawn, dashed.
        const QRgb ground = Drawn(map).pixel(3, 3);
        auto* view = static_cast<QGraphicsView*>(map.View());
        view->scale(4, 4);
        const auto from_page =
            std::find_if(map.Model().Links().begin(), map.Model().Links().end(),
                         [&](const auto& link) { return map.Model().Places()[link.from].item; });
        QVERIFY(from_page != map.Model().Links().end());
        const QLineF step = map.LinkLine(from_page - map.Model().Links().begin());
        view->centerOn(step.center());
        const QImage drawn = Drawn(map);
        const QLineF shown(view->mapFromScene(step.p1()), view->mapFromScene(step.p2()));
        QVERIFY(!drawn.rect().contains(shown.p1().toPoint()));
        QVERIFY(!drawn.rect().contains(shown.p2().toPoint()));
        const QPointF unit = (shown.p2() - shown.p1()) / shown.length();
        int samples = 0, inked = 0;
        for (double along = -150; along <= 150; along += 1, ++samples) {
            const auto across = PixelsAcross(drawn, shown.center() + unit * along, unit, 4);
            inked += std::any_of(across.begin(), across.end(),
                                 [ground](QRgb pixel) { return pixel != ground; });
        }
        QVERIFY2(inked > samples / 3 && inked < samples, "the step's middle drawn, dashed");
    }

    void theVerdictMatchesTheExplorer() {
        FixtureQuestSource quest("garden");
        PlayPane play(quest);
        VerdictPane verdict(quest);
        verdict.AttachPlay(&play);
        QSignalSpy ready(&verdict, &VerdictPane::verdictReady);
        verdict.questEdited();
        QVERIFY(ready.wait(60000));
        QVERIFY(verdict.Current());
        const auto& judged = *verdict.Current();
        std::ostringstream out, err;
        morvane::check::RunCheckProgram({"explore", quest.QuestDir(), "main.txt"}, out, err);
        const std::string explored = out.str();
        QVERIFY(judged.winnable);
        QVERIFY(judged.win);
        // The explorer's line of the shortest win, and each of its findings.
        std::string commands;
        for (const std::string& line : judged.win->lines) {
            if (!line.empty() && line.rfind("expect", 0) != 0)
                commands += (commands.empty() ? "" : ", ") + line;
        }
        QVERIFY2(explored.find("shortest in " + std::to_string(judged.win->moves) + " moves (" +
                               commands + ")") != std::string::npos,
                 explored.c_str());
        for (const auto& finding : judged.findings)
            QVERIFY2(explored.find(finding.message) != std::string::npos, finding.message.c_str());
        // Its button plays the win in the Play pane.
        auto* button = verdict.findChild<QPushButton*>("playPath");
        QVERIFY(button);
        button->click();
        QCOMPARE(play.StopReason(), QString());
        QVERIFY(!play.CurrentGame());  // the win ended the game
        QVERIFY(play.findChild<QLabel*>("messages")->text().contains("YOU WIN"));
    }

    void aNewTextCancelsTheVerdictInProgress() {
        FixtureQuestSource quest("garden");
        VerdictPane verdict(quest);
        QSignalSpy ready(&verdict, &VerdictPane::verdictReady);
        verdict.questEdited();
        quest.Edit("rooms.txt", "S 4=W", "S 4=M");  // the gate no longer wins
        verdict.questEdited();
        QVERIFY(ready.wait(60000));
        QTest::qWait(200);
        QCOMPARE(ready.count(), 1);
        QVERIFY(!verdict.Current()->winnable);
    }

    // The rules file's rules, each holding or broken; the headline does not
    // begin "Winnable:" beside a broken one. An unsaved rules text counts.
    void theVerdictListsEveryRuleHoldingOrBroken() {
        FixtureQuestSource quest("../docs/examples/explore-rules");
        VerdictPane verdict(quest);
        QSignalSpy ready(&verdict, &VerdictPane::verdictReady);
        verdict.questEdited();
        QVERIFY(ready.wait(60000));
        const QStringList rows = VerdictRows(verdict);
        QVERIFY2(rows.contains("Rule \"never in debt\" (coins>0): broken\nthe rule \"never in "
                               "debt\" (coins>0) is broken after 3 moves (new, e, do 1, do 1), at "
                               "location 2 \"Shop\", where coins = -1; 2 states explored break it"),
                 qPrintable(rows.join(" | ")));
        QVERIFY2(rows.contains("Rule \"at most two loaves\" (bread<2): holds"),
                 qPrintable(rows.join(" | ")));
        const QString headline = verdict.findChild<QLabel*>("verdictHeadline")->text();
        QVERIFY2(headline.startsWith("A rule is broken (1 of 2). Winnable: the shortest win takes "
                                     "4 moves"),
                 qPrintable(headline));
        QVERIFY2(headline.contains("0 soft-locks, 0 deaths, 1 rule holds."), qPrintable(headline));
        // Mended in the editor, not saved: both hold.
        quest.Edit("rules.morvane", "coins>0", "coins>-1");
        verdict.questEdited();
        QVERIFY(ready.wait(60000));
        QVERIFY2(VerdictRows(verdict).contains("Rule \"never in debt\" (coins>-1): holds"),
                 qPrintable(VerdictRows(verdict).join(" | ")));
        QVERIFY(verdict.findChild<QLabel*>("verdictHeadline")->text().startsWith("Winnable:"));
        QVERIFY(verdict.findChild<QLabel*>("verdictHeadline")->text().contains("2 rules hold."));
    }

    // A soft-lock's row says why, as `morvane-check explore` does.
    void aSoftLockRowSaysWhy() {
        FixtureQuestSource quest("../docs/examples/explore-soft-lock");
        VerdictPane verdict(quest);
        QSignalSpy ready(&verdict, &VerdictPane::verdictReady);
        verdict.questEdited();
        QVERIFY(ready.wait(60000));
        const QStringList rows = VerdictRows(verdict);
        QVERIFY2(rows.contains("Soft-lock at location 1 (1 lost state)\nsoft-lock: at location 1 "
                               "\"Kitchen\" no win is reachable any more, first after 3 moves "
                               "(new, do 1, look 1, do 1); the last move, `do 1` at location 10 "
                               "\"Candle\", changed: moved from 10 to 1, lost \"Candle\", candle "
                               "1 -> 0; it said \"It burns down to nothing.\""),
                 qPrintable(rows.join(" | ")));
        QVERIFY(verdict.findChild<QLabel*>("verdictHeadline")
                    ->text()
                    .endsWith("3 soft-locks, 0 deaths."));
    }

    // Many locations never reached: a row for each, in the quest's order,
    // after the win's; a double click on one opens its line.
    void everyLocationNeverReachedHasItsRow() {
        FixtureQuestSource quest("garden");
        const int cellars = 400;  // numbered from 100: the garden's own pages are below
        std::string added;
        for (int number = 100; number < 100 + cellars; ++number)
            added += "<LOC_ " + std::to_string(number) + ">\r\nTitle=Cellar " +
                     std::to_string(number) + "\r\n\r\n";
        quest.Edit("rooms.txt", "<LOC_ 2>", added + "<LOC_ 2>");
        const std::string text = quest.UnsavedTexts().at(quest.PathOf("rooms.txt"));
        const auto line_of = [&text](int number) {
            const auto at = text.find("<LOC_ " + std::to_string(number) + ">");
            return static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
        };
        VerdictPane verdict(quest);
        QSignalSpy ready(&verdict, &VerdictPane::verdictReady);
        verdict.questEdited();
        QVERIFY(ready.wait(60000));
        QStringList expected;
        for (int number = 100; number < 100 + cellars; ++number)
            expected << QString(
                            "rooms.txt:%1: warning: location %2 \"Cellar %2\" is never "
                            "reached [unreachable-location]")
                            .arg(line_of(number))
                            .arg(number);
        const QStringList rows = VerdictRows(verdict);
        QVERIFY2(!rows.isEmpty() && rows.front().startsWith("The shortest win"),
                 qPrintable(rows.join(" | ")));
        QCOMPARE(rows.filter("never reached"), expected);
        auto* table = verdict.findChild<QTableView*>("verdictRows");
        QSignalSpy opened(&verdict, &VerdictPane::openFileLine);
        const int last = static_cast<int>(rows.indexOf(expected.back()));
        emit table->doubleClicked(table->model()->index(last, 0));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.front().at(0).toString(),
                 QString::fromStdString(quest.PathOf("rooms.txt")));
        QCOMPARE(opened.front().at(1).toInt(), line_of(99 + cellars));
    }

    // A budget too small for the quest: the verdict says it ran out.
    void aSpentBudgetIsSaid() {
        FixtureQuestSource quest("garden");
        VerdictPane verdict(quest);
        verdict.SetMaxStates(3);
        QSignalSpy ready(&verdict, &VerdictPane::verdictReady);
        verdict.questEdited();
        QVERIFY(ready.wait(60000));
        const QString headline = verdict.findChild<QLabel*>("verdictHeadline")->text();
        QVERIFY2(headline.contains("(3 states, the budget ran out)") &&
                     headline.endsWith("The budget of 3 states ran out before the quest was "
                                       "explored to its end: what is shown holds, but a "
                                       "soft-lock or broken rule beyond it may be missing."),
                 qPrintable(headline));
        QVERIFY(!verdict.Current()->complete);
    }

    // A long run shows its progress and stops on Stop with what it found.
    void stopEndsALongRunWithWhatItFound() {
        FixtureQuestSource quest("garden");
        // The shed's action and the garden's can be taken for ever, each
        // adding one to a counter of its own: far more states than the budget.
        quest.Edit("main.txt", "Num= 2", "Num= 3");
        quest.Edit("main.txt", "<END>", "Var 3A=n\r\nVar 3N=0\r\n<END>");
        quest.Edit("rooms.txt", "YslA 1=key=1", "YslA 1=");
        quest.Edit("rooms.txt", "S 4=W", "S 4=#n+1");
        quest.Edit("rooms.txt", "YslA 1=key=0", "YslA 1=");
        quest.Edit("rooms.txt", "S 1=*10", "S 1=#key+1");
        quest.Edit("rooms.txt", "S 2=$key=1", "S 2=#key+0");
        VerdictPane verdict(quest);
        QSignalSpy ready(&verdict, &VerdictPane::verdictReady);
        auto* stop = verdict.findChild<QPushButton*>("stopVerdict");
        auto* headline = verdict.findChild<QLabel*>("verdictHeadline");
        QVERIFY(stop && !stop->isEnabled());
        verdict.questEdited();
        QVERIFY(stop->isEnabled());
        QRegularExpression progress(
            "^Exploring the quest\\.\\.\\. ([1-9][0-9]*) of 1000000 states$");
        QTRY_VERIFY2_WITH_TIMEOUT(progress.match(headline->text()).hasMatch(),
                                  qPrintable(headline->text()), 20000);
        stop->click();
        QVERIFY(ready.wait(60000));
        QVERIFY(!stop->isEnabled());
        QVERIFY(verdict.Current()->stopped);
        QVERIFY2(headline->text().contains(QRegularExpression(
                     "Stopped after [0-9]+ states: what is shown holds, but a soft-lock or broken "
                     "rule beyond them may be missing\\.$")),
                 qPrintable(headline->text()));
        QVERIFY(verdict.Current()->states < 1000000);
    }

    void aRecordedWalkthroughReplaysGreen() {
        FixtureQuestSource quest("garden");
        std::filesystem::remove(quest.PathOf("walkthrough.txt"));
        PlayPane play(quest);
        WalkthroughsPane walkthroughs(quest);
        walkthroughs.AttachPlay(&play);
        walkthroughs.record();
        Click(PlayWindow(play), "Command6");  // N
        DoIt(play, 0);                        // Take the key
        // The author ticks the backpack line the take showed, cut down.
        auto* lines = walkthroughs.findChild<QListWidget*>("screenLines");
        const auto found = lines->findItems("B 1:Rusty key", Qt::MatchContains);
        QCOMPARE(found.size(), 1);
        found.front()->setText("B 1:Rusty key");
        found.front()->setCheckState(Qt::Checked);
        Click(PlayWindow(play), "Command8");  // S
        DoIt(play, 0);                        // Unlock the gate: the win
        walkthroughs.stop();
        const std::string written = quest.PathOf("walkthrough.txt");
        const std::string text = quest.Saved("walkthrough.txt");
        QVERIFY2(text.find("do \"Take the key\"\nexpect location 2\nexpect screen B 1:Rusty "
                           "key\n") != std::string::npos,
                 text.c_str());
        std::string report;
        QCOMPARE(Tty({"--check", written, quest.QuestDir(), "main.txt"}, &report), 0);
        QCOMPARE(walkthroughs.Runs().rows.size(), 1u);
        QVERIFY(walkthroughs.Runs().rows[0].passed);
        QVERIFY(
            walkthroughs.findChild<QLabel*>("coverage")->text().contains("locations shown 2 of 3"));
    }

    // A box a command opens is recorded with its answer behind the command;
    // what the command showed before the box is not offered to tick, since
    // the replay's screen starts again at the answer. An answer the replay
    // would read as a comment is refused and asked again.
    void aBoxIsRecordedWithItsAnswer() {
        FixtureQuestSource quest("garden");
        std::filesystem::remove(quest.PathOf("walkthrough.txt"));
        std::string rooms = quest.Saved("rooms.txt");
        const std::string take = "<ACT_ 2_ 1>\r\nSteps= 2\r\nS 1=*10\r\nS 2=$key=1";
        QVERIFY(rooms.find(take) != std::string::npos);
        rooms.replace(rooms.find(take), take.size(),
                      "<ACT_ 2_ 1>\r\nSteps= 4\r\nS 1=MYou reach up.\r\nS 2=S\r\nS 3=*10\r\n"
                      "S 4=$key=1");
        std::ofstream(quest.PathOf("rooms.txt"), std::ios::binary) << rooms;
        PlayPane play(quest);
        WalkthroughsPane walkthroughs(quest);
        walkthroughs.AttachPlay(&play);
        walkthroughs.record();
        Click(PlayWindow(play), "Command6");  // N
        const auto boxes = WithModals([&] { DoIt(play, 0); },
                                      {TypeAndOk("#shed"), PressOk(), TypeAndOk("shed.sav")});
        QCOMPARE(boxes.size(), 3u);
        QVERIFY2(boxes[1].text.contains("comment"), qPrintable(boxes[1].text));
        QVERIFY(boxes[2].closed_by_answer);
        QCOMPARE(play.CurrentGame()->VarValue("key"), 1);
        QVERIFY(play.findChild<QLabel*>("messages")->text().contains("You reach up."));
        auto* lines = walkthroughs.findChild<QListWidget*>("screenLines");
        QVERIFY(lines->findItems("You reach up", Qt::MatchContains).isEmpty());
        QVERIFY(!lines->findItems("Location: Shed", Qt::MatchExactly).isEmpty());
        auto* steps = walkthroughs.findChild<QListWidget*>("recordedSteps");
        QCOMPARE(steps->item(2)->text(), QString("do \"Take the key\" \u2192 shed.sav"));
        walkthroughs.stop();
        const std::string text = quest.Saved("walkthrough.txt");
        QVERIFY2(
            text.find("\ndo \"Take the key\"\nshed.sav\nexpect location 2\n") != std::string::npos,
            text.c_str());
        QVERIFY(!std::filesystem::exists(quest.PathOf("shed.sav")));
        std::string report;
        QCOMPARE(Tty({"--check", quest.PathOf("walkthrough.txt"), quest.QuestDir(), "main.txt"},
                     &report),
                 0);
        QVERIFY2(walkthroughs.Runs().rows.at(0).passed,
                 walkthroughs.Runs().rows.at(0).failure.c_str());
    }

    // Undo in the Play pane takes the command back out of the recording.
    void anUndoneCommandLeavesTheRecording() {
        FixtureQuestSource quest("garden");
        std::filesystem::remove(quest.PathOf("walkthrough.txt"));
        PlayPane play(quest);
        WalkthroughsPane walkthroughs(quest);
        walkthroughs.AttachPlay(&play);
        walkthroughs.record();
        Click(PlayWindow(play), "Command6");  // N
        DoIt(play, 0);                        // Take the key
        play.undo();
        Click(PlayWindow(play), "Command8");  // S
        QCOMPARE(walkthroughs.findChild<QListWidget*>("recordedSteps")->count(), 3);
        walkthroughs.stop();
        QCOMPARE(quest.Saved("walkthrough.txt"),
                 std::string("# Recorded in morvane-studio. Replay it with morvane-tty --check.\n"
                             "seed 1\nnew\nexpect location 1\nn\nexpect location 2\ns\n"
                             "expect location 1\nquit\n"));
    }

    // A second recording starts from nothing of the first: its own steps,
    // ticks and file, and the first file stays as it was written.
    void aSecondRecordingCarriesNothingOfTheFirst() {
        FixtureQuestSource quest("garden");
        std::filesystem::remove(quest.PathOf("walkthrough.txt"));
        PlayPane play(quest);
        WalkthroughsPane walkthroughs(quest);
        walkthroughs.AttachPlay(&play);
        auto* lines = walkthroughs.findChild<QListWidget*>("screenLines");
        auto* steps = walkthroughs.findChild<QListWidget*>("recordedSteps");
        walkthroughs.record();
        Click(PlayWindow(play), "Command6");  // N
        DoIt(play, 0);                        // Take the key
        lines->findItems("B 1:Rusty key", Qt::MatchContains).front()->setCheckState(Qt::Checked);
        walkthroughs.stop();
        const std::string first = quest.Saved("walkthrough.txt");
        QVERIFY2(first.find("expect screen") != std::string::npos, first.c_str());

        walkthroughs.record();
        QCOMPARE(steps->count(), 1);
        QCOMPARE(walkthroughs.Recorded().Steps().size(), 1u);
        QVERIFY(!lines->findItems("Location: Garden", Qt::MatchExactly).isEmpty());
        Click(PlayWindow(play), "Command6");  // N
        Click(PlayWindow(play), "Command8");  // S
        QCOMPARE(steps->count(), 3);
        walkthroughs.stop();
        QCOMPARE(quest.Saved("walkthrough-2.txt"),
                 std::string("# Recorded in morvane-studio. Replay it with morvane-tty --check.\n"
                             "seed 1\nnew\nexpect location 1\nn\nexpect location 2\ns\n"
                             "expect location 1\nquit\n"));
        QCOMPARE(quest.Saved("walkthrough.txt"), first);
        QCOMPARE(walkthroughs.Runs().rows.size(), 2u);
        for (const auto& row : walkthroughs.Runs().rows)
            QVERIFY2(row.passed, row.failure.c_str());
    }

    void aWalkthroughThatFailsIsRedWithItsFirstFailure() {
        FixtureQuestSource quest("garden");
        PlayPane play(quest);
        WalkthroughsPane walkthroughs(quest);
        walkthroughs.AttachPlay(&play);
        walkthroughs.questSaved();
        QCOMPARE(walkthroughs.Runs().rows.size(), 1u);
        QVERIFY(walkthroughs.Runs().rows[0].passed);
        // The quest saved with the key's text changed: the example's
        // walkthrough expects the old one.
        std::string rooms = quest.Saved("rooms.txt");
        rooms.replace(rooms.find("A rusty key hangs"), 17, "A bent key hangs");
        std::ofstream(quest.PathOf("rooms.txt"), std::ios::binary) << rooms;
        walkthroughs.questSaved();
        const auto& row = walkthroughs.Runs().rows[0];
        QVERIFY(!row.passed);
        QCOMPARE(row.line, 9);
        QVERIFY2(row.failure.find("A rusty key hangs on a nail.") != std::string::npos,
                 row.failure.c_str());
        auto* table = walkthroughs.findChild<QTableWidget*>("walkthroughRuns");
        QVERIFY(!table->item(0, 0)->data(Qt::UserRole).toBool());
    }
};

QTEST_MAIN(PanesTest)
#include "panes_test.moc"
