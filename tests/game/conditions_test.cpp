/*
 * Tests CheckCondition against a table of worked examples, then once through the game. In the
 * table, each row's variables are read by a lambda over its own map, and any other name reads 0;
 * through the game, names come from the quest's variable table. The rows pin down the rules: names
 * match exactly, including case and blanks; ">" means at least and "<" at most; an unreadable or
 * missing number counts as 0; "&" and "@" join the parts, with the "@" result replacing the "&"
 * result.
 */
#include "game/conditions.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

using game::CheckCondition;

struct ConditionCase {
    const char* condition;
    std::map<std::string, std::int16_t> vars;
    bool expected;
};

// Lets gtest name a failing row by its condition text instead of dumping the struct's bytes.
void PrintTo(const ConditionCase& c, std::ostream* out) {
    *out << "\"" << c.condition << "\"";
}

// Every row of the condition language's worked examples.
const std::vector<ConditionCase>& WorkedExamples() {
    // Static, so the table is built only once and ValuesIn reads it when the suite is
    // instantiated.
    static const std::vector<ConditionCase> cases = {
        {"", {}, true},
        {"key", {{"key", 0}}, true},
        {"key=1", {{"key", 1}}, true},
        {"key=1", {{"key", 0}}, false},
        {"key^1", {{"key", 1}}, true},
        {"key^1", {{"key", 0}}, false},
        {"gold>5", {{"gold", 5}}, true},
        {"gold>5", {{"gold", 4}}, false},
        {"gold>5", {{"gold", 6}}, true},
        {"gold<5", {{"gold", 5}}, true},
        {"gold<5", {{"gold", 6}}, false},
        {"gold>2.5", {{"gold", 2}}, false},
        {"gold>2.5", {{"gold", 3}}, true},
        {"x>-1", {{"x", -1}}, true},
        {"x>-1", {{"x", -2}}, false},
        {"x<0", {{"x", 0}}, true},
        {"Gold=0", {{"gold", 7}}, true},
        {"key=", {{"key", 0}}, true},
        {"key=abc", {{"key", 0}}, true},
        {"key= 1", {{"key", 1}}, true},
        {"key =1", {{"key", 1}}, false},
        {"a=1=2", {{"a", 12}}, true},
        {"a=1&b=2", {{"a", 1}, {"b", 2}}, true},
        {"a=1&b=2", {{"a", 1}, {"b", 3}}, false},
        {"a=1 & b=2", {{"a", 1}, {"b", 2}}, false},
        {"a=1&b=2&c=3", {{"a", 1}, {"b", 2}, {"c", 0}}, true},
        {"a=1@b=2", {{"a", 1}, {"b", 0}}, false},
        {"a=1&b=2@c=3", {{"a", 1}, {"b", 2}, {"c", 3}}, true},
        {"a=1&b=2@c=3", {{"a", 1}, {"b", 2}, {"c", 0}}, false},
        {"a=1&b=2@c=3&d=4", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 0}}, false},
        // The "&" halves ("a=1", "b@b=2") give false, the "@" halves
        // ("a=1&b", "b=2") true: the "@" result replaces the "&" result.
        {"a=1&b@b=2", {{"a", 1}, {"b", 2}}, true},
        {"key=1&gold<5", {{"key", 1}, {"gold", 3}}, true},
        {"key=1&gold<5", {{"key", 1}, {"gold", 7}}, false},
        {"key=1&gold>5", {{"key", 1}, {"gold", 9}}, false},
        {"gold>5&key=1", {{"gold", 9}, {"key", 1}}, false},
        {"gold>5&key=0", {{"gold", 9}, {"key", 0}}, true},
        {"a=1&b^2", {{"a", 1}, {"b", 2}}, false},
        {"key=1&", {{"key", 1}}, true},
        {"&key=1", {{"key", 1}}, false},
        {"key=1&key=2", {{"key", 1}}, false},
    };
    return cases;
}

class WorkedExampleTable : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(WorkedExampleTable, GivesTheDocumentedResult) {
    const ConditionCase& c = GetParam();
    // Names missing from the row read 0, as "Gold=0" with only "gold" set relies on.
    const auto lookup = [&c](const std::string& name) -> std::int16_t {
        const auto found = c.vars.find(name);
        return found == c.vars.end() ? 0 : found->second;
    };
    EXPECT_EQ(CheckCondition(c.condition, lookup), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, WorkedExampleTable, ::testing::ValuesIn(WorkedExamples()));

// Through the game, the names come from the main file's variable table:
// exact names, and of two variables with one name the later one.
TEST_F(GameTest, ConditionsReadTheGamesVariables) {
    StartQuest(
        MainParts().Vars({{"key", "1"}, {"Key", "2"}, {"key", "3"}}).Sections(Loc(1, "Start")));
    EXPECT_TRUE(game.CheckCondition("key=3"));
    EXPECT_FALSE(game.CheckCondition("key=1"));
    EXPECT_TRUE(game.CheckCondition("Key^2"));
    EXPECT_TRUE(game.CheckCondition("key =0"));  // "key " is a third name, reading 0
    // key is 3, which is at least 3, and Key is 2, which is at most 2, so both halves hold.
    EXPECT_TRUE(game.CheckCondition("key>3&Key<2"));
}

}  // namespace
}  // namespace morvane::test_support
