// The location editor's windows, driven by object name on the offscreen
// platform: the tables of controls, OK onto the clipboard, and the dialogs.
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "location_editor/qt/form1.h"
#include "location_editor/qt/form2.h"
#include "location_editor/qt/form3.h"
#include "location_editor/qt/qt_editor_screen.h"
#include "shared/qt/quest_text.h"
#include "shared/qt/twips.h"
#include "tests/location_editor/form_driver.h"
#include "tests/support/qt_controls_table.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace morvane::location_editor;
using namespace morvane::location_editor::qt;
using namespace morvane::shared;
using namespace morvane::shared::qt;
using namespace morvane::test_support;

// Joins the lines with CrLfLines and returns the bytes, so expected blocks compare byte for byte
// against what OK puts on the clipboard.
QByteArray Lines(const std::vector<std::string>& lines) {
    return QByteArray::fromStdString(CrLfLines(lines));
}

// The three windows side by side, the dialogs on their own with an editor of
// their own: for the tables, the preview and the full lists.
struct Windows {
    // form1 stands apart from screen and editor; only the two dialogs share the editor.
    LocationEditorWindow form1;
    // screen comes before editor, and editor before the dialogs, because members are built in
    // declaration order and each takes a reference to the one before it.
    QtLocationEditorScreen screen{nullptr};
    LocationEditor editor{screen};
    Form2 form2{editor, nullptr};
    Form3 form3{editor, nullptr};

    // Maps a window's object name to its widget. Any name other than Form2 or Form3 falls back to
    // form1, so callers also compare objectName to catch a wrong lookup.
    QWidget* Named(const QString& name) {
        if (name == "Form2")
            return &form2;
        if (name == "Form3")
            return &form3;
        return &form1;
    }
};

// These are the ten head lines of a block with every box empty, in the order OK writes them:
// number, title, then N, NW, W, SW, S, SE, E, NE.
const std::vector<std::string> kEmptyHead = {
    "<LOC_ >", "Title=", "N=", "NW=", "W=", "SW=", "S=", "SE=", "E=", "NE="};

}  // namespace

class LocationEditorWindows : public QObject {
    Q_OBJECT

  private:
    // Keeps the shown main window alive between a test and cleanup, since ShownForm1 hands out
    // only a reference.
    std::unique_ptr<LocationEditorWindow> form_;

    LocationEditorWindow& ShownForm1() {
        // Each call replaces and destroys any window made earlier in the same test.
        form_ = std::make_unique<LocationEditorWindow>();
        form_->show();
        return *form_;
    }

  private slots:
    // The system clipboard is cleared before each test so a block left by an earlier test cannot
    // pass for a new one.
    void init() { QGuiApplication::clipboard()->clear(); }
    void cleanup() { form_.reset(); }

    void windowsHaveTheirCaptionsAndSizes_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        // Sizes are client sizes in twips; Twips converts each side to pixels before the
        // comparison, so Form1's 6000 by 2385 becomes Twips(6000) by Twips(2385).
        QTest::newRow("Form1") << "Form1"
                               << "LOC Constructor" << QSize(6000, 2385);
        QTest::newRow("Form2") << "Form2"
                               << "Text Constructor" << QSize(3360, 3180);
        QTest::newRow("Form3") << "Form3"
                               << "Actions" << QSize(4785, 1290);
    }
    void windowsHaveTheirCaptionsAndSizes() {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        Windows windows;
        QWidget* shown = windows.Named(window);
        QCOMPARE(shown->objectName(), window);
        QCOMPARE(shown->windowTitle(), caption);
        QCOMPARE(shown->size(), QSize(Twips(client.width()), Twips(client.height())));
        // A window whose minimum size equals its maximum could not be resized, so differing bounds
        // stand for a sizable window.
        QVERIFY2(shown->minimumSize() != shown->maximumSize(), "the window is sizable");
    }

    void controlsStandWhereTheTablesPutThem_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        // Rows are named window/path, for example "Form1/Frame1/txtNW". The rect is left, top,
        // width and height in twips; controls inside Frame1 carry coordinates relative to the
        // frame, which is why txtNW sits at 120,240 while the frame itself sits at 2880,480.
        const auto row = [](const char* window, const char* path, const char* kind,
                            const char* caption, QRect twips) {
            QTest::addRow("%s/%s", window, path) << window << path << kind << caption << twips;
        };
        row("Form1", "Label1", "QLabel", "Loc number:", {120, 120, 975, 255});
        row("Form1", "txtNum", "QLineEdit", "", {1200, 120, 735, 285});
        row("Form1", "Label2", "QLabel", "Loc Title:", {2040, 120, 855, 255});
        row("Form1", "txtTitle", "QLineEdit", "", {3000, 120, 2895, 285});
        row("Form1", "Command4", "QPushButton", "Add Text", {0, 480, 2775, 615});
        row("Form1", "Command5", "QPushButton", "Add Action", {0, 1200, 2775, 615});
        row("Form1", "Command3", "QPushButton", "Quit", {0, 1920, 1335, 375});
        row("Form1", "Command2", "QPushButton", "OK", {1440, 1920, 1335, 375});
        row("Form1", "Frame1", "QGroupBox", "Compass", {2880, 480, 3015, 1815});
        row("Form1", "Frame1/txtNW", "QLineEdit", "", {120, 240, 855, 285});
        row("Form1", "Frame1/txtN", "QLineEdit", "", {1080, 240, 855, 285});
        row("Form1", "Frame1/txtNE", "QLineEdit", "", {2040, 240, 855, 285});
        row("Form1", "Frame1/txtW", "QLineEdit", "", {120, 840, 855, 285});
        row("Form1", "Frame1/Command1", "QPushButton", "0", {1080, 840, 855, 255});
        row("Form1", "Frame1/txtE", "QLineEdit", "", {2040, 840, 855, 285});
        row("Form1", "Frame1/txtSW", "QLineEdit", "", {120, 1440, 855, 285});
        row("Form1", "Frame1/txtS", "QLineEdit", "", {1080, 1440, 855, 285});
        row("Form1", "Frame1/txtSE", "QLineEdit", "", {2040, 1440, 855, 285});
        row("Form2", "txtText", "QLineEdit", "", {120, 120, 1695, 285});
        row("Form2", "txtYsl", "QLineEdit", "", {1920, 120, 1335, 285});
        row("Form2", "Frame1", "QGroupBox", "Preview", {120, 480, 3135, 2055});
        row("Form2", "Frame1/Label1", "QLabel", "", {120, 240, 2895, 1695});
        row("Form2", "Command1", "QPushButton", "Cancel", {120, 2640, 1575, 495});
        row("Form2", "Command2", "QPushButton", "Ok", {1800, 2640, 1455, 495});
        row("Form3", "Label1", "QLabel", "Name:", {0, 120, 1455, 255});
        row("Form3", "txtName", "QLineEdit", "", {1560, 120, 3135, 285});
        row("Form3", "Label2", "QLabel", "YCLOBIE:", {0, 480, 1455, 255});
        row("Form3", "txtYsl", "QLineEdit", "", {1560, 480, 3135, 285});
        row("Form3", "Command2", "QPushButton", "Cancel", {0, 840, 2295, 375});
        row("Form3", "Command1", "QPushButton", "OK", {2400, 840, 2295, 375});
    }
    void controlsStandWhereTheTablesPutThem() {
        QFETCH(QString, window);
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        Windows windows;
        // Each row gets a fresh Windows, so no row can disturb another.
        CheckControl(windows.Named(window), {path, kind, caption, twips});
    }

    // Worked trace: the number is 5 and the title is Hall. Command1 sets every exit to 0, and S is
    // typed as 6 only afterwards, so S=6 is the one exit that differs. There are two actions and
    // one text. Entries are numbered in the order they were added, a text with no condition still
    // writes "Ysl 1=", and one <ACT_ 5_ n> line follows per action.
    void workedExampleGoesOntoTheClipboardByteForByte() {
        LocationEditorWindow& form = ShownForm1();
        Type(&form, "txtNum", "5");
        Type(&form, "txtTitle", "Hall");
        Click(&form, "Frame1/Command1");
        Type(&form, "Frame1/txtS", "6");
        QVERIFY(AddEntry(form, ActionDialog(), "c1", "Open door"));
        QVERIFY(AddEntry(form, ActionDialog(), "c2", "Look"));
        QVERIFY(AddEntry(form, TextDialog(), "", "A hall"));

        // PressOk returns whether a message box appeared, that box's text and title, and the
        // clipboard bytes.
        const OkResult ok = PressOk(form);
        QVERIFY(ok.box_shown);
        QCOMPARE(ok.text, "All OK");
        QCOMPARE(ok.title, "VISTREL");
        QCOMPARE(ok.clipboard, Lines({"<LOC_ 5>",    "Title=Hall",
                                      "N=0",         "NW=0",
                                      "W=0",         "SW=0",
                                      "S=6",         "SE=0",
                                      "E=0",         "NE=0",
                                      "ActNum= 2",   "TextNum= 1",
                                      "YslA 1=c1",   "Actn_ 1=Open door",
                                      "YslA 2=c2",   "Actn_ 2=Look",
                                      "Ysl 1=",      "Text 1=A hall",
                                      "<ACT_ 5_ 1>", "<ACT_ 5_ 2>"}));
    }

    // With nothing typed, every head line ends at "=", both counts are 0, and two empty lines
    // close the block.
    void okWithEverythingEmpty() {
        LocationEditorWindow& form = ShownForm1();
        const OkResult ok = PressOk(form);
        QVERIFY(ok.box_shown);
        std::vector<std::string> lines = kEmptyHead;
        lines.insert(lines.end(), {"ActNum= 0", "TextNum= 0", "", ""});
        QCOMPARE(ok.clipboard, Lines(lines));
    }

    // A second OK keeps the boxes: the number stays 7, the title is still the UTF-8 it was set
    // from, and the exits stay at the 0 set by Command1. The entries are dropped, so both counts
    // fall back to 0.
    void twoOksInARowKeepTheBoxesAndDropTheEntries() {
        LocationEditorWindow& form = ShownForm1();
        Type(&form, "txtNum", "7");
        Child<QLineEdit>(&form, "txtTitle")->setText(QString::fromUtf8("Зал"));
        Click(&form, "Frame1/Command1");
        QVERIFY(AddEntry(form, ActionDialog(), "", "Go"));
        QVERIFY(AddEntry(form, TextDialog(), "", "Dark"));
        QVERIFY(PressOk(form).box_shown);

        const OkResult second = PressOk(form);
        QVERIFY(second.box_shown);
        QCOMPARE(second.clipboard,
                 Lines({"<LOC_ 7>", "Title=\xD0\x97\xD0\xB0\xD0\xBB", "N=0", "NW=0", "W=0", "SW=0",
                        "S=0", "SE=0", "E=0", "NE=0", "ActNum= 0", "TextNum= 0", "", ""}));
        QCOMPARE(Child<QLineEdit>(&form, "txtNum")->text(), "7");
    }

    // After three actions and one OK, a single new action is numbered 1 again rather than 4, and
    // its condition "k>1" is copied as typed. With no texts, one empty line stands between the
    // action pair and the ACT header.
    void threeActionsOkThenOneActionOk() {
        LocationEditorWindow& form = ShownForm1();
        Type(&form, "txtNum", "3");
        for (const char* name : {"One", "Two", "Three"}) {
            QVERIFY(AddEntry(form, ActionDialog(), "", name));
        }
        QVERIFY(PressOk(form).clipboard.contains("ActNum= 3"));
        QVERIFY(AddEntry(form, ActionDialog(), "k>1", "Four"));
        const OkResult second = PressOk(form);
        std::vector<std::string> lines = kEmptyHead;
        lines[0] = "<LOC_ 3>";
        lines.insert(lines.end(),
                     {"ActNum= 1", "TextNum= 0", "YslA 1=k>1", "Actn_ 1=Four", "", "<ACT_ 3_ 1>"});
        QCOMPARE(second.clipboard, Lines(lines));
    }

    // Command1 resets all eight exits to "0" even over typed text, and leaves the number and the
    // title alone.
    void zeroButtonClosesEveryExitAndNothingElse() {
        LocationEditorWindow& form = ShownForm1();
        Type(&form, "txtNum", "12");
        Type(&form, "txtTitle", "Cellar");
        const QStringList exits = {"txtN", "txtNW", "txtW", "txtSW",
                                   "txtS", "txtSE", "txtE", "txtNE"};
        for (const QString& exit : exits)
            Type(&form, "Frame1/" + exit, "9");
        Click(&form, "Frame1/Command1");
        for (const QString& exit : exits) {
            QCOMPARE(Child<QLineEdit>(&form, "Frame1/" + exit)->text(), "0");
        }
        QCOMPARE(Child<QLineEdit>(&form, "txtNum")->text(), "12");
        QCOMPARE(Child<QLineEdit>(&form, "txtTitle")->text(), "Cellar");
    }

    // The body runs once with the text dialog, Form2, and once with the action dialog, Form3.
    void dialogsHideAndKeepTheirText_data() {
        QTest::addColumn<bool>("text_dialog");
        QTest::newRow("Form2") << true;
        QTest::newRow("Form3") << false;
    }
    void dialogsHideAndKeepTheirText() {
        QFETCH(bool, text_dialog);
        const DialogParts dialog = text_dialog ? TextDialog() : ActionDialog();
        LocationEditorWindow& form = ShownForm1();
        Type(&form, "txtNum", "1");
        QVERIFY(AddEntry(form, dialog, "c", "first"));

        // Reopened: the boxes hold what was typed; Cancel and Escape store
        // nothing and keep the new text.
        DialogContent seen;
        // The lambda reads the boxes before typing into them, so seen holds whatever the previous
        // round left there.
        QVERIFY(InDialog(form, dialog, [&](QWidget* window) {
            seen = ContentOf(window, dialog);
            Type(window, dialog.text_box, "second");
            Click(window, dialog.cancel);
        }));
        QCOMPARE(seen.text, "first");
        QCOMPARE(seen.cond, "c");
        // Only the text dialog has a preview to check.
        if (text_dialog)
            QCOMPARE(seen.preview, "first");

        QVERIFY(InDialog(form, dialog, [&](QWidget* window) {
            seen = ContentOf(window, dialog);
            Type(window, dialog.text_box, "third");
            QTest::keyClick(window, Qt::Key_Escape);
        }));
        QCOMPARE(seen.text, "second");
        QVERIFY(InDialog(form, dialog, [&](QWidget* window) {
            seen = ContentOf(window, dialog);
            Click(window, dialog.cancel);
        }));
        QCOMPARE(seen.text, "third");

        // Only "first" was ever stored: the block has its entry numbered 1 and no entry numbered
        // 2, so text left behind by Cancel or Escape never became an entry.
        const QByteArray block = PressOk(form).clipboard;
        QVERIFY(block.contains(QByteArray::fromStdString(dialog.text_key + " 1=first\r\n")));
        QVERIFY(!block.contains("second"));
        QVERIFY(!block.contains("third"));
        QVERIFY(!block.contains(QByteArray::fromStdString(dialog.text_key + " 2=")));
    }

    // Reuses the Form2 and Form3 rows.
    void closeBoxDiscardsTheDialog_data() { dialogsHideAndKeepTheirText_data(); }
    void closeBoxDiscardsTheDialog() {
        QFETCH(bool, text_dialog);
        const DialogParts dialog = text_dialog ? TextDialog() : ActionDialog();
        LocationEditorWindow& form = ShownForm1();
        QVERIFY(InDialog(form, dialog, [&](QWidget* window) {
            Type(window, dialog.text_box, "never stored");
            Type(window, "txtYsl", "c");
            // Closing the window, unlike Cancel or Escape, discards what was typed: on reopening,
            // every box is empty.
            window->close();
        }));

        DialogContent seen;
        QVERIFY(InDialog(form, dialog, [&](QWidget* window) {
            seen = ContentOf(window, dialog);
            Click(window, dialog.cancel);
        }));
        QCOMPARE(seen.text, "");
        QCOMPARE(seen.cond, "");
        QCOMPARE(seen.preview, "");
        const QByteArray block = PressOk(form).clipboard;
        // Both counts at 0 show that nothing was stored by the closed dialog.
        QVERIFY(block.contains("ActNum= 0\r\nTextNum= 0\r\n"));
        QVERIFY(!block.contains("never stored"));
    }

    // The preview follows txtText one key at a time, and typing into txtYsl leaves it unchanged.
    // The markup characters < > & must show literally.
    void previewFollowsTxtTextAndNotTxtYsl() {
        Windows windows;
        windows.form2.show();
        auto* text = Child<QLineEdit>(&windows.form2, "txtText");
        auto* preview = Child<QLabel>(&windows.form2, "Frame1/Label1");
        const QString typed = "Dark <b>room</b> & rain@/";
        for (int i = 0; i < typed.size(); ++i) {
            // toLatin1 is enough here because every character of typed is ASCII.
            QTest::keyClick(text, typed[i].toLatin1());
            QCOMPARE(preview->text(), typed.left(i + 1));
        }
        QTest::keyClick(text, Qt::Key_Backspace);
        QCOMPARE(preview->text(), typed.chopped(1));
        QTest::keyClicks(Child<QLineEdit>(&windows.form2, "txtYsl"), "a=1");
        QCOMPARE(preview->text(), typed.chopped(1));

        // Shown as typed, not as markup; light yellow, one plain line, wrapped.
        QCOMPARE(preview->textFormat(), Qt::PlainText);
        QVERIFY(preview->autoFillBackground());
        QCOMPARE(preview->palette().color(QPalette::Window), QColor(255, 255, 128));
        QCOMPARE(preview->frameShape(), QFrame::Box);
        QCOMPARE(preview->frameShadow(), QFrame::Plain);
        QCOMPARE(preview->lineWidth(), 1);
        QVERIFY(preview->wordWrap());
    }

    // Each line break becomes one blank, with CR LF counting as a single break. For example,
    // "a\r\n\nb\r\n" gives "a", then a blank each for the CR LF and the LF, then "b", then a blank
    // for the trailing CR LF.
    void lineBreaksPastedIntoABoxBecomeBlanks_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("CR LF") << "Open\r\ndoor"
                               << "Open door";
        QTest::newRow("LF") << "Open\ndoor"
                            << "Open door";
        QTest::newRow("CR") << "Open\rdoor"
                            << "Open door";
        QTest::newRow("two breaks") << "a\r\n\nb\r\n"
                                    << "a  b ";
        QTest::newRow("none") << "<LOC_ 9>"
                              << "<LOC_ 9>";
    }
    void lineBreaksPastedIntoABoxBecomeBlanks() {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        LocationEditorWindow& form = ShownForm1();
        QGuiApplication::clipboard()->setText(pasted);
        auto* title = Child<QLineEdit>(&form, "txtTitle");
        title->paste();
        QCOMPARE(title->text(), kept);
        const QByteArray block = PressOk(form).clipboard;
        // The title must sit whole between two CR LF breaks in the block, so a break left inside
        // the title would split the line and fail the match; "N=" being empty confirms the title
        // was the only box filled.
        QVERIFY(block.contains("\r\nTitle=" + kept.toUtf8() + "\r\nN=\r\n"));
    }

    // quitRequested fires once for the Quit button and once more when the window is closed;
    // close() returning true means the close was accepted.
    void quitAndClosingTheWindowEndTheProgram() {
        LocationEditorWindow& form = ShownForm1();
        QSignalSpy quit(&form, &LocationEditorWindow::quitRequested);
        Click(&form, "Command3");
        QCOMPARE(quit.count(), 1);
        QVERIFY(form.close());
        QCOMPARE(quit.count(), 2);
    }

    void fullListRefusesWithAMessageAndKeepsTheDialog_data() { dialogsHideAndKeepTheirText_data(); }
    void fullListRefusesWithAMessageAndKeepsTheDialog() {
        QFETCH(bool, text_dialog);
        const DialogParts parts = text_dialog ? TextDialog() : ActionDialog();
        Windows windows;
        // The list is filled to kPendingCapacity through the editor directly, without the dialog,
        // so the dialog's OK then offers one entry too many.
        for (int i = 0; i < kPendingCapacity; ++i) {
            CondText entry{"", "e"};
            QVERIFY(text_dialog ? windows.editor.AddText(entry) : windows.editor.AddAction(entry));
        }
        QWidget* dialog = windows.Named(parts.name);
        dialog->show();
        Type(dialog, parts.text_box, "one more");

        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The first lambda reads the modal message box raised while the second lambda clicks the
        // dialog's OK, then dismisses that box with its Ok button.
        QVERIFY(WhileModal(
            "MessageBox",
            [&](QWidget* window) {
                auto* box = qobject_cast<QMessageBox*>(window);
                text = box->text();
                title = box->windowTitle();
                icon = box->icon();
                box->button(QMessageBox::Ok)->click();
            },
            [&] { Click(dialog, parts.ok); }));
        QVERIFY2(text.contains("10000"), qPrintable(text));
        QVERIFY2(text.contains("Nothing was added"), qPrintable(text));
        QCOMPARE(title, "VISTREL");
        QCOMPARE(icon, QMessageBox::Warning);
        // After the refusal the dialog stays open with its text intact. The count stays at
        // capacity and the last entry is still "e", so the refused text did not replace an
        // existing entry.
        QVERIFY(dialog->isVisible());
        QCOMPARE(Child<QLineEdit>(dialog, parts.text_box)->text(), "one more");
        const auto& pending = windows.editor.Pending();
        QCOMPARE(text_dialog ? pending.TextCount() : pending.ActCount(), kPendingCapacity);
        const auto& entries = text_dialog ? pending.Texts() : pending.Acts();
        QCOMPARE(entries.back().Text, std::string("e"));
    }
};

// QTEST_MAIN runs each private slot in order, calling init before and cleanup after every one.
QTEST_MAIN(LocationEditorWindows)
#include "windows_test.moc"
