// The windowed programs' command lines, read by Qt's QCommandLineParser:
// "--help", "--help-all", "--version", "--" and the "--name=value" forms, and
// the program's positional arguments. A wrong command line is named on
// standard error and ends the program with status 2, as the terminal
// programs do. The command line is read before the application object is
// made, so that none of this needs a display; Qt's own options pass it
// (shared/qt/qt_own_options.h) and are taken by the application object.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace morvane::shared::qt {

struct PositionalArgument {
    QString name;         // as the help shows it: "QUEST_DIR"
    QString description;  // one line for the help
};

struct CommandLineResult {
    // Set when the program is to end at once with this status: 0 after
    // --help or --version, 2 for a wrong command line.
    std::optional<int> exit_status;
    QString out;  // for standard output (the help, the version)
    QString err;  // for standard error (what is wrong)
    QStringList positional;
};

// The command line as main() is handed it: the program's name, then its
// arguments, as text in the locale's encoding.
QStringList ArgumentsOf(int argc, const char* const* argv);

// Reads `arguments` (ArgumentsOf(argc, argv)); needs no application object.
// At most `max_positional` positional arguments are taken; -1 for any
// number. The application's name and version must be set
// (SetProgramNameAndVersion).
CommandLineResult ReadCommandLine(const QStringList& arguments, const QString& description,
                                  const std::vector<PositionalArgument>& positional,
                                  int max_positional);

// Writes the result's texts to standard output and standard error and
// returns its exit status.
int FinishCommandLine(const CommandLineResult& result);

// The positional arguments as the bytes the program was handed in `argv`: a
// file name that is not valid in the locale's encoding keeps its bytes.
std::vector<std::string> PositionalBytes(int argc, const char* const* argv,
                                         const QStringList& positional);

}  // namespace morvane::shared::qt
