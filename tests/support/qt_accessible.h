// What a screen reader hears of a window: each control's accessible name, as
// Qt's accessibility interface reports it, checked against a table.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <vector>

#include "tests/support/qt_control.h"
#include "tests/support/qt_controls_table.h"

namespace morvane::test_support {

// The name a screen reader speaks for `control`.
inline QString AccessibleName(QWidget* control) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(control);
    return access ? access->text(QAccessible::Name) : QString();
}

// One control and the name it is to be spoken by.
struct SpokenRow {
    QString path;  // below the window: "Frame1/List1"
    QString name;
};

// Every row's control has its name, and the table holds every named control
// of the window (frames' included): no control goes without a name.
inline void CheckSpokenNames(QWidget* window, const std::vector<SpokenRow>& rows) {
    QStringList listed;
    for (const SpokenRow& row : rows) {
        QWidget* control = Control(window, row.path);
        QVERIFY2(control, qPrintable(row.path));
        QCOMPARE(AccessibleName(control), row.name);
        listed << row.path;
    }
    QStringList made = NamedControls(window);
    made.sort();
    listed.sort();
    QCOMPARE(made, listed);
}

// Each label of `pairs` (label path, box path) is the buddy of its box.
inline void CheckBuddies(QWidget* window, const std::vector<std::pair<QString, QString>>& pairs) {
    for (const auto& [label_path, box_path] : pairs) {
        auto* label = Control<QLabel>(window, label_path);
        QVERIFY2(label, qPrintable(label_path));
        QCOMPARE(label->buddy(), Control(window, box_path));
    }
}

// Enter presses every button of the window that has the focus.
inline void CheckEnterPressesButtons(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        QVERIFY2(button->autoDefault(), qPrintable(button->objectName()));
}

}  // namespace morvane::test_support
