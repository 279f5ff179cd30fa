// The seed line of a walkthrough: how it is read, and which seed a game
// gets from it, from --seed or from the clock.
#include "walkthrough/walkthrough_seed.h"

#include <gtest/gtest.h>

namespace morvane::game::tty {

using walkthrough::IsSeedLine;
using walkthrough::ParsedSeedLine;
using walkthrough::ParseSeedLine;
using walkthrough::SeedLine;
using walkthrough::WalkthroughSeed;

namespace {

// One table row: the line read, the seed it should yield (nullopt when refused) and the exact
// error text, which is empty when the line is accepted.
struct SeedLineCase {
    const char* name;
    const char* line;
    std::optional<double> seed;
    const char* error;
};

TEST(SeedLine, ReadsOneNumberBehindTheWord) {
    const SeedLineCase cases[] = {
        {"whole", "seed 7", 7, ""},
        {"any_case_and_blanks", "  SEED\t12  ", 12, ""},
        {"fraction", "seed 1.5", 1.5, ""},
        {"negative", "seed -3", -3, ""},
        {"no_number", "seed", std::nullopt, "write \"seed N\", with N a number"},
        {"two_numbers", "seed 1 2", std::nullopt, "write \"seed N\", with N a number"},
        {"a_word", "seed six", std::nullopt, "\"six\" is no number: write \"seed N\""},
        {"infinite", "seed inf", std::nullopt, "\"inf\" is no number: write \"seed N\""},
        {"trailing_letters", "seed 7x", std::nullopt, "\"7x\" is no number: write \"seed N\""},
    };
    // Even refused lines must count as seed lines for IsSeedLine, so a malformed one is reported
    // as a bad seed rather than run as a command; "seeds" and a commented line do not qualify.
    for (const SeedLineCase& c : cases) {
        const ParsedSeedLine parsed = ParseSeedLine(c.line);
        EXPECT_EQ(parsed.seed, c.seed) << c.name;
        EXPECT_EQ(parsed.error, c.error) << c.name;
        EXPECT_TRUE(IsSeedLine(c.line)) << c.name;
    }
    EXPECT_FALSE(IsSeedLine("seeds 7"));
    EXPECT_FALSE(IsSeedLine("# seed 7"));
    EXPECT_EQ(SeedLine(42), "seed 42");
    EXPECT_EQ(ParseSeedLine(SeedLine(42)).seed, 42);
}

// Take returns nullopt when it accepts a line; its second argument is the line number that Origin
// quotes back. Once the line has set the seed, every new game gets 7, whatever argument ForNewGame
// receives.
TEST(WalkthroughSeed, TheLineSeedsEveryGame) {
    WalkthroughSeed seed(std::nullopt, "");
    EXPECT_EQ(seed.Take("seed 7", 1), std::nullopt);
    EXPECT_EQ(seed.ForNewGame(2), 7);
    EXPECT_EQ(seed.ForNewGame(9), 7);
    EXPECT_EQ(seed.Origin(), "the walkthrough's seed 7 (line 1)");
}

// The constructor takes the --seed value and its text as written. The option wins over the line,
// yet Origin still names the overridden line and its number.
TEST(WalkthroughSeed, TheCommandLineOverridesTheLine) {
    WalkthroughSeed seed(3, "3");
    EXPECT_EQ(seed.Take("seed 7", 4), std::nullopt);
    EXPECT_EQ(seed.ForNewGame(5), 3);
    EXPECT_EQ(seed.Origin(), "--seed 3, which overrides the walkthrough's seed 7 (line 4)");
    WalkthroughSeed alone(3, "3");
    EXPECT_EQ(alone.ForNewGame(1), 3);
    EXPECT_EQ(alone.Origin(), "--seed 3");
}

// With neither an option nor a line the seed comes from the clock; the test only bounds it to [0,
// 86401).
TEST(WalkthroughSeed, WithoutALineTheClockSeeds) {
    WalkthroughSeed seed(std::nullopt, "");
    const double first = seed.ForNewGame(1);
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 86401.0);
    EXPECT_NE(seed.Origin().find("the clock"), std::string::npos);
}

TEST(WalkthroughSeed, WrongLinesAreRefusedAndKeepTheFirstSeed) {
    WalkthroughSeed seed(std::nullopt, "");
    EXPECT_EQ(seed.Take("seed x", 1), "\"x\" is no number: write \"seed N\"");
    EXPECT_EQ(seed.Take("seed 7", 2), std::nullopt);
    EXPECT_EQ(seed.Take("seed 8", 3),
              "the walkthrough already carries seed 7 (line 2); give one seed line");
    EXPECT_EQ(seed.ForNewGame(4), 7);
    WalkthroughSeed late(std::nullopt, "");
    late.ForNewGame(5);
    late.ForNewGame(8);
    EXPECT_EQ(late.Take("seed 7", 9),
              "the game of line 5 has already seeded the dice: the seed line goes before the "
              "first \"new\"");
}

}  // namespace
}  // namespace morvane::game::tty
