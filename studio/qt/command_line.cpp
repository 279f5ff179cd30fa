/*
 * Hands the studio's description and its two optional arguments, QUEST_DIR then MAIN_FILE, to the
 * shared command-line reader.
 */
#include "studio/qt/command_line.h"

namespace morvane::studio::qt {

shared::qt::CommandLineResult ReadStudioCommandLine(const QStringList& arguments) {
    return shared::qt::ReadCommandLine(
        arguments,
        QStringLiteral("Writes, plays, maps and checks a quest in one window.\nWithout MAIN_FILE "
                       "the main file is found in the folder."),
        {{QStringLiteral("QUEST_DIR"), QStringLiteral("The quest's folder.")},
         {QStringLiteral("MAIN_FILE"), QStringLiteral("The quest's main file in that folder.")}},
        2);
}

}  // namespace morvane::studio::qt
