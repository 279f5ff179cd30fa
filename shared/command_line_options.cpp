#include "shared/command_line_options.h"

#include <getopt.h>

namespace morvane::shared {

namespace {

// getopt_long's answer for the option at `index` when it has no short form.
constexpr int kLongOnlyBase = 256;

int CodeOf(const OptionSpec& wanted, std::size_t index) {
    return wanted.short_name ? static_cast<unsigned char>(wanted.short_name)
                             : kLongOnlyBase + static_cast<int>(index);
}

const OptionSpec* SpecOfCode(const std::vector<OptionSpec>& specs, int code) {
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (CodeOf(specs[i], i) == code)
            return &specs[i];
    }
    return nullptr;
}

// The short options in getopt's form: a leading ":" tells a missing value
// from an unknown option.
std::string ShortOptions(const std::vector<OptionSpec>& specs) {
    std::string letters = ":";
    for (const OptionSpec& wanted : specs) {
        if (!wanted.short_name)
            continue;
        letters += wanted.short_name;
        if (wanted.takes_value)
            letters += ':';
    }
    return letters;
}

std::vector<option> LongOptions(const std::vector<OptionSpec>& specs) {
    std::vector<option> longs;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        longs.push_back({specs[i].name.c_str(),
                         specs[i].takes_value ? required_argument : no_argument, nullptr,
                         CodeOf(specs[i], i)});
    }
    longs.push_back({nullptr, 0, nullptr, 0});
    return longs;
}

std::string OptionName(const OptionSpec& wanted, const std::string& as_given) {
    // A short option given as "-s" is named so; anything else by its long name.
    if (wanted.short_name && as_given == std::string("-") + wanted.short_name)
        return as_given;
    return "--" + wanted.name;
}

// Why getopt_long refused `as_given` (the argument it stopped at).
std::string ErrorFor(int answer, const OptionSpec* wanted, const std::string& as_given) {
    if (answer == ':' && wanted)
        return "option " + OptionName(*wanted, as_given) + " needs a value";
    // A known option refused: it was given a value it does not take.
    if (wanted)
        return "option --" + wanted->name + " takes no value";
    return "unknown option " + as_given;
}

}  // namespace

bool ParsedCommandLine::Has(const std::string& name) const {
    return Value(name).has_value();
}

std::optional<std::string> ParsedCommandLine::Value(const std::string& name) const {
    std::optional<std::string> value;
    for (const auto& [option_name, option_value] : options) {
        if (option_name == name)
            value = option_value;
    }
    return value;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::vector<OptionSpec>& specs) {
    // getopt_long reorders its argv: it works on a copy.
    std::vector<std::string> storage{"program"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    const std::string letters = ShortOptions(specs);
    const std::vector<option> longs = LongOptions(specs);
    ParsedCommandLine parsed;
    optind = 0;  // glibc: start afresh
    opterr = 0;  // the caller words the errors
    while (true) {
        const int answer = getopt_long(argc, argv.data(), letters.c_str(), longs.data(), nullptr);
        if (answer == -1)
            break;
        if (answer == '?' || answer == ':') {
            const std::string as_given = answer == '?' && optopt && !SpecOfCode(specs, optopt)
                                             ? std::string("-") + static_cast<char>(optopt)
                                             : std::string(argv[optind - 1]);
            parsed.error = ErrorFor(answer, SpecOfCode(specs, optopt), as_given);
            return parsed;
        }
        const OptionSpec* wanted = SpecOfCode(specs, answer);
        parsed.options.emplace_back(wanted->name, optarg ? optarg : "");
    }
    for (int i = optind; i < argc; ++i)
        parsed.operands.push_back(argv[i]);
    return parsed;
}

}  // namespace morvane::shared
