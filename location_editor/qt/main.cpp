// vistrel, the location editor: composes one location block at a time and
// puts it on the clipboard.
#include <QApplication>

#include "location_editor/qt/form1.h"
#include "shared/qt/program_command_line.h"
#include "shared/qt/program_identity.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    morvane::qt::ApplyProgramIdentity(QStringLiteral("vistrel"));
    const morvane::qt::CommandLineResult command_line = morvane::qt::ReadCommandLine(
        QCoreApplication::arguments(),
        QStringLiteral("Composes a quest location, its texts and actions, and puts the block "
                       "on the clipboard."),
        {}, 0);
    if (command_line.exit_status)
        return morvane::qt::FinishCommandLine(command_line);
    morvane::qt::Form1 form;
    QObject::connect(&form, &morvane::qt::Form1::quitRequested, &app, &QApplication::quit);
    form.show();
    return app.exec();
}
