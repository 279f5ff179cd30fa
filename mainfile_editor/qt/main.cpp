// hedrell, the main file editor. Started with no arguments it opens an empty
// window; a file name as the only argument is put into the current file box
// and Change is pressed for the author.
#include <QApplication>

#include "mainfile_editor/qt/form1.h"
#include "shared/qt/program_command_line.h"
#include "shared/qt/program_identity.h"

int main(int argc, char** argv) {
    // The command line first: help, version and a wrong option need no display.
    morvane::shared::qt::SetProgramNameAndVersion(QStringLiteral("hedrell"));
    const morvane::shared::qt::CommandLineResult command_line =
        morvane::shared::qt::ReadCommandLine(
            morvane::shared::qt::ArgumentsOf(argc, argv),
            QStringLiteral("Creates a quest main file and edits its header, resource files and "
                           "variables."),
            {{QStringLiteral("[MAIN_FILE]"), QStringLiteral("The main file to open.")}}, 1);
    if (command_line.exit_status)
        return morvane::shared::qt::FinishCommandLine(command_line);
    QApplication app(argc, argv);
    morvane::shared::qt::ApplyProgramIdentity(QStringLiteral("hedrell"));
    morvane::mainfile_editor::qt::MainFileEditorWindow window;
    window.show();
    if (!command_line.positional.isEmpty())
        window.ChangeToFile(command_line.positional.front());
    return app.exec();
}
