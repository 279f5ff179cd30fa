// Window tests keep their QSettings apart from the player's: Qt's test
// mode moves them below ~/.qttest, and each test program starts with none,
// so a window size kept by one run does not leak into the next.
#pragma once

#include <QSettings>
#include <QStandardPaths>

namespace morvane::test_support {

inline void UseTestSettings() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
}

}  // namespace morvane::test_support
