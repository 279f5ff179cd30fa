/*
 * Builds the game's command-line reading on the shared reader: it supplies the help text and the
 * names and descriptions of the two positional arguments, and returns whatever the shared reader
 * makes of them.
 */
#include "game/qt/command_line.h"

#include <QCoreApplication>

namespace morvane::game::qt {

shared::qt::CommandLineResult ReadGameCommandLine(const QStringList& arguments) {
    return shared::qt::ReadCommandLine(
        arguments,
        QStringLiteral("Plays a quest: the one named here, or the one chosen in the selection "
                       "window.\nOne argument \"DIR FILE\" is read as the folder up to its "
                       "first blank and the main file behind it."),
        {{QStringLiteral("QUEST_DIR"), QStringLiteral("The quest's folder.")},
         {QStringLiteral("MAIN_FILE"), QStringLiteral("The quest's main file in that folder.")}},
        -1);
}

}  // namespace morvane::game::qt
