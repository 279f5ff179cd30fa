// The command line of one morvane-check subcommand, read by the terminal
// programs' one option parser (shared/command_line_options.h), so that
// "--name=value", "--" and abbreviations work as in morvane-tty.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "check/subcommands.h"
#include "shared/command_line_options.h"

namespace morvane::check {

// What a subcommand takes besides "--help", which every one takes.
struct SubcommandSyntax {
    const char* name;   // "lint", "map", ...
    const char* usage;  // the usage text, printed for --help and after an error
    std::vector<shared::OptionSpec> options;
};

// The options and operands, or nothing when the subcommand is done already:
// --help printed the usage (`status` kExitClean), or the command line is
// wrong and the error and the usage went to `err` (`status` kExitUsage).
std::optional<shared::ParsedCommandLine> ParseSubcommandLine(const Args& args,
                                                             const SubcommandSyntax& syntax,
                                                             std::ostream& out, std::ostream& err,
                                                             int& status);

}  // namespace morvane::check
