// One parser for the command lines of the terminal programs (morvane-tty,
// morvane-check). It sits here, below both, because neither program may
// depend on the other's front end for it. The windowed programs use Qt's
// QCommandLineParser instead, which follows the same conventions.
//
// The work is done by glibc's getopt_long, so the programs read their
// options as every GNU tool does: "--name value" and "--name=value", short
// forms ("-h"), unambiguous abbreviations ("--ver"), options before or
// behind the operands, and "--" ending the options.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace morvane::shared {

struct OptionSpec {
    std::string name;          // the long name, without "--"
    char short_name = 0;       // the one-letter form, or 0 for none
    bool takes_value = false;  // "--name VALUE" or "--name=VALUE"
};

struct ParsedCommandLine {
    // The options given, in order: long name and value ("" when the option
    // takes none).
    std::vector<std::pair<std::string, std::string>> options;
    // The other arguments, in order.
    std::vector<std::string> operands;
    // Why the command line is wrong; empty when it is right.
    std::string error;

    bool Ok() const { return error.empty(); }
    bool Has(const std::string& name) const;
    // The value of the option's last occurrence.
    std::optional<std::string> Value(const std::string& name) const;
};

// The options every terminal program takes besides its own.
struct StandardOptions {
    bool help = false;     // --help: show the usage and end
    bool version = false;  // --version: show the version and end
};

// A program's options read from its command line, or why it is wrong.
template <typename ProgramOptions>
struct OptionsOrError {
    std::optional<ProgramOptions> options;
    std::string error;
};

// Parses `args` (the arguments behind the program's name). getopt_long
// keeps its position in globals, so this is for the programs' single
// thread only; each call starts afresh.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::vector<OptionSpec>& specs);

}  // namespace morvane::shared
