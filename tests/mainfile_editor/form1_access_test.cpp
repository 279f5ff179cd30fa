// The main file editor's window as a screen reader meets it: every control
// named after its caption or its label, labels the buddies of their boxes,
// Enter on every button.
#include <QtTest>

#include "mainfile_editor/qt/form1.h"
#include "tests/support/qt_accessible.h"

using morvane::mainfile_editor::qt::MainFileEditorWindow;
using morvane::test_support::CheckBuddies;
using morvane::test_support::CheckEnterPressesButtons;
using morvane::test_support::CheckSpokenNames;

// A QtTest class: QTEST_MAIN runs each private slot as one test function.
class Form1Access : public QObject {
    Q_OBJECT

  private slots:
    // Each pair names a control and the name a screen reader must speak for it. The names follow
    // the window's captions exactly, spelling included, with the trailing colon dropped for a box
    // named after its label.
    void everyControlHasItsOwnName() {
        MainFileEditorWindow window;
        // Each header box by its own label, not all by their frame.
        CheckSpokenNames(&window, {{"Label1", "Current file:"},
                                   {"Text1", "Current file"},
                                   {"Command5", "Change"},
                                   {"Command1", "Make Preset"},
                                   {"Command2", "Add Resourse File"},
                                   {"Command3", "Add Variable"},
                                   {"Frame1", "Header"},
                                   {"Frame1/Label2", "Name:"},
                                   {"Frame1/Text2", "Name"},
                                   {"Frame1/Label3", "Author:"},
                                   {"Frame1/Text3", "Author"},
                                   {"Frame1/Label4", "BpSlots:"},
                                   {"Frame1/Text4", "BpSlots"},
                                   {"Frame1/Label5", "VarShowed:"},
                                   {"Frame1/Text5", "VarShowed"},
                                   {"Frame1/Label6", "VarPt:"},
                                   {"Frame1/Text6", "VarPt"},
                                   {"Frame1/Label7", "MaxPt:"},
                                   {"Frame1/Text7", "MaxPt"},
                                   {"Frame1/Label8", "About:"},
                                   {"Frame1/Text8", "About"},
                                   {"Frame1/Command4", "Change"}});
        // In Qt, a label's buddy is the widget that gets focus through the label's shortcut. These
        // pairs tie each caption label to the box it describes.
        CheckBuddies(&window, {{"Label1", "Text1"},
                               {"Frame1/Label2", "Frame1/Text2"},
                               {"Frame1/Label3", "Frame1/Text3"},
                               {"Frame1/Label4", "Frame1/Text4"},
                               {"Frame1/Label5", "Frame1/Text5"},
                               {"Frame1/Label6", "Frame1/Text6"},
                               {"Frame1/Label7", "Frame1/Text7"},
                               {"Frame1/Label8", "Frame1/Text8"}});
        // The two Change buttons say what each changes.
        QVERIFY(!window.findChild<QWidget*>("Command5")->accessibleDescription().isEmpty());
        // findChild searches recursively by default, so Command4, which sits inside Frame1, is
        // found without naming the frame.
        QVERIFY(!window.findChild<QWidget*>("Command4")->accessibleDescription().isEmpty());
        // Runs on the same window, after the naming checks.
        CheckEnterPressesButtons(&window);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because a Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(Form1Access)
#include "form1_access_test.moc"
