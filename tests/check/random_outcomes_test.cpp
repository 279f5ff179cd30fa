// One draw per outcome of the step "r": each draw gives a different outcome
// by the step's own rounding, and together they give every outcome.
#include <gtest/gtest.h>

#include <cmath>

#include "explore/branching_random.h"
#include "game/random_source.h"

namespace morvane::check {

using explore::BranchingRandom;
using explore::Choices;

namespace {

// Each case gives a range for the step and the inclusive span its outcomes cover, so highest -
// lowest + 1 draws are expected; "NegativeFraction" at -2.5 covers -3 to 0, which is four draws.
struct OutcomeCase {
    const char* name;
    double range;
    double lowest;   // the smallest outcome
    double highest;  // the largest
};

class DrawPerOutcomeTest : public testing::TestWithParam<OutcomeCase> {};

TEST_P(DrawPerOutcomeTest, EachDrawGivesTheNextOutcome) {
    const OutcomeCase& c = GetParam();
    // 40000 is the most outcomes allowed here, which is above the 32767 of "Large"; the test below
    // shows that a range over its limit gives nothing.
    const auto draws = game::DrawPerOutcome(c.range, 40000);
    ASSERT_TRUE(draws);
    ASSERT_EQ(draws->size(), static_cast<std::size_t>(c.highest - c.lowest + 1));
    // Starting below 0 lets the first draw be 0, while each later draw must rise above the one
    // before.
    double previous = -1;
    std::vector<double> outcomes;
    for (const double draw : *draws) {
        EXPECT_GE(draw, 0.0);
        EXPECT_LT(draw, 1.0);
        EXPECT_GT(draw, previous);
        previous = draw;
        outcomes.push_back(game::RandomOutcome(draw, c.range));
    }
    // Only the set of outcomes is checked, not which draw gave which: once sorted, outcome i must
    // be lowest + i, so a gap or a repeat fails.
    std::sort(outcomes.begin(), outcomes.end());
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        EXPECT_EQ(outcomes[i], c.lowest + static_cast<double>(i)) << "outcome " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DrawPerOutcomeTest,
    testing::Values(OutcomeCase{"Die", 6, 0, 5}, OutcomeCase{"One", 1, 0, 0},
                    OutcomeCase{"Zero", 0, 0, 0}, OutcomeCase{"Half", 0.5, 0, 0},
                    OutcomeCase{"Fraction", 2.5, 0, 2}, OutcomeCase{"Negative", -2, -2, 0},
                    OutcomeCase{"NegativeFraction", -2.5, -3, 0},
                    OutcomeCase{"NegativeHalf", -0.5, -1, 0}, OutcomeCase{"Hundred", 100, 0, 99},
                    OutcomeCase{"Large", 32767, 0, 32766}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

TEST(DrawPerOutcome, TooManyOutcomesOrNoNumberGiveNone) {
    // 101 outcomes, 0 to 100, are one over the limit of 100; an endless range or NaN has no count
    // of outcomes at all.
    EXPECT_FALSE(game::DrawPerOutcome(101, 100));
    EXPECT_FALSE(game::DrawPerOutcome(-100, 100));  // 101 outcomes: -100 to 0
    EXPECT_FALSE(game::DrawPerOutcome(INFINITY, 100));
    EXPECT_FALSE(game::DrawPerOutcome(NAN, 100));
}

TEST(BranchingRandom, FollowsItsScriptThenTakesFirstOutcomesAndCounts) {
    BranchingRandom random(100);
    random.Start({5, 1});
    EXPECT_EQ(game::RandomOutcome(random.NextFor(6), 6), 5);
    EXPECT_EQ(game::RandomOutcome(random.NextFor(2), 2), 1);
    EXPECT_EQ(game::RandomOutcome(random.NextFor(-3), -3), 0);  // the smallest draw, 0
    EXPECT_EQ(random.Taken(), (Choices{5, 1, 0}));
    // A range of -3 has four outcomes, -3 to 0, which gives the 4.
    EXPECT_EQ(random.OutcomeCounts(), (Choices{6, 2, 4}));
    EXPECT_FALSE(random.Sampled());
    // Beyond the limit the draws are sampled, the same on every replay.
    random.Start({3});
    const double sampled = random.NextFor(1000);
    EXPECT_TRUE(random.Sampled());
    // A step with more outcomes than the limit is counted as the limit, so its 1000 outcomes count
    // as 100.
    EXPECT_EQ(random.OutcomeCounts(), (Choices{100}));
    random.Start({3});
    EXPECT_EQ(random.NextFor(1000), sampled);
}

}  // namespace
}  // namespace morvane::check
