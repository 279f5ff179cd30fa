// The terminal programs' command-line parser: the GNU forms of options and
// the errors it words.
#include "shared/command_line_options.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Args = std::vector<std::string>;
using OptionValues = std::vector<std::pair<std::string, std::string>>;

// Each spec holds a long name, a short letter (0 for none) and whether the option takes a value.
// help and verbose are flags; seed and check need values.
const std::vector<shared::OptionSpec> kSpecs = {
    {"help", 'h', false}, {"verbose", 0, false}, {"seed", 's', true}, {"check", 0, true}};

TEST(CommandLineOptions, ReadsTheGnuForms) {
    struct Case {
        const char* name;
        Args args;
        OptionValues options;
        Args operands;
    };
    // Flags are stored with an empty value. Options keep their order and repeats. --verb works
    // because verbose is the only name that begins with it.
    const std::vector<Case> cases = {
        {"nothing", {}, {}, {}},
        {"operands only", {"a b", "c"}, {}, {"a b", "c"}},
        {"value behind", {"--seed", "7", "x"}, {{"seed", "7"}}, {"x"}},
        {"value after =", {"--seed=7"}, {{"seed", "7"}}, {}},
        {"empty value after =", {"--check="}, {{"check", ""}}, {}},
        {"short form", {"-s", "7", "-h"}, {{"seed", "7"}, {"help", ""}}, {}},
        {"short, value joined", {"-s7"}, {{"seed", "7"}}, {}},
        {"options behind operands", {"a", "--verbose", "b"}, {{"verbose", ""}}, {"a", "b"}},
        {"abbreviation", {"--verb"}, {{"verbose", ""}}, {}},
        {"-- ends the options", {"--", "--help", "-s"}, {}, {"--help", "-s"}},
        {"a lone - is an operand", {"-"}, {}, {"-"}},
        {"repeated", {"--seed=1", "--seed=2"}, {{"seed", "1"}, {"seed", "2"}}, {}},
    };
    for (const Case& c : cases) {
        const shared::ParsedCommandLine parsed = shared::ParseCommandLine(c.args, kSpecs);
        EXPECT_TRUE(parsed.Ok()) << c.name << ": " << parsed.error;
        EXPECT_EQ(parsed.options, c.options) << c.name;
        EXPECT_EQ(parsed.operands, c.operands) << c.name;
    }
}

TEST(CommandLineOptions, NamesWhatIsWrong) {
    struct Case {
        Args args;
        const char* error;
    };
    // In "-hx", -h is accepted and the unknown letter is then named alone. The long forms echo any
    // "=value" they were given. --he resolves to help before its value is refused.
    const std::vector<Case> cases = {
        {{"--colour"}, "unknown option --colour"},
        {{"--colour=red"}, "unknown option --colour=red"},
        {{"-x"}, "unknown option -x"},
        {{"-hx"}, "unknown option -x"},
        {{"--seed"}, "option --seed needs a value"},
        {{"-s"}, "option -s needs a value"},
        {{"--help=yes"}, "option --help takes no value"},
        {{"--he=yes"}, "option --help takes no value"},
    };
    for (const Case& c : cases) {
        const shared::ParsedCommandLine parsed = shared::ParseCommandLine(c.args, kSpecs);
        EXPECT_FALSE(parsed.Ok()) << c.args[0];
        EXPECT_EQ(parsed.error, c.error) << c.args[0];
    }
}

TEST(CommandLineOptions, ValueAndHasTakeTheLastOccurrence) {
    const shared::ParsedCommandLine parsed =
        shared::ParseCommandLine({"--seed=1", "-s", "2", "x"}, kSpecs);
    // "--seed=1" came first, but Value gives the last occurrence, "2". An option that was never
    // given gives nullopt.
    EXPECT_EQ(parsed.Value("seed"), std::optional<std::string>("2"));
    EXPECT_TRUE(parsed.Has("seed"));
    EXPECT_FALSE(parsed.Has("help"));
    EXPECT_EQ(parsed.Value("check"), std::nullopt);
}

TEST(CommandLineOptions, EachCallStartsAfresh) {
    // The failing parse leaves nothing behind that could spoil the next call.
    EXPECT_FALSE(shared::ParseCommandLine({"--colour"}, kSpecs).Ok());
    const shared::ParsedCommandLine parsed = shared::ParseCommandLine({"--help", "q"}, kSpecs);
    EXPECT_TRUE(parsed.Ok());
    EXPECT_EQ(parsed.operands, Args{"q"});
}

}  // namespace
}  // namespace morvane
