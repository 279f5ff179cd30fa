// vistrel, the location editor: composes one location block at a time and
// puts it on the clipboard.
#include <QApplication>

#include "location_editor/qt/form1.h"
#include "shared/qt/program_command_line.h"
#include "shared/qt/program_identity.h"

int main(int argc, char** argv) {
    // The command line first: help, version and a wrong option need no display.
    morvane::shared::qt::SetProgramNameAndVersion(QStringLiteral("vistrel"));
    const morvane::shared::qt::CommandLineResult command_line =
        morvane::shared::qt::ReadCommandLine(
            morvane::shared::qt::ArgumentsOf(argc, argv),
            QStringLiteral("Composes a quest location, its texts and actions, and puts the block "
                           "on the clipboard."),
            {}, 0);
    if (command_line.exit_status)
        return morvane::shared::qt::FinishCommandLine(command_line);
    QApplication app(argc, argv);
    morvane::shared::qt::ApplyProgramIdentity(QStringLiteral("vistrel"));
    morvane::location_editor::qt::LocationEditorWindow form;
    QObject::connect(&form, &morvane::location_editor::qt::LocationEditorWindow::quitRequested,
                     &app, &QApplication::quit);
    form.show();
    return app.exec();
}
