// The play window for every player: names for screen readers, readable
// colours under a dark theme, a description that scrolls, the compass on
// the numeric keypad, Enter on buttons, Undo, and Load Game's list of saved
// games.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QtTest>
#include <cmath>
#include <memory>

#include "game/qt/description_label.h"
#include "game/qt/frm_char.h"
#include "game/qt/frm_main.h"
#include "game/qt/frm_menu.h"
#include "game/qt/frm_notes.h"
#include "game/qt/frm_sel.h"
#include "shared/qt/twips.h"
#include "tests/game/qt/program_driver.h"
#include "tests/support/qt_accessible.h"
#include "tests/support/qt_settings.h"
#include "tests/support/scripted_screen.h"

namespace {

using namespace morvane::game;
using namespace morvane::game::qt;
using namespace morvane::test_support;

// The relative luminance of a colour and the contrast ratio of two, as the
// Web Content Accessibility Guidelines define them.
double Luminance(const QColor& colour) {
    // Each sRGB channel in 0..1 is linearised: at or below 0.03928 it is divided by 12.92, above
    // that it is raised to the power 2.4. White gives luminance 1.0, black gives 0.0.
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}
// The ratio runs from 1 (equal colours) to 21 (white on black: 1.05 / 0.05). Because it takes max
// over min, the argument order does not matter.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark desktop theme: light text on dark grey.
QPalette DarkPalette() {
    // Only these six roles are set; every other role keeps the default-constructed palette's
    // colour.
    QPalette dark;
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        dark.setColor(role, QColor(45, 45, 45));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, QColor(230, 230, 230));
    return dark;
}

// The colour of the description's drawn pixels farthest from its
// background: the colour its text is painted in.
QColor DrawnTextColour(QWidget* label) {
    // Grabs the label as rendered and searches for the pixel that contrasts most with the label's
    // own background role colour.
    const QImage image = label->grab().toImage();
    const QColor background = label->palette().color(label->backgroundRole());
    QColor farthest = background;
    // Inside the border only.
    for (int y = 2; y < image.height() - 2; ++y) {
        // A two-pixel margin on each side is skipped, so the frame drawn around the box does not
        // count as text.
        for (int x = 2; x < image.width() - 2; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Strictly greater keeps the first of equally far pixels. If nothing is drawn, the
            // background itself is returned, whose contrast with itself is 1.
            if (Contrast(pixel, background) > Contrast(farthest, background))
                farthest = pixel;
        }
    }
    return farthest;
}

// Forty "\n"-ended lines plus a final line without a newline, long enough to need scrolling in the
// description box.
QString LongText() {
    QString text;
    for (int line = 1; line <= 40; ++line)
        text += QString("Line %1 of a long description that goes on and on.\n").arg(line);
    return text + "The very last line.";
}

// Object path and the name a screen reader should speak. A frame and the list inside it share one
// name, and nested controls are addressed as "Frame/Child".
const std::vector<SpokenRow> kPlayWindowNames = {
    {"Label1", "Description"},   {"Label2", "Status"},          {"Command10", "North-west"},
    {"Command6", "North"},       {"Command11", "North-east"},   {"Command7", "West"},
    {"Command9", "East"},        {"Command13", "South-west"},   {"Command8", "South"},
    {"Command12", "South-east"}, {"Command14", "Char"},         {"Command5", "About"},
    {"Frame2", "Inventory"},     {"Frame2/List2", "Inventory"}, {"Frame2/Command2", "Look"},
    {"Frame1", "Actions"},       {"Frame1/List1", "Actions"},   {"Frame1/Command1", "Do It"},
    {"Frame1/cmdMap", "Map"},    {"Command3", "Notes"},         {"Command4", "Quit"},
};

}  // namespace

class GameWindowComfort : public QObject {
    Q_OBJECT

    ScriptedScreen screen_;
    // Members are built in declaration order, so screen_ exists before game_ is constructed from
    // it.
    Game game_{screen_};
    // Gives FrmSel a real directory to show in the selection window.
    morvane::test_support::TempDir dir_;

  private slots:
    void initTestCase() { morvane::test_support::UseTestSettings(); }

    void everyControlHasANameForScreenReaders() {
        FrmMain play(game_);
        // Every path in kPlayWindowNames must resolve to a control that speaks the given name.
        CheckSpokenNames(&play, kPlayWindowNames);
        CheckEnterPressesButtons(&play);
        PlayView view;
        // The status keeps its leading blank; the spoken description must carry it unchanged.
        view.status = " 2";
        view.description = "A dark room.";
        play.Draw(view);
        // The value is spoken behind the name.
        QCOMPARE(Control(&play, "Label2")->accessibleDescription(), QString(" 2"));
        QCOMPARE(Control(&play, "Label1")->accessibleDescription(), QString("A dark room."));

        FrmMenu menu(game_);
        CheckSpokenNames(&menu, {{"Command1", "New Game"},
                                 {"Command2", "Load Game"},
                                 {"Command3", "Quit"},
                                 {"Command4", "Change Directory"},
                                 {"Frame1", "Info"},
                                 {"Frame1/Label1", "Name:"},
                                 {"Frame1/lblName", "Name"},
                                 {"Frame1/Label2", "Author:"},
                                 {"Frame1/lblAuthor", "Author"}});
        // Each label must be the buddy of the field it names, so the field is announced with the
        // label's text.
        CheckBuddies(&menu,
                     {{"Frame1/Label1", "Frame1/lblName"}, {"Frame1/Label2", "Frame1/lblAuthor"}});
        CheckEnterPressesButtons(&menu);

        FrmSel selection(game_, dir_.path().string());
        CheckSpokenNames(&selection, {{"Label1", "Directory:"},
                                      {"Text1", "Directory"},
                                      {"Label2", "File:"},
                                      {"Text2", "File"},
                                      {"Command1", "OK"},
                                      {"Command2", "Quit"}});
        CheckBuddies(&selection, {{"Label1", "Text1"}, {"Label2", "Text2"}});

        // The character window takes its texts directly, with no parent window.
        FrmChar character(morvane::game::CharTexts{"Lantern", " 5 of 100"}, nullptr);
        CheckSpokenNames(&character, {{"Label1", "Quest:"},
                                      {"lblQuest", "Quest"},
                                      {"Label3", "Points:"},
                                      {"lblPoints", "Points"},
                                      {"Command1", "OK"}});
        QCOMPARE(Control(&character, "lblPoints")->accessibleDescription(), QString(" 5 of 100"));

        FrmNotes notes(game_, nullptr);
        CheckSpokenNames(&notes, {{"Text1", "Notes"}, {"Command1", "OK"}});
    }

    void theDescriptionStaysReadableUnderADarkTheme() {
        // Saves the starting palette so it can be put back at the end.
        const QPalette light = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        FrmMain play(game_);
        PlayView view;
        // Wide glyphs make sure enough text pixels are painted for DrawnTextColour to find the
        // text colour.
        view.description = "Dusk over the harbour. WWWWWWWWWW ##########";
        play.Draw(view);
        auto* description = Control<QLabel>(&play, "Label1");
        const QColor text = description->palette().color(description->foregroundRole());
        const QColor background = description->palette().color(description->backgroundRole());
        // Whatever the theme, the description keeps a fixed yellow background.
        QCOMPARE(background, QColor(255, 255, 128));
        // The ratio must reach 7:1. On failure the measured ratio is printed.
        QVERIFY2(Contrast(text, background) >= 7.0,
                 qPrintable(QString::number(Contrast(text, background))));
        // As painted, too.
        QVERIFY(Contrast(DrawnTextColour(description), background) >= 7.0);
        // A theme changed while the window is open: the panel keeps its pair.
        FrmMain before(game_);
        // Switching the application palette away and back while the window exists checks that the
        // panel's colour pair survives a theme change.
        QApplication::setPalette(light);
        QApplication::setPalette(DarkPalette());
        auto* kept = Control<QLabel>(&before, "Label1");
        QVERIFY(Contrast(kept->palette().color(kept->foregroundRole()),
                         kept->palette().color(kept->backgroundRole())) >= 7.0);
        // Restores the saved palette so later tests run under the normal theme.
        QApplication::setPalette(light);
    }

    void aLongDescriptionScrollsInsideItsBox() {
        FrmMain play(game_);
        play.show();
        auto* description = Control<DescriptionLabel>(&play, "Label1");
        QVERIFY(description);
        const QRect place = description->geometry();
        PlayView view;
        view.description = "A short text.";
        play.Draw(view);
        // A text that fits shows no scroll bar.
        QVERIFY(!description->ScrollBar()->isVisible());

        // The game's text uses "\r\n"; the label must show it with plain "\n", as the comparison
        // with LongText below requires.
        view.description = LongText().replace("\n", "\r\n").toStdString();
        play.Draw(view);
        // The box keeps its place and size; the long text scrolls inside it instead of growing it.
        QCOMPARE(description->geometry(), place);
        QCOMPARE(description->text(), LongText());
        QScrollBar* bar = description->ScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        // The bar stands inside the box.
        QVERIFY(description->contentsRect().contains(bar->geometry()));
        // A snapshot of the top of the text, compared after scrolling to prove the content moved.
        const QImage top = description->grab().toImage();

        // The description must have focus for End, Home and PageDown to reach it.
        description->setFocus();
        QTest::keyClick(description, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(description->grab().toImage() != top);
        QTest::keyClick(description, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(description, Qt::Key_PageDown);
        const int page_down = bar->value();
        QVERIFY(page_down > 0);
        // An angle delta of (0, 120) is one wheel notch upward, so the bar moves back below its
        // PageDown value.
        QWheelEvent wheel(QPointF(10, 10), description->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(description, &wheel);
        QVERIFY(bar->value() < page_down);

        // The next location starts at its top.
        QTest::keyClick(description, Qt::Key_End);
        // Drawing again, even with the same view, resets the bar to the top.
        play.Draw(view);
        QCOMPARE(bar->value(), 0);
    }

    void theKeypadDigitsAreTheCompass_data() {
        // Each row gives the key pressed with the keypad modifier and the caption expected after
        // it. Closed directions keep the caption "Saltmere Harbour".
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("caption");
        // From Saltmere Harbour: N, W, E and NE are open.
        QTest::newRow("8 north") << int(Qt::Key_8) << "The Drowned Rat";
        QTest::newRow("4 west") << int(Qt::Key_4) << "Keeper's Cottage";
        QTest::newRow("6 east") << int(Qt::Key_6) << "Mrs Wick's Chandlery";
        QTest::newRow("9 north-east") << int(Qt::Key_9) << "Cliff Path";
        for (const int closed : {Qt::Key_7, Qt::Key_1, Qt::Key_2, Qt::Key_3})
            QTest::newRow(qPrintable(QString("%1 closed").arg(QChar(closed))))
                << closed << "Saltmere Harbour";
    }
    void theKeypadDigitsAreTheCompass() {
        QFETCH(int, key);
        QFETCH(QString, caption);
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QWidget* play = program.Play();
        QVERIFY(Activate(play));
        // The action list has the focus; its type-ahead does not take them.
        QListWidget* actions = program.List("Frame1/List1");
        // The action list holds focus on arrival, so the keypad digits must move the player
        // instead of selecting a list row by type-ahead.
        QCOMPARE(QApplication::focusWidget(), actions);
        QTest::keyClick(actions, Qt::Key(key), Qt::KeypadModifier);
        QCOMPARE(program.Caption(), caption);
    }

    void theDigitsAboveTheLettersDoNotMove() {
        // Without KeypadModifier, an 8 from the top row must leave the player at the harbour.
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QVERIFY(Activate(program.Play()));
        QTest::keyClick(program.List("Frame1/List1"), Qt::Key_8);
        QCOMPARE(program.Caption(), QString("Saltmere Harbour"));
    }

    // On arrival the action list has the focus and marks a row as current:
    // that row is the chosen one, so Do It runs what the window shows.
    void aRowLooksChosenOnlyWhenItIsChosen() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QVERIFY(Activate(program.Play()));
        for (const char* path : {"Frame1/List1", "Frame2/List2"}) {
            QListWidget* list = program.List(path);
            const int current = list->currentRow();
            // A list with no current row passes; otherwise its current row must also be selected.
            QVERIFY2(current < 0 || list->item(current)->isSelected(), path);
        }
        QListWidget* actions = program.List("Frame1/List1");
        QCOMPARE(QApplication::focusWidget(), actions);
        QCOMPARE(actions->currentRow(), 0);
        // Do It runs row 0 of the action list. It shows one message box, answered with OK.
        const std::vector<Shown> shown = program.Click("frmMain", "Frame1/Command1", {PressOk()});
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(shown[0].text.startsWith("WANTED: a lighthouse keeper."));
    }

    void enterPressesTheFocusedButton() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QWidget* play = program.Play();
        QVERIFY(Activate(play));
        auto* north = Control<QPushButton>(play, "Command6");
        north->setFocus();
        // Return on the focused north button moves the player, as a click would.
        QTest::keyClick(north, Qt::Key_Return);
        QCOMPARE(program.Caption(), QString("The Drowned Rat"));
        auto* about = Control<QPushButton>(program.Play(), "Command5");
        about->setFocus();
        // Enter on the focused About button opens a single box titled "About", answered with OK.
        const std::vector<Shown> shown =
            WithModals([&] { QTest::keyClick(about, Qt::Key_Enter); }, {PressOk()});
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].title, QString("About"));
    }

    void undoTakesBackAMove() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QVERIFY(Activate(program.Play()));
        const QString harbour = program.Label("Label1");
        // An empty result means the move showed no modal window.
        QVERIFY(program.Click("frmMain", "Command6").empty());
        QCOMPARE(program.Caption(), QString("The Drowned Rat"));
        const std::vector<Shown> shown =
            WithModals([&] { QTest::keyClick(program.Play(), Qt::Key_Z, Qt::ControlModifier); });
        QVERIFY(shown.empty());
        QCOMPARE(program.Caption(), QString("Saltmere Harbour"));
        QCOMPARE(program.Label("Label1"), harbour);
        QCOMPARE(program.game().State().CurLoc, 1);
    }

    void undoTakesBackAnActionsVariablesAndBackpack() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QVERIFY(Activate(program.Play()));
        QVERIFY(program.Click("frmMain", "Command7").empty());
        const QStringList actions = program.Actions();
        // Searching the drawer changes coins from 2 to 4 and puts the letter in the backpack.
        program.Do("Search the table drawer", {PressOk()});
        QCOMPARE(program.game().VarValue("coins"), std::int16_t(4));
        QCOMPARE(program.Inventory(), QStringList({"B 1:Keeper's letter"}));
        // The message box had the focus; the play window has it back.
        QVERIFY(Activate(program.Play()));
        // One Ctrl+Z restores coins to 2 and drawer to 0, empties the backpack and brings the same
        // action list back.
        QTest::keyClick(program.Play(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(program.game().VarValue("coins"), std::int16_t(2));
        QCOMPARE(program.game().VarValue("drawer"), std::int16_t(0));
        QVERIFY(program.Inventory().isEmpty());
        QCOMPARE(program.Actions(), actions);
        QCOMPARE(program.Caption(), QString("Keeper's Cottage"));
    }

    void undoWithNothingToUndoSaysSo() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QVERIFY(Activate(program.Play()));
        // With no moves yet, undo answers with a single non-warning message box and leaves the
        // player where they are.
        const std::vector<Shown> shown = WithModals(
            [&] { QTest::keyClick(program.Play(), Qt::Key_Z, Qt::ControlModifier); }, {PressOk()});
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].window, QString("MessageBox"));
        QCOMPARE(shown[0].title, QString("Undo"));
        QCOMPARE(shown[0].text, QString("There is nothing to undo."));
        QVERIFY(!shown[0].warning);
        QCOMPARE(program.Caption(), QString("Saltmere Harbour"));
    }

    void aNewGameStartsWithNothingToUndo() {
        Program program;
        program.NewGameOf(program.Example("lantern"));
        QVERIFY(program.Click("frmMain", "Command6").empty());
        // Quitting and then starting a new game must clear the undo history of the last game.
        QVERIFY(program.Click("frmMain", "Command4").empty());
        program.Click("frmMenu", "Command1");
        QVERIFY(Activate(program.Play()));
        const std::vector<Shown> shown = WithModals(
            [&] { QTest::keyClick(program.Play(), Qt::Key_Z, Qt::ControlModifier); }, {PressOk()});
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].text, QString("There is nothing to undo."));
    }

    void loadGameOffersTheSavedGamesNewestFirst() {
        Program program;
        const std::string quest = program.Example("lantern");
        // Saved by the quest's own save step, then a second one later.
        program.NewGameOf(quest);
        QVERIFY(program.Click("frmMain", "Command6").empty());
        // Each save runs the quest's save action, types the file name, confirms, and then
        // dismisses the following message with OK.
        const auto save = [&](const QString& name) {
            program.Do("Doze by the fire (save game)",
                       {morvane::test_support::TypeAndOk(name), PressOk()});
        };
        save("first.sav");
        save("second.sav");
        const std::string second = quest + "/second.sav";
        // Setting the second file's time 60 seconds after the first's makes "newest first"
        // certain, even when both were written in the same second.
        const std::filesystem::file_time_type later =
            std::filesystem::last_write_time(quest + "/first.sav") + std::chrono::seconds(60);
        std::filesystem::last_write_time(second, later);
        QVERIFY(program.Click("frmMain", "Command4").empty());

        QStringList offered;
        QString prompt;
        // Windows that are not input dialogs with a combo box are ignored. For the one that is,
        // the callback records the prompt and every entry, checks that the newest entry is
        // prefilled in an editable combo, then picks row 1 and accepts.
        const Answer choose_second_entry = [&](QWidget* window) {
            auto* box = qobject_cast<QInputDialog*>(window);
            auto* combo = box ? box->findChild<QComboBox*>() : nullptr;
            if (!combo)
                return;
            prompt = box->labelText();
            for (int i = 0; i < combo->count(); ++i)
                offered << combo->itemText(i);
            // The newest is filled in; the player picks the older one.
            QVERIFY(combo->isEditable());
            QCOMPARE(box->textValue(), offered.value(0));
            combo->setCurrentIndex(1);
            box->accept();
        };
        const std::vector<Shown> shown =
            program.Click("frmMenu", "Command2", {choose_second_entry});
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].title, QString("Loading"));
        QCOMPARE(prompt, QString("Enter filename"));
        QCOMPARE(offered.size(), 2);
        // Each entry starts with the file name followed by " (", newest first.
        QVERIFY(offered[0].startsWith("second.sav ("));
        QVERIFY(offered[1].startsWith("first.sav ("));
        QVERIFY(program.Play());
        // Both saves were made at The Drowned Rat, so loading either one lands there.
        QCOMPARE(program.Caption(), QString("The Drowned Rat"));

        // A typed name is taken as typed.
        QVERIFY(program.Click("frmMain", "Command4").empty());
        // A name typed straight into the box is loaded without being matched against the list.
        program.Click("frmMenu", "Command2", {morvane::test_support::TypeAndOk("first.sav")});
        QCOMPARE(program.Caption(), QString("The Drowned Rat"));
    }
};

QTEST_MAIN(GameWindowComfort)
#include "comfort_test.moc"
