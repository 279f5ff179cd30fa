// The game's command line: the quest folder and its main file.
#pragma once

#include <QStringList>

#include "shared/qt/program_command_line.h"

namespace morvane::game::qt {

// Reads the game's command line (`arguments` as shared::qt::ArgumentsOf
// makes them, before the application object exists): --help, --version, and QUEST_DIR MAIN_FILE, or
// one argument "DIR FILE" in the one-line form. The positional arguments go to
// game::QuestFromArguments.
shared::qt::CommandLineResult ReadGameCommandLine(const QStringList& arguments);

}  // namespace morvane::game::qt
