// The location editor's three windows as a screen reader meets them: every
// control named after its caption, its label or its role, each compass box
// after its direction, labels the buddies of their boxes, Enter on every
// button.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "location_editor/qt/form1.h"
#include "location_editor/qt/form2.h"
#include "location_editor/qt/form3.h"
#include "location_editor/qt/qt_editor_screen.h"
#include "tests/support/qt_accessible.h"

using namespace morvane::location_editor;
using namespace morvane::location_editor::qt;
using namespace morvane::test_support;

// The fixture owns one screen and one editor for the two dialogs to share; the main window is
// built fresh inside its own test and takes neither.
class LocationEditorAccess : public QObject {
    Q_OBJECT

    QtLocationEditorScreen screen_{nullptr};
    // editor_ is declared after screen_ because members are built in declaration order, and the
    // editor is handed a reference to the screen; swapping the two declarations would give it a
    // screen not yet constructed.
    LocationEditor editor_{screen_};

  private slots:
    // Labels keep their captions with the colon while the boxes they stand beside drop it, for
    // example "Loc number:" against "Loc number". The compass boxes are named by direction rather
    // than by their txt object names.
    void mainWindowNamesEveryBoxAndEachExitByItsDirection() {
        LocationEditorWindow window;
        // Each pair is a control's path under the window, going through Frame1 for the compass
        // controls, and the name a screen reader is expected to speak for it.
        CheckSpokenNames(&window, {{"Label1", "Loc number:"},
                                   {"txtNum", "Loc number"},
                                   {"Label2", "Loc Title:"},
                                   {"txtTitle", "Loc Title"},
                                   {"Command4", "Add Text"},
                                   {"Command5", "Add Action"},
                                   {"Command2", "OK"},
                                   {"Command3", "Quit"},
                                   {"Frame1", "Compass"},
                                   {"Frame1/txtNW", "North-west"},
                                   {"Frame1/txtN", "North"},
                                   {"Frame1/txtNE", "North-east"},
                                   {"Frame1/txtW", "West"},
                                   {"Frame1/txtE", "East"},
                                   {"Frame1/txtSW", "South-west"},
                                   {"Frame1/txtS", "South"},
                                   {"Frame1/txtSE", "South-east"},
                                   {"Frame1/Command1", "0"}});
        // Each pair is a label and the box it must be buddy of, so activating the label's caption
        // leads focus to that box.
        CheckBuddies(&window, {{"Label1", "txtNum"}, {"Label2", "txtTitle"}});
        // Beyond its spoken name "0", the compass button must carry a non-empty description; only
        // its presence is checked, not its wording.
        QVERIFY(!Control(&window, "Frame1/Command1")->accessibleDescription().isEmpty());
        CheckEnterPressesButtons(&window);
    }

    // The dialog is built on the fixture's shared editor with no parent widget.
    void textDialogNamesItsBoxesAndSpeaksThePreview() {
        Form2 dialog(editor_, nullptr);
        CheckSpokenNames(&dialog, {{"txtText", "Text"},
                                   {"txtYsl", "Condition"},
                                   {"Frame1", "Preview"},
                                   {"Frame1/Label1", "Preview"},
                                   {"Command1", "Cancel"},
                                   {"Command2", "Ok"}});
        // Text set into txtText must appear unchanged in the preview label and also as that
        // label's description, so the preview is spoken as well as shown; the trailing slash
        // passes through as typed.
        Control<QLineEdit>(&dialog, "txtText")->setText("A dusty hall./");
        auto* preview = Control<QLabel>(&dialog, "Frame1/Label1");
        QCOMPARE(preview->text(), QString("A dusty hall./"));
        QCOMPARE(preview->accessibleDescription(), QString("A dusty hall./"));
        CheckEnterPressesButtons(&dialog);
    }

    // Boxes here are named from their labels with the colon dropped, except txtYsl, which is named
    // "Condition" rather than after its label "YCLOBIE:".
    void actionDialogNamesItsBoxesByTheirLabels() {
        Form3 dialog(editor_, nullptr);
        CheckSpokenNames(&dialog, {{"Label1", "Name:"},
                                   {"txtName", "Name"},
                                   {"Label2", "YCLOBIE:"},
                                   {"txtYsl", "Condition"},
                                   {"Command2", "Cancel"},
                                   {"Command1", "OK"}});
        CheckBuddies(&dialog, {{"Label1", "txtName"}, {"Label2", "txtYsl"}});
        CheckEnterPressesButtons(&dialog);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test; the moc include that
// follows is needed because this Q_OBJECT class is declared inside the .cpp.
QTEST_MAIN(LocationEditorAccess)
#include "windows_access_test.moc"
