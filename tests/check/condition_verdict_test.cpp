// The condition verdicts against the engine's own evaluation: never-holds
// exactly when no value of the variables makes the condition true.
#include "lint/condition_verdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "game/conditions.h"
#include "lint/lint.h"

namespace morvane::check {

using lint::CheckCondition;
using lint::ConditionVerdict;
using lint::FindMisreading;
using lint::JudgeCondition;
using lint::LintContext;
using lint::PartsAsTheyLook;
using lint::ValueClasses;
using quest::Finding;
using quest::Quest;

namespace {

bool DeclaredAB(const std::string& name) {
    return name == "a" || name == "b";
}

// The plain reference: every value of a and b from -bound to bound.
struct BruteForce {
    bool can_hold = false;
    bool can_fail = false;
};

BruteForce Evaluate(const std::string& condition, int bound) {
    BruteForce result;
    for (int a = -bound; a <= bound; ++a) {
        for (int b = -bound; b <= bound; ++b) {
            const bool holds =
                game::CheckCondition(condition, [a, b](const std::string& name) -> std::int16_t {
                    return name == "a" ? a : name == "b" ? b : 0;
                });
            (holds ? result.can_hold : result.can_fail) = true;
        }
    }
    return result;
}

// Every number the condition can compare with lies within the bound: the
// digits, run together as the splitters may do, form at most this number.
int BoundFor(const std::string& condition) {
    const auto digits = std::count_if(condition.begin(), condition.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
    return static_cast<int>(std::pow(10, digits)) + 1;
}

std::string RandomCondition(std::mt19937& random) {
    const int max_digits = random() % 20 == 0 ? 2 : 1;
    static const std::vector<std::string> kTokens = {"a", "b", "a", "b", "c", "0", "1",
                                                     "2", "5", "=", ">", "<", "^", "&",
                                                     "@", " ", "-", ".", "=", "&"};
    std::uniform_int_distribution<int> length(0, 9);
    std::uniform_int_distribution<std::size_t> pick(0, kTokens.size() - 1);
    std::string condition;
    int digits = 0;
    for (int n = length(random); n > 0; --n) {
        const std::string token = kTokens[pick(random)];
        // Few digits keep the brute force small; now and then two, which
        // the splitters may run together into one number.
        if (std::isdigit(static_cast<unsigned char>(token[0])) && ++digits > max_digits)
            continue;
        condition += token;
    }
    return condition;
}

TEST(ConditionVerdict, MatchesBruteForceOnRandomConditions) {
    std::mt19937 random(20261213);
    for (int i = 0; i < 2000; ++i) {
        const std::string condition = RandomCondition(random);
        const ConditionVerdict verdict = JudgeCondition(condition, DeclaredAB);
        const BruteForce reference = Evaluate(condition, BoundFor(condition));
        ASSERT_TRUE(verdict.judged) << condition;
        ASSERT_EQ(verdict.can_hold, reference.can_hold) << "\"" << condition << "\"";
        ASSERT_EQ(verdict.can_fail, reference.can_fail) << "\"" << condition << "\"";
    }
}

// The same through lint's report: never-holds exactly when nothing holds.
TEST(ConditionVerdict, NeverHoldsIsReportedExactlyWhenNothingHolds) {
    Quest quest;
    quest.variables = {{"a", 1, 1}, {"b", 2, 2}};
    std::mt19937 random(7);
    for (int i = 0; i < 1000; ++i) {
        const std::string condition = RandomCondition(random);
        LintContext context(quest);
        CheckCondition(context, {"rooms.txt", 3, "Ysl 1"}, condition);
        const bool reported =
            std::any_of(context.findings().begin(), context.findings().end(),
                        [](const Finding& finding) { return finding.code == "never-holds"; });
        ASSERT_EQ(reported, !Evaluate(condition, BoundFor(condition)).can_hold)
            << "\"" << condition << "\"";
    }
}

// A part is ignored exactly when the evaluation never makes its comparison.
TEST(IgnoredPart, IsThePartNeverCompared) {
    Quest quest;
    quest.variables = {{"a", 1, 1}, {"b", 2, 2}, {"c", 3, 3}};
    const struct {
        const char* condition;
        const char* ignored;  // "" for none
    } kCases[] = {
        {"a=1&b=2&c=3", "\"c=3\""},
        {"a=1&b=2&a=3", "\"a=3\""},
        {"a=1&b=2@c=3", ""},
        {"a=1=2&b=2", ""},
        {"a>1&b>2", ""},
        {"a=1@b=2@c=3", "\"c=3\""},
    };
    for (const auto& test : kCases) {
        LintContext context(quest);
        CheckCondition(context, {"rooms.txt", 3, "Ysl 1"}, test.condition);
        std::string ignored;
        for (const Finding& finding : context.findings()) {
            if (finding.code == "ignored-part")
                ignored += finding.message.substr(9, finding.message.find(" of the") - 9);
        }
        EXPECT_EQ(ignored, test.ignored) << test.condition;
    }
}

struct Named {
    const char* condition;
    bool can_hold;
    bool can_fail;
};

class WorkedExample : public testing::TestWithParam<Named> {};

TEST_P(WorkedExample, HasItsVerdict) {
    const Named& example = GetParam();
    const ConditionVerdict verdict = JudgeCondition(example.condition, [](const std::string& n) {
        return n == "key" || n == "gold" || n == "a" || n == "b" || n == "c" || n == "d";
    });
    EXPECT_EQ(verdict.can_hold, example.can_hold) << example.condition;
    EXPECT_EQ(verdict.can_fail, example.can_fail) << example.condition;
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, WorkedExample,
    testing::Values(Named{"", true, false}, Named{"key", true, false},
                    Named{"key=1&gold>5", false, true}, Named{"gold>5&key=1", false, true},
                    Named{"gold>5&key=0", true, true}, Named{"key=1&gold<5", true, true},
                    Named{"a=1 & b=2", false, true}, Named{"key=1&key=2", false, true},
                    Named{"gold>2.5", true, true}, Named{"gold>-32768", true, false},
                    Named{"gold<40000", true, false}, Named{"a=1&b=2@c=3&d=4", true, true}));

// The misreading search against the plain reference: every value of a and b
// within the bound, the whole condition against its parts as they look.
TEST(ConditionVerdict, MisreadingMatchesBruteForceOnRandomConditions) {
    std::mt19937 random(20);
    for (int round = 0; round < 3000; ++round) {
        const std::string condition = RandomCondition(random);
        const int bound = BoundFor(condition);
        const std::vector<std::string> parts = PartsAsTheyLook(condition);
        bool differs = false;
        for (int a = -bound; a <= bound && !differs; ++a) {
            for (int b = -bound; b <= bound && !differs; ++b) {
                const game::VarLookup lookup = [a, b](const std::string& name) -> std::int16_t {
                    return name == "a" ? a : name == "b" ? b : 0;
                };
                const bool looks = std::all_of(
                    parts.begin(), parts.end(),
                    [&](const std::string& part) { return game::CheckCondition(part, lookup); });
                differs = looks != game::CheckCondition(condition, lookup);
            }
        }
        EXPECT_EQ(FindMisreading(condition, DeclaredAB).has_value(), differs)
            << "\"" << condition << "\"";
    }
}

TEST(ConditionVerdict, PartsAsTheyLookDropTheBlanksAroundNames) {
    EXPECT_EQ(PartsAsTheyLook("a=1 & b =2@ c>3"), (std::vector<std::string>{"a=1 ", "b=2", "c>3"}));
    EXPECT_EQ(PartsAsTheyLook(""), (std::vector<std::string>{""}));
    // Every blank before the operator goes, however many.
    EXPECT_EQ(PartsAsTheyLook("a=1&b  \t =2@c\t>3"),
              (std::vector<std::string>{"a=1", "b=2", "c>3"}));
    const auto misreading = FindMisreading("a=1&b  =0", DeclaredAB);
    ASSERT_TRUE(misreading);
    EXPECT_FALSE(misreading->looks_true);
}

// A join whose later part uses another operator works as it looks when the
// whole-text test on the long name always passes: no misreading.
TEST(ConditionVerdict, MixedOperatorsThatWorkAreNoMisreading) {
    for (const char* condition : {"a>3&b=0", "a>1&a<4", "a=1&b<5", "a=1@b=2"})
        EXPECT_FALSE(FindMisreading(condition, DeclaredAB)) << condition;
    const auto misreading = FindMisreading("a=1 & b=0", DeclaredAB);
    ASSERT_TRUE(misreading);
    EXPECT_FALSE(misreading->looks_true);
}

TEST(ConditionVerdict, ValueClassesCoverEveryGap) {
    EXPECT_EQ(ValueClasses({5}), (std::vector<int>{-32768, 4, 5, 6, 32767}));
    EXPECT_EQ(ValueClasses({2.5}), (std::vector<int>{-32768, 1, 2, 3, 4, 32767}));
    EXPECT_EQ(ValueClasses({1e300}), (std::vector<int>{-32768, 32767}));
}

}  // namespace
}  // namespace morvane::check
