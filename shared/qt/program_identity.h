// Who a windowed program is to the desktop: its name, organisation,
// version, desktop entry and icon. The icons are drawn in data/icons and
// compiled in, so every window shows the program's icon wherever it runs.
#pragma once

#include <QIcon>
#include <QString>

namespace morvane::shared::qt {

// `name` is the program's name: "morvane", "hedrell" or "vistrel". It is
// also the name of its desktop entry and of its icon.
void ApplyProgramIdentity(const QString& name);

// The program's own icon (":/icons/NAME.svg").
QIcon ProgramIcon(const QString& name);

}  // namespace morvane::shared::qt
