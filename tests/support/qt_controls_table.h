// Checking a window's controls against the table that draws them: each
// control's kind, caption and place in twips.
#pragma once

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QtTest>
#include <vector>

#include "shared/qt/twips.h"
#include "tests/support/qt_control.h"

namespace morvane::test_support {

// One row of a window's table of controls.
struct ControlRow {
    QString path;     // below the window: "Label1", "Frame1/List1"
    QString kind;     // the Qt class: "QLabel", "QPushButton", ...
    QString caption;  // a box's text; empty for lists
    QRect twips;      // left, top, width and height within its parent
};

// What a control shows as its caption.
inline QString Caption(QWidget* control) {
    if (auto* button = qobject_cast<QPushButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        return frame->title();
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return box->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return text->toPlainText();
    return QString();
}

inline QRect FromTwips(const QRect& twips) {
    using shared::qt::Twips;
    return QRect(Twips(twips.x()), Twips(twips.y()), Twips(twips.width()), Twips(twips.height()));
}

// Every named control below `root`, by its path, frames included.
inline QStringList NamedControls(QWidget* root, const QString& prefix = QString()) {
    QStringList paths;
    for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName().isEmpty() || child->objectName().startsWith("qt_"))
            continue;
        // A popup such as a context menu is a window of its own, not a
        // control that stands on the form.
        if (child->isWindow())
            continue;
        paths << prefix + child->objectName();
        if (qobject_cast<QGroupBox*>(child))
            paths << NamedControls(child, prefix + child->objectName() + "/");
    }
    return paths;
}

// The control of `window` at the row's path is of the row's kind, shows its
// caption and stands at its place; a label's caption shows uncut.
inline void CheckControl(QWidget* window, const ControlRow& row) {
    QWidget* control = Control(window, row.path);
    QVERIFY2(control, qPrintable(row.path));
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), row.kind);
    QCOMPARE(Caption(control), row.caption);
    QCOMPARE(control->geometry(), FromTwips(row.twips));
    if (!row.caption.isEmpty() && qobject_cast<QLabel*>(control)) {
        const QFontMetrics metrics(control->font());
        QVERIFY2(metrics.horizontalAdvance(row.caption) <= control->contentsRect().width(),
                 qPrintable(row.path + ": the caption is cut"));
    }
}

// Every row in turn, up to the first that fails.
inline void CheckControls(QWidget* window, const std::vector<ControlRow>& rows) {
    for (const ControlRow& row : rows) {
        CheckControl(window, row);
        if (QTest::currentTestFailed())
            return;
    }
}

// The window has no named control beyond the rows, frames' included.
inline void CheckNoOtherControls(QWidget* window, const std::vector<ControlRow>& rows) {
    QStringList expected;
    for (const ControlRow& row : rows)
        expected << row.path;
    QStringList made = NamedControls(window);
    made.sort();
    expected.sort();
    QCOMPARE(made, expected);
}

}  // namespace morvane::test_support
