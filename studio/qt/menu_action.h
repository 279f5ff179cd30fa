// A menu entry with its object name and keys: the studio's menus are built
// of these, so each is found by name (tests, the editors' key bindings).
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QObject>
#include <QString>

namespace morvane::studio::qt {

// A menu entry named `name` (its object name) with its keys, calling `slot`.
template <typename Slot>
QAction* AddMenuAction(QObject* owner, QMenu* menu, const QString& text, const QKeySequence& keys,
                       const char* name, Slot slot) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    QObject::connect(action, &QAction::triggered, owner, slot);
    return action;
}

}  // namespace morvane::studio::qt
