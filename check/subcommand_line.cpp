#include "check/subcommand_line.h"

namespace morvane::check {

std::optional<shared::ParsedCommandLine> ParseSubcommandLine(const Args& args,
                                                             const SubcommandSyntax& syntax,
                                                             std::ostream& out, std::ostream& err,
                                                             int& status) {
    std::vector<shared::OptionSpec> options = syntax.options;
    options.push_back({"help", 'h', false});
    shared::ParsedCommandLine parsed = shared::ParseCommandLine(args, options);
    if (!parsed.Ok()) {
        err << "morvane-check " << syntax.name << ": " << parsed.error << "\n" << syntax.usage;
        status = kExitUsage;
        return std::nullopt;
    }
    if (parsed.Has("help")) {
        out << syntax.usage;
        status = kExitClean;
        return std::nullopt;
    }
    return parsed;
}

}  // namespace morvane::check
