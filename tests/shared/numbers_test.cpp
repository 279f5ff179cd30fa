/*
 * Checks the number helpers. NumberForm writes an integer with a blank or a minus ahead of it, and
 * ReadNumber reads the leading decimal number of a text. IsWrittenNumber tells whether that number
 * is all of the text, ToInt16 rounds a double into the 16-bit range, and ReadWholeNumber takes
 * only a sign and digits between blanks.
 */
#include "shared/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using morvane::shared::NumberForm;
using morvane::shared::ReadNumber;
using morvane::shared::ReadWholeNumber;
using morvane::shared::ToInt16;

TEST(NumberForm, BlankAheadOfZeroAndPositiveMinusForNegative) {
    EXPECT_EQ(NumberForm(5), " 5");
    EXPECT_EQ(NumberForm(-3), "-3");
    EXPECT_EQ(NumberForm(0), " 0");
    EXPECT_EQ(NumberForm(10), " 10");
    EXPECT_EQ(NumberForm(-32768), "-32768");
    EXPECT_EQ(NumberForm(32767), " 32767");
}

// ReadNumber skips leading blanks and tabs, takes one sign right before the digits and at most one
// point, and stops at the first other character; with no digits it gives 0, so "- 5" and "0x10"
// read 0, while "1e3" reads 1 because no exponent is taken.
TEST(ReadNumber, Table) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2c3", 2},  {"1&b2", 1}, {"abc", 0},     {"", 0},      {"  42", 42},
        {"\t7", 7},  {"-5", -5},  {"+5", 5},      {"2.5", 2.5}, {"-2.5x", -2.5},
        {".5", 0.5}, {"5.", 5},   {"1 2", 1},     {"- 5", 0},   {"1e3", 1},
        {"0x10", 0}, {"007", 7},  {"3.5.1", 3.5}, {"-", 0},     {" 12 ", 12},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << c.text;
}

// What lint calls a number that is written as one: ReadNumber takes all of it.
TEST(IsWrittenNumber, Table) {
    const struct {
        const char* text;
        bool written;
    } cases[] = {
        {"8", true},    {" -3 ", true}, {"\t2.5", true}, {".5", true}, {"5.", true},
        {"+7", true},   {"8x", false},  {"x9", false},   {"", false},  {"five", false},
        {"1 2", false}, {"1e3", false}, {".", false},    {"-", false}, {"0x10", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(morvane::shared::IsWrittenNumber(c.text), c.written) << c.text;
}

// Four hundred nines are beyond any double and come back as infinity of the matching sign.
TEST(ReadNumber, HugeNumbersDoNotCrash) {
    EXPECT_TRUE(std::isinf(ReadNumber(std::string(400, '9'))));
    EXPECT_TRUE(std::isinf(ReadNumber("-" + std::string(400, '9'))));
}

// Halves go to the even neighbour, which is why -32768.5 still fits, as -32768.
TEST(ToInt16, RoundsHalfToEven) {
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.5, 2},       {3.5, 4},         {-2.5, -2},       {-3.5, -4},         {4.5, 4},
        {0.5, 0},       {1.5, 2},         {2.4, 2},         {2.6, 3},           {-0.4, 0},
        {32767, 32767}, {-32768, -32768}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto& c : cases) {
        const auto converted = ToInt16(c.value);
        ASSERT_TRUE(converted.has_value()) << c.value;
        EXPECT_EQ(*converted, c.expected) << c.value;
    }
}

// 32767.5 rounds to the even 32768 and -32768.6 to -32769, both outside the range; infinities and
// NaN never fit.
TEST(ToInt16, ReportsValuesThatDoNotFit) {
    for (double value : {32768.0, 32767.5, -32769.0, -32768.6, 1e300, double(INFINITY),
                         -double(INFINITY), double(NAN)}) {
        EXPECT_FALSE(ToInt16(value).has_value()) << value;
    }
}

TEST(ReadWholeNumber, OnlyBlanksSignAndDigits) {
    EXPECT_EQ(ReadWholeNumber(" 2"), 2);
    EXPECT_EQ(ReadWholeNumber("2 "), 2);
    EXPECT_EQ(ReadWholeNumber("-1"), -1);
    EXPECT_EQ(ReadWholeNumber("+3"), 3);
    // A twenty-digit number is refused just as malformed text is.
    for (const char* bad : {"", "  ", "2.5", "abc", "2c", "+-1", "1 2", "99999999999999999999"}) {
        EXPECT_FALSE(ReadWholeNumber(bad).has_value()) << bad;
    }
}

}  // namespace
