// The seed that replays a game (the terminal's --seed, the web page's
// seed=): which texts name one, and the clock that then seeds every game.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "game/random_source.h"

namespace morvane::game {
namespace {

TEST(SeedFromText, TakesAFiniteNumberAndNothingElse) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<double> seed;
    };
    const Case cases[] = {
        {"whole number", "7", 7.0},
        {"fraction", "7.25", 7.25},
        {"negative", "-3", -3.0},
        {"exponent", "1e3", 1000.0},
        {"empty", "", std::nullopt},
        {"word", "seven", std::nullopt},
        {"trailing text", "7x", std::nullopt},
        {"infinity", "inf", std::nullopt},
        {"not a number", "nan", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.seed, SeedFromText(c.text)) << c.name;
}

TEST(SeedClockFor, GivesTheSeedOrTheTimeOfDay) {
    EXPECT_EQ(7.5, SeedClockFor(7.5)());
    const double now = SeedClockFor(std::nullopt)();
    EXPECT_GE(now, 0.0);
    EXPECT_LT(now, 86401.0);
}

TEST(SeedClockFor, TheSameSeedGivesTheSameDice) {
    const auto first = MakeDefaultRandom();
    const auto second = MakeDefaultRandom();
    first->Seed(SeedClockFor(SeedFromText("7"))());
    second->Seed(SeedClockFor(7.0)());
    for (int draw = 0; draw < 5; ++draw)
        EXPECT_EQ(first->Next(), second->Next()) << "draw " << draw;
}

}  // namespace
}  // namespace morvane::game
