// morvane, the game: plays the quest named on the command line (its folder
// and its main file), or the one chosen in the selection window.
#include <QApplication>

#include "game/qt/command_line.h"
#include "game/qt/game_windows.h"
#include "shared/qt/program_command_line.h"
#include "shared/qt/program_identity.h"
#include "shared/qt/quest_text.h"

int main(int argc, char** argv) {
    // The command line first: help, version and a wrong option need no display.
    morvane::shared::qt::SetProgramNameAndVersion(QStringLiteral("morvane"));
    const morvane::shared::qt::CommandLineResult command_line =
        morvane::game::qt::ReadGameCommandLine(morvane::shared::qt::ArgumentsOf(argc, argv));
    if (command_line.exit_status)
        return morvane::shared::qt::FinishCommandLine(command_line);
    QApplication app(argc, argv);
    morvane::shared::qt::ApplyProgramIdentity(QStringLiteral("morvane"));
    // The game ends the program itself: the menu hides during play, so no
    // window may be the last one.
    QApplication::setQuitOnLastWindowClosed(false);
    morvane::game::qt::GameWindows windows(
        morvane::shared::qt::FileNameBytes(QCoreApplication::applicationDirPath()));
    // exit, not quit: nothing may stop the end, and no window is asked.
    QObject::connect(&windows, &morvane::game::qt::GameWindows::programEnded, &app,
                     [] { QCoreApplication::exit(0); });
    windows.Start(morvane::game::QuestFromArguments(
        morvane::shared::qt::PositionalBytes(argc, argv, command_line.positional)));
    if (windows.Ended())
        return 0;
    return app.exec();
}
