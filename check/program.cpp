/*
 * Dispatches the first argument of morvane-check to one subcommand from a fixed table, passing on
 * the remaining arguments and both streams. Help and version flags are answered before the table
 * is searched. With no arguments or an unknown command, the usage goes to the error stream and the
 * usage status is returned.
 */
#include <cstring>

#include "check/subcommands.h"
#include "shared/version.h"

namespace morvane::check {

namespace {

// One row of the table: the verb, the runner that gets the arguments after the verb, and the
// one-line summary shown in the usage.
struct Subcommand {
    const char* name;
    int (*run)(const Args&, std::ostream&, std::ostream&);
    const char* summary;
};

// In the habit of version-control tools: one program, one verb a task.
constexpr Subcommand kSubcommands[] = {
    {"lint", RunLint, "report the quest's defects, one a line, as compilers do"},
    {"map", RunMap, "draw the quest's map from its exits"},
    {"coverage", RunCoverage, "replay walkthroughs and report what they never reached"},
    {"explore", RunExplore, "play every reachable state: winnable? soft-locks?"},
    {"randomplay", RunRandomPlay, "play many random games: how they end, what they reach"},
    {"upgrade", RunUpgrade, "compare two versions as old saved games meet the new one"},
    {"lsp", RunLsp, "serve an editor: findings while typing (Language Server Protocol)"},
    {"translate", RunTranslate, "extract the texts for translators, apply or check a translation"},
};

void PrintUsage(std::ostream& out) {
    out << "Usage: morvane-check COMMAND QUEST_DIR MAIN_FILE [OPTIONS]\n\nCommands:\n";
    // Names are padded to twelve columns so the summaries line up; "lint" gets eight spaces.
    for (const Subcommand& command : kSubcommands)
        out << "  " << command.name << std::string(12 - std::strlen(command.name), ' ')
            << command.summary << '\n';
    out << "\n'morvane-check COMMAND --help' describes one command.\n\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n";
}

}  // namespace

int RunCheckProgram(const Args& args, std::ostream& out, std::ostream& err) {
    // With no arguments the usage goes to err with the usage status, while asked-for help goes to
    // out and exits clean.
    if (args.empty()) {
        PrintUsage(err);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(out);
        return kExitClean;
    }
    if (args[0] == "--version" || args[0] == "-V") {
        out << "morvane-check " << kVersion << '\n';
        return kExitClean;
    }
    // The first exact name match runs, and the verb itself is dropped, so "map a b -o x.svg"
    // reaches RunMap as "a b -o x.svg".
    for (const Subcommand& command : kSubcommands) {
        if (args[0] == command.name)
            return command.run(Args(args.begin() + 1, args.end()), out, err);
    }
    err << "morvane-check: unknown command \"" << args[0] << "\"\n";
    PrintUsage(err);
    return kExitUsage;
}

}  // namespace morvane::check
