/*
 * Evaluates the condition language: a condition text is read into a syntax::ConditionReading, kept
 * in a per-thread memo keyed by its text, and the reading is then checked against a variable
 * lookup. The "&" and "@" joins set the result from both halves, and every comparison that fails
 * then forces it false. The Game methods wrap this with VarValue as the lookup.
 */
#include "game/conditions.h"

#include "game/game.h"
#include "game/reading_memo.h"

namespace morvane::game {

namespace {

enum class Failing { WhenDifferent, WhenNumberGreater, WhenNumberLess };

// Any character other than '>' and '<' tests for equality, so "=" and "^" behave the same.
Failing RuleOf(char op) {
    switch (op) {
        case '>':
            return Failing::WhenNumberGreater;
        case '<':
            return Failing::WhenNumberLess;
        default:  // "=" and "^"
            return Failing::WhenDifferent;
    }
}

// One comparison: the variable named by all of the text ahead of the
// operator against the number read from the text behind it.
bool Fails(const syntax::Comparison& comparison, const VarLookup& var_value) {
    // With gold at 3, "gold>5" compares number 5 > value 3 and fails; gold at 5 passes, since
    // equal never fails.
    const double number = comparison.number.value;
    const double value = var_value(comparison.variable.Text());
    switch (RuleOf(comparison.op)) {
        case Failing::WhenDifferent:
            return number != value;
        case Failing::WhenNumberGreater:
            return number > value;
        case Failing::WhenNumberLess:
            return number < value;
    }
    return false;
}

// Both halves are always evaluated, the left one first.
bool BothHalves(const syntax::ConditionJoin& join, const VarLookup& var_value) {
    // Both halves are computed before they are combined, so && cannot skip the right half.
    const bool left = CheckCondition(*join.left, var_value);
    const bool right = CheckCondition(*join.right, var_value);
    return left && right;
}

std::string_view ConditionTextOf(const syntax::ConditionReading& reading) {
    return reading.text.Text();
}

using ConditionMemo =
    ReadingMemo<syntax::ConditionReading, &syntax::ReadCondition, &ConditionTextOf>;

}  // namespace

bool CheckCondition(const syntax::ConditionReading& condition, const VarLookup& var_value) {
    // A condition with no join and no comparisons stays true.
    bool result = true;
    if (condition.all)
        result = BothHalves(*condition.all, var_value);
    // Runs after the "&" join and overwrites its result, so a false "&" is forgotten when "@"
    // holds.
    if (condition.at)
        result = BothHalves(*condition.at, var_value);
    for (const syntax::Comparison& comparison : condition.comparisons) {
        if (Fails(comparison, var_value))
            result = false;
    }
    return result;
}

bool CheckCondition(std::string_view condition, const VarLookup& var_value) {
    // Tools ask the same conditions over and over (with other values).
    thread_local ConditionMemo readings;
    return CheckCondition(*readings.Get(condition), var_value);
}

bool Game::CheckCondition(const std::string& condition) const {
    const auto command = quest_.BeginCommand();
    return game::CheckCondition(condition,
                                [this](const std::string& name) { return VarValue(name); });
}

bool Game::Holds(const syntax::ConditionReading& condition) const {
    const auto command = quest_.BeginCommand();
    return game::CheckCondition(condition,
                                [this](const std::string& name) { return VarValue(name); });
}

}  // namespace morvane::game
