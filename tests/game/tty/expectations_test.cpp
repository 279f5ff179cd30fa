/*
 * Tests how walkthrough "expect" lines are parsed into location, variable and screen expectations,
 * and how Unmet compares a parsed expectation with a running game and a screen text. A parameter
 * table runs ParseExpectation over good and bad lines, and IsExpectationLine is checked on a
 * line's first word. A GameTest fixture starts a small quest to see the message Unmet gives for
 * each failed check and the nullopt it returns for each met one.
 */
#include "walkthrough/expectations.h"

#include <gtest/gtest.h>

#include "tests/game/quest_fixture.h"

namespace morvane::game::tty {

using walkthrough::Expectation;
using walkthrough::IsExpectationLine;
using walkthrough::ParsedExpectation;
using walkthrough::ParseExpectation;
using walkthrough::Unmet;

namespace {

using Kind = Expectation::Kind;

// One table row holds the line and whether it must parse. kind, number, name and text are compared
// only when valid is true, and they keep their defaults where that kind does not use them.
struct ParseCase {
    const char* line;
    bool valid;
    Kind kind = Kind::Location;
    std::int16_t number = 0;
    const char* name = "";
    const char* text = "";
};

// Names a row by its line in gtest's output, so a failing row can be found.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class ExpectationTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ExpectationTable, ReadsTheLine) {
    const ParseCase& expected = GetParam();
    const ParsedExpectation parsed = ParseExpectation(expected.line);
    // A wrong verdict prints the parser's error text beside the failure.
    ASSERT_EQ(parsed.expectation.has_value(), expected.valid) << parsed.error;
    if (!expected.valid) {
        // Every rejected line must come with a non-empty error message.
        EXPECT_FALSE(parsed.error.empty());
        return;
    }
    EXPECT_EQ(parsed.expectation->kind, expected.kind);
    EXPECT_EQ(parsed.expectation->number, expected.number);
    EXPECT_EQ(parsed.expectation->name, expected.name);
    EXPECT_EQ(parsed.expectation->text, expected.text);
}

// The rows show several rules. The keyword and kind match without regard to case or outer blanks.
// Numbers must be whole and fit std::int16_t, so 40000 fails. A variable name may hold blanks and
// '=', and the last '=' splits off the value. Screen text loses trailing blanks but keeps a
// leading one after the single blank that separates it from "screen".
INSTANTIATE_TEST_SUITE_P(
    Lines, ExpectationTable,
    ::testing::Values(ParseCase{"expect location 14", true, Kind::Location, 14},
                      ParseCase{"  EXPECT Location  -3 ", true, Kind::Location, -3},
                      ParseCase{"expect location 40000", false},
                      ParseCase{"expect location 2.5", false}, ParseCase{"expect location", false},
                      ParseCase{"expect var coins = 4", true, Kind::Variable, 4, "coins"},
                      ParseCase{"expect var gold coins=-2", true, Kind::Variable, -2, "gold coins"},
                      ParseCase{"expect var a=b = 1", true, Kind::Variable, 1, "a=b"},
                      ParseCase{"expect var coins", false}, ParseCase{"expect var = 1", false},
                      ParseCase{"expect var coins = many", false},
                      ParseCase{"expect screen YOU WIN!", true, Kind::Screen, 0, "", "YOU WIN!"},
                      ParseCase{"expect screen Status:  2  ", true, Kind::Screen, 0, "",
                                "Status:  2"},
                      ParseCase{"expect screen  2", true, Kind::Screen, 0, "", " 2"},
                      ParseCase{"expect screen", false}, ParseCase{"expect the win", false},
                      ParseCase{"expect", false}));

// Only the first word counts, compared without regard to case; "expected.sav" fails because its
// first word is longer than "expect".
TEST(ExpectationLine, IsAnyLineWhoseFirstWordIsExpect) {
    EXPECT_TRUE(IsExpectationLine("expect location 1"));
    EXPECT_TRUE(IsExpectationLine("  Expect nonsense"));
    EXPECT_FALSE(IsExpectationLine("expected.sav"));
    EXPECT_FALSE(IsExpectationLine("do 1"));
}

class UnmetExpectation : public test_support::GameTest {
  protected:
    // Parses the line and expects that to succeed, then returns Unmet's message or nullopt; after
    // a recorded parse failure it also returns nullopt.
    std::optional<std::string> Check(const std::string& line, const std::string& screen = "") {
        const ParsedExpectation parsed = ParseExpectation(line);
        EXPECT_TRUE(parsed.expectation) << line;
        return parsed.expectation ? Unmet(*parsed.expectation, game, screen) : std::nullopt;
    }
};

TEST_F(UnmetExpectation, SaysWhatWasSeenInstead) {
    // The quest has one location, number 1 titled "Harbour", and one variable coins set to 3.
    StartQuest(
        test_support::MainParts().Vars({{"coins", "3"}}).Sections(test_support::Loc(1, "Harbour")));
    EXPECT_EQ(Check("expect location 1"), std::nullopt);
    EXPECT_EQ(Check("expect location 2"), "saw location 1 (\"Harbour\")");
    EXPECT_EQ(Check("expect var coins = 3"), std::nullopt);
    EXPECT_EQ(Check("expect var coins = 4"), "saw coins = 3");
    // Variable names are matched with their case, so "Coins" is unknown to a game that has
    // "coins".
    EXPECT_EQ(Check("expect var Coins = 0"), "the game has no variable \"Coins\"");
    EXPECT_EQ(Check("expect screen Harbour", "Location: Harbour\n"), std::nullopt);
    // A failed screen check quotes the whole screen, with each line indented by four spaces,
    // including the trailing prompt.
    EXPECT_EQ(Check("expect screen Tavern", "Location: Harbour\n> "),
              "the screen showed:\n    Location: Harbour\n    > ");
}

}  // namespace
}  // namespace morvane::game::tty
