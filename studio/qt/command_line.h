// The studio's command line: --help, --version, and an optional quest
// folder and main file.
#pragma once

#include <QStringList>

#include "shared/qt/program_command_line.h"

namespace morvane::studio::qt {

// Reads the command line (`arguments` as shared::qt::ArgumentsOf makes
// them, before the application object exists).
shared::qt::CommandLineResult ReadStudioCommandLine(const QStringList& arguments);

}  // namespace morvane::studio::qt
