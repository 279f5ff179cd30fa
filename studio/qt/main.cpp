// morvane-studio: one window to write, play, map and check a quest, opened
// on the quest named on the command line, if any.
#include <QApplication>
#include <QMessageBox>

#include "game/quest_path.h"
#include "shared/qt/program_command_line.h"
#include "shared/qt/program_identity.h"
#include "studio/qt/command_line.h"
#include "studio/qt/studio_window.h"

int main(int argc, char** argv) {
    // The command line first: help, version and a wrong option need no display.
    morvane::shared::qt::SetProgramNameAndVersion(QStringLiteral("morvane-studio"));
    const morvane::shared::qt::CommandLineResult command_line =
        morvane::studio::qt::ReadStudioCommandLine(morvane::shared::qt::ArgumentsOf(argc, argv));
    if (command_line.exit_status)
        return morvane::shared::qt::FinishCommandLine(command_line);
    QApplication app(argc, argv);
    morvane::shared::qt::ApplyProgramIdentity(QStringLiteral("morvane-studio"));
    morvane::studio::qt::StudioWindow window;
    window.show();
    const std::vector<std::string> positional =
        morvane::shared::qt::PositionalBytes(argc, argv, command_line.positional);
    if (!positional.empty()) {
        QString error;
        if (!window.OpenQuest(morvane::game::AbsoluteDir(positional[0]),
                              positional.size() > 1 ? positional[1] : std::string(), &error))
            QMessageBox::warning(&window, QStringLiteral("Morvane Studio"), error);
    }
    return app.exec();
}
