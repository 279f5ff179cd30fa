// Finding a control of a window by its path of object names.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace morvane::test_support {

// The control at `path` ("Frame1/List1") below `root`, one level at a time:
// the windows reuse names such as "Label1" and "Command1". Null when there
// is none of that kind.
template <typename T = QWidget>
T* Control(QObject* root, const QString& path) {
    QObject* at = root;
    for (const QString& name : path.split('/'))
        at = at ? at->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    return qobject_cast<T*>(at);
}

}  // namespace morvane::test_support
