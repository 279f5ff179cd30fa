// Who a windowed program is to the desktop: its name, organisation,
// version, desktop entry and icon. The icons are drawn in data/icons and
// compiled in, so every window shows the program's icon wherever it runs.
#pragma once

#include <QIcon>
#include <QString>

namespace morvane::shared::qt {

// The program's name, organisation and version, which its command line
// reads; set before the application object is made, which needs none.
void SetProgramNameAndVersion(const QString& name);

// `name` is the program's name: "morvane", "hedrell" or "vistrel". It is
// also the name of its desktop entry and of its icon. Needs the application
// object.
void ApplyProgramIdentity(const QString& name);

// The program's own icon (":/icons/NAME.svg").
QIcon ProgramIcon(const QString& name);

}  // namespace morvane::shared::qt
