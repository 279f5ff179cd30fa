#include "shared/qt/program_identity.h"

#include <QApplication>

#include "shared/version.h"

namespace morvane::shared::qt {

QIcon ProgramIcon(const QString& name) {
    return QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
}

void SetProgramNameAndVersion(const QString& name) {
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
}

void ApplyProgramIdentity(const QString& name) {
    SetProgramNameAndVersion(name);
    QGuiApplication::setDesktopFileName(name);
    // The application's icon is every window's icon, unless a window sets
    // one of its own.
    QApplication::setWindowIcon(ProgramIcon(name));
}

}  // namespace morvane::shared::qt
