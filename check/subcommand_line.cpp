/*
 * Reads one subcommand's command line with the terminal programs' shared option parser, after
 * adding the --help option that every subcommand takes. It settles the two cases that end the
 * subcommand at once. A parse error prints the message and the usage to `err`. --help prints the
 * usage to `out`. Both usages end with a line of short forms.
 */
#include "check/subcommand_line.h"

#include <string>

namespace morvane::check {

namespace {

// The subcommand's usage text and a last line naming the one-letter form of
// each option: "Short forms: -j for --json, -h for --help."
std::string UsageWithShortForms(const SubcommandSyntax& syntax,
                                const std::vector<shared::OptionSpec>& options) {
    std::string usage = syntax.usage;
    std::string forms;
    for (const shared::OptionSpec& option : options) {
        // Options without a one-letter form are left out. With json ('j') and help ('h') the
        // result is "Short forms: -j for --json, -h for --help." because only the first form
        // starts the prefix.
        if (option.short_name == 0)
            continue;
        forms += (forms.empty() ? "Short forms: -" : ", -") + std::string(1, option.short_name) +
                 " for --" + option.name;
    }
    if (!forms.empty())
        usage += forms + ".\n";
    return usage;
}

}  // namespace

std::optional<shared::ParsedCommandLine> ParseSubcommandLine(const Args& args,
                                                             const SubcommandSyntax& syntax,
                                                             std::ostream& out, std::ostream& err,
                                                             int& status) {
    std::vector<shared::OptionSpec> options = syntax.options;
    // Added last, so -h closes the short-forms line and no syntax has to list it.
    options.push_back({"help", 'h', false});
    shared::ParsedCommandLine parsed = shared::ParseCommandLine(args, options);
    if (!parsed.Ok()) {
        err << "morvane-check " << syntax.name << ": " << parsed.error << "\n"
            << UsageWithShortForms(syntax, options);
        status = kExitUsage;
        return std::nullopt;
    }
    if (parsed.Has("help")) {
        out << UsageWithShortForms(syntax, options);
        status = kExitClean;
        return std::nullopt;
    }
    return parsed;
}

}  // namespace morvane::check
