// Driving the location editor's windows by object name: typing into boxes,
// clicking buttons, adding entries through the dialogs and pressing OK.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <string>

#include "location_editor/qt/form1.h"
#include "shared/qt/quest_text.h"
#include "tests/support/qt_control.h"
#include "tests/support/qt_modal.h"

namespace morvane::test_support {

// The control at `path` ("Frame1/txtN") below `root`; a test that names a
// control the window lacks stops here.
template <typename T = QWidget>
T* Child(QObject* root, const QString& path) {
    T* child = Control<T>(root, path);
    if (!child)
        qFatal("no control %s", qPrintable(path));
    return child;
}

inline void Click(QObject* root, const QString& path) {
    QTest::mouseClick(Child<QPushButton>(root, path), Qt::LeftButton);
}

inline void Type(QObject* root, const QString& path, const QString& text) {
    auto* box = Child<QLineEdit>(root, path);
    box->clear();
    QTest::keyClicks(box, text);
}

inline QByteArray ClipboardBytes() {
    return QByteArray::fromStdString(
        shared::qt::QStringToQuest(QGuiApplication::clipboard()->text()));
}

// The boxes and buttons of one dialog, for the tests that hold for both.
struct DialogParts {
    QString name;
    QString opener;  // the button of Form1 that opens it
    QString text_box;
    QString ok;
    QString cancel;
    std::string text_key;  // the key line that carries the typed text
};

inline DialogParts TextDialog() {
    return {"Form2", "Command4", "txtText", "Command2", "Command1", "Text"};
}
inline DialogParts ActionDialog() {
    return {"Form3", "Command5", "txtName", "Command1", "Command2", "Actn_"};
}

// Runs `open`, which is to show the one modal window named `name`, and runs
// `act` on it; `act` is to close it. False when that window did not show,
// another showed instead or as well, or `act` left it open.
inline bool WhileModal(const QString& name, const std::function<void(QWidget*)>& act,
                       const std::function<void()>& open) {
    const Answer act_on_named = [&](QWidget* window) {
        if (window->objectName() == name)
            act(window);
    };
    const std::vector<Shown> shown = WithModals(open, {act_on_named});
    return shown.size() == 1 && shown[0].window == name && shown[0].closed_by_answer;
}

// Opens a dialog from `form`, runs `act` on it; false when it did not open
// or `act` left it open.
inline bool InDialog(location_editor::qt::LocationEditorWindow& form, const DialogParts& dialog,
                     const std::function<void(QWidget*)>& act) {
    return WhileModal(dialog.name, act, [&] { Click(&form, dialog.opener); });
}

inline bool AddEntry(location_editor::qt::LocationEditorWindow& form, const DialogParts& dialog,
                     const QString& cond, const QString& text) {
    return InDialog(form, dialog, [&](QWidget* window) {
        Type(window, dialog.text_box, text);
        Type(window, "txtYsl", cond);
        Click(window, dialog.ok);
    });
}

// What a dialog's boxes, and the text dialog's preview, hold.
struct DialogContent {
    QString text;
    QString cond;
    QString preview;
};

inline DialogContent ContentOf(QWidget* window, const DialogParts& dialog) {
    DialogContent content;
    content.text = Child<QLineEdit>(window, dialog.text_box)->text();
    content.cond = Child<QLineEdit>(window, "txtYsl")->text();
    if (dialog.name == "Form2")
        content.preview = Child<QLabel>(window, "Frame1/Label1")->text();
    return content;
}

struct OkResult {
    bool box_shown = false;
    QString text;
    QString title;
    QByteArray clipboard;
};

// Clicks OK of the main window, answers its message box, and reads the
// clipboard.
inline OkResult PressOk(location_editor::qt::LocationEditorWindow& form) {
    OkResult result;
    result.box_shown = WhileModal(
        "MessageBox",
        [&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            result.text = box->text();
            result.title = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        },
        [&] { Click(&form, "Command2"); });
    result.clipboard = ClipboardBytes();
    return result;
}

}  // namespace morvane::test_support
