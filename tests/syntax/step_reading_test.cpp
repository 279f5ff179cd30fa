// The reading of steps and conditions by named cases: the kinds of step
// that the tools had read otherwise than the engine.
#include "syntax/step_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/condition_reading.h"
#include "tests/syntax/source_bytes.h"

namespace morvane::syntax {
namespace {

using test_support::BytesAt;

// What a tool finds at the spans of a step's parts.
struct StepCase {
    // What the spans of a step's parts must cover, per named step text.
    const char* name;
    std::string step;
    char letter;  // of the step run: the inner one of a conditional
    // The number's run, as the bytes at its spans and their spans.
    std::string number_bytes;
    // Spans in source order; a number whose dropped colons split it has one span per piece.
    std::vector<Span> number_spans;
    double value;
};

// The step that runs: the inner one when the step is conditional.
const StepReading& RunStep(const StepReading& reading) {
    return reading.inner ? *reading.inner : reading;
}

// Takes the step's own number, else the first operation's number for steps that assign; null when
// the step has neither, which the test rejects.
const NumberReading* NumberOf(const StepReading& reading) {
    if (reading.number)
        return &*reading.number;
    if (!reading.operations.empty())
        return &reading.operations.front().number;
    return nullptr;
}

class StepNumbers : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepNumbers, TheNumberStandsWhereTheEngineReadsIt) {
    const StepCase& c = GetParam();
    // No offset is passed, so the spans index c.step itself and BytesAt can check them directly.
    const StepReading reading = ReadStep(c.step);
    const StepReading& run = RunStep(reading);
    EXPECT_EQ(run.letter, c.letter);
    const NumberReading* number = NumberOf(run);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->RunSpans(), c.number_spans);
    EXPECT_EQ(BytesAt(c.step, number->RunSpans()), c.number_bytes);
    EXPECT_EQ(number->value, c.value);
}

// A sign is kept in the bytes but "+4" reads as 4, blanks ahead of the number stay outside its
// span, the number stops at the first byte that is not part of it, a repeated operator or colon is
// dropped and its pieces joined, and a step without digits reads 0 with no spans.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepNumbers,
    ::testing::Values(
        // The tail of a conditional step is joined: "L56", one number in two pieces.
        StepCase{"conditional_tail_joined", ":a=1:L5:6", 'L', "56", {{6, 7}, {8, 9}}, 56},
        StepCase{"many_colons", ":a=1:L1:2:3", 'L', "123", {{6, 7}, {8, 9}, {10, 11}}, 123},
        StepCase{"colon_ahead_of_the_number", ":a=1:L:7", 'L', "7", {{7, 8}}, 7},
        StepCase{"plain_move", "L5", 'L', "5", {{1, 2}}, 5},
        StepCase{"blank_ahead_of_the_number_skipped", "L  5", 'L', "5", {{3, 4}}, 5},
        StepCase{"minus_sign_kept", "L-3", 'L', "-3", {{1, 3}}, -3},
        StepCase{"plus_sign_kept", "L+4", 'L', "+4", {{1, 3}}, 4},
        StepCase{"sign_behind_blanks", "L -2", 'L', "-2", {{2, 4}}, -2},
        StepCase{"fraction", "*2.5", '*', "2.5", {{1, 4}}, 2.5},
        StepCase{"digits_end_the_number", "R3x4", 'R', "3", {{1, 2}}, 3},
        StepCase{"overflow_read_whole", "L40000", 'L', "40000", {{1, 6}}, 40000},
        StepCase{"blank_behind_the_operator_skipped", "$a= 7", '$', "7", {{4, 5}}, 7},
        StepCase{"operator_twice_joins_the_number", "$a=1=2", '$', "12", {{3, 4}, {5, 6}}, 12},
        StepCase{"conditional_set", ":b>0:$a=5", '$', "5", {{8, 9}}, 5},
        StepCase{"no_number_reads_zero", "Lx", 'L', "", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The variable keeps its trailing blank: "a " at 1..3, with the operator at 3.
TEST(StepReading, TheVariableIsAllOfTheTextAheadOfTheOperator) {
    const StepReading blank = ReadStep("$a =1");
    ASSERT_EQ(blank.operations.size(), 1u);
    EXPECT_EQ(blank.operations[0].variable.Text(), "a ");
    EXPECT_EQ(blank.operations[0].variable.Pieces(), (std::vector<Span>{{1, 3}}));
    EXPECT_EQ(blank.operations[0].op_span, (Span{3, 4}));

    // "+" applies to "a" with the number read from "1*2", then "*" to the
    // variable "a+1".
    const StepReading both = ReadStep("#a+1*2");
    ASSERT_EQ(both.operations.size(), 2u);
    EXPECT_EQ(both.operations[0].op, '+');
    EXPECT_EQ(both.operations[0].variable.Text(), "a");
    EXPECT_EQ(both.operations[0].number.value, 1);
    EXPECT_EQ(both.operations[1].op, '*');
    EXPECT_EQ(both.operations[1].variable.Text(), "a+1");
    EXPECT_EQ(both.operations[1].number.value, 2);
}

TEST(StepReading, OperatorsThatApplyWithoutBeingWritten) {
    // A set step with no operator applies "=" with no span for it and reads the value 0.
    const StepReading set = ReadStep("$gold");
    ASSERT_EQ(set.operations.size(), 1u);
    EXPECT_EQ(set.operations[0].op, '=');
    EXPECT_FALSE(set.operations[0].op_span);
    EXPECT_EQ(set.operations[0].variable.Text(), "gold");
    EXPECT_EQ(set.operations[0].number.value, 0);

    const StepReading draw = ReadStep("ra");
    ASSERT_EQ(draw.operations.size(), 1u);
    EXPECT_EQ(draw.operations[0].op, '*');

    // "#" and "V" change nothing without an operator.
    EXPECT_TRUE(ReadStep("#a").operations.empty());
    EXPECT_TRUE(ReadStep("Vab").operations.empty());
}

// The text is split at the first "=" for the variable; the rest drops the second "=" and joins "b"
// and "c", at 3..4 and 5..6.
TEST(StepReading, TheOtherVariableOfVIsJoinedToo) {
    const StepReading copy = ReadStep("Va=b=c");
    ASSERT_EQ(copy.operations.size(), 1u);
    EXPECT_EQ(copy.operations[0].variable.Text(), "a");
    EXPECT_EQ(copy.operations[0].other.Text(), "bc");
    EXPECT_EQ(copy.operations[0].other.Pieces(), (std::vector<Span>{{3, 4}, {5, 6}}));
}

TEST(StepReading, AMessageKeepsItsColonsOutsideAConditional) {
    const StepReading message = ReadStep("Mhello:world");
    EXPECT_EQ(message.argument.Text(), "hello:world");
    EXPECT_FALSE(message.condition);

    // Behind a condition every further colon is dropped from the message.
    const StepReading inner = ReadStep(":a=1:Mx:y:z");
    ASSERT_TRUE(inner.inner);
    EXPECT_EQ(inner.inner->argument.Text(), "xyz");
    EXPECT_EQ(BytesAt(":a=1:Mx:y:z", inner.inner->argument.Pieces()), "xyz");
    EXPECT_EQ(inner.inner->letter_span, (Span{5, 6}));
}

TEST(StepReading, TheConditionEndsAtTheFirstColon) {
    // With offset 20 the step's own letter is the leading ":" at 20..21 and the closing colon at
    // index 5 lands at 25; the comparison keeps the blank in "a ".
    const StepReading step = ReadStep(":a =1:L5", 20);
    ASSERT_TRUE(step.condition);
    EXPECT_EQ(step.condition->text.Text(), "a =1");
    ASSERT_EQ(step.condition->comparisons.size(), 1u);
    EXPECT_EQ(step.condition->comparisons[0].variable.Text(), "a ");
    EXPECT_EQ(step.colon, (Span{25, 26}));
    EXPECT_EQ(step.letter_span, (Span{20, 21}));

    // Without a second colon nothing runs; with an empty condition the
    // inner step always runs.
    const StepReading bare = ReadStep(":a=1");
    EXPECT_FALSE(bare.colon);
    ASSERT_TRUE(bare.inner);
    EXPECT_EQ(bare.inner->letter, 0);
    EXPECT_EQ(bare.inner->form, nullptr);
    const StepReading always = ReadStep("::L5");
    EXPECT_TRUE(always.condition->text.empty());
    EXPECT_EQ(always.inner->number->whole, 5);
}

// Lower-case "l" and a leading blank find no form, and "L40000" leaves whole empty even though its
// value reads 40000.
TEST(StepReading, LettersOutsideTheTableDoNothing) {
    EXPECT_EQ(ReadStep("l5").form, nullptr);
    EXPECT_EQ(ReadStep(" L5").form, nullptr);
    EXPECT_EQ(ReadStep("").letter, 0);
    EXPECT_EQ(ReadStep("").form, nullptr);
    EXPECT_EQ(ReadStep("L40000").number->whole, std::nullopt);
}

TEST(ConditionReading, TheEngineSplitsAtTheFirstOperatorOfEachKind) {
    // The "&" at 5 splits the text into the two halves.
    const ConditionReading reading = ReadCondition("key=1&gold>5");
    ASSERT_TRUE(reading.all);
    EXPECT_EQ(reading.all->left->text.Text(), "key=1");
    EXPECT_EQ(reading.all->right->text.Text(), "gold>5");
    EXPECT_EQ(reading.all->op_span, (Span{5, 6}));
    EXPECT_FALSE(reading.at);
    // The whole text is compared too: ">" names "key=1&gold".
    ASSERT_EQ(reading.comparisons.size(), 2u);
    EXPECT_EQ(reading.comparisons[0].op, '=');
    EXPECT_EQ(reading.comparisons[0].variable.Text(), "key");
    EXPECT_EQ(reading.comparisons[0].number.value, 1);
    EXPECT_EQ(reading.comparisons[1].op, '>');
    EXPECT_EQ(reading.comparisons[1].variable.Text(), "key=1&gold");
    EXPECT_EQ(reading.comparisons[1].op_span, (Span{10, 11}));
}

// The split is at the first "&"; the right half "b=1&2" drops its further "&", so its number 12
// comes from pieces at 4..5 and 6..7.
TEST(ConditionReading, TheRightHalfDropsFurtherJoins) {
    const std::string text = "a&b=1&2";
    const ConditionReading reading = ReadCondition(text);
    ASSERT_TRUE(reading.all);
    const ConditionReading& right = *reading.all->right;
    EXPECT_EQ(right.text.Text(), "b=12");
    ASSERT_EQ(right.comparisons.size(), 1u);
    EXPECT_EQ(right.comparisons[0].number.value, 12);
    EXPECT_EQ(BytesAt(text, right.comparisons[0].number.RunSpans()), "12");
    EXPECT_EQ(right.comparisons[0].number.RunSpans(), (std::vector<Span>{{4, 5}, {6, 7}}));

    // "@" splits the same way, and the right half "b^2" compares with "^" on the variable at 4..5.
    const ConditionReading at = ReadCondition("a=1@b^2");
    ASSERT_TRUE(at.at);
    EXPECT_EQ(at.at->right->comparisons[0].op, '^');
    EXPECT_EQ(at.at->right->comparisons[0].variable.Pieces(), (std::vector<Span>{{4, 5}}));
    EXPECT_TRUE(ReadCondition("").comparisons.empty());
}

}  // namespace
}  // namespace morvane::syntax
