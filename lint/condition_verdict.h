// Whether a condition can hold and whether it can fail, decided by the
// engine's own evaluation: the condition is evaluated for every class of
// values that the numbers compared with each variable delimit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane::lint {

// One comparison the evaluation makes: the variable name ahead of the
// operator and the number read behind it, in one of the texts the
// evaluation looks at (the whole condition and the halves of its joins).
struct Comparison {
    std::string name;
    char op = '=';
    double number = 0;
};

struct ConditionVerdict {
    bool can_hold = true;
    bool can_fail = true;
    // False when the condition has too many combinations of values to try
    // (see kMaxCombinations); can_hold and can_fail are then both true.
    bool judged = true;
    // Every name the evaluation looks up, in the order it first does.
    std::vector<std::string> names;
    std::vector<Comparison> comparisons;
};

// A condition needing more evaluations than this is not judged: only a
// condition written to defeat the checker gets near it.
inline constexpr long long kMaxCombinations = 200000;

// `is_declared` tells which names the quest declares: those take every
// 16-bit value; any other name reads as 0, as in the game.
ConditionVerdict JudgeCondition(std::string_view condition,
                                const std::function<bool(const std::string&)>& is_declared);

// Where the game reads a condition otherwise than it looks. As it looks, a
// condition is the conjunction of its parts (the texts between "&" and
// "@"), each with the blanks around its name dropped; both readings are the
// engine's own evaluation, of the whole text and of each part.
struct Misreading {
    // Values of the declared variables at which the two readings differ
    // (every other name reads as 0).
    std::vector<std::pair<std::string, int>> values;
    bool looks_true = false;  // the parts' verdict there; the game's is the other
};

// The parts of a condition as an author reads them ("a=1 & b=2" gives "a=1"
// and "b=2").
std::vector<std::string> PartsAsTheyLook(std::string_view condition);

// The first values, in the order of the value classes, at which the two
// readings differ; empty when they agree everywhere or the condition has
// more than kMaxCombinations combinations.
std::optional<Misreading> FindMisreading(
    std::string_view condition, const std::function<bool(const std::string&)>& is_declared);

// The values worth trying for a variable compared with `numbers`: each
// whole number among them, one whole number inside each gap between them,
// and the ends of the 16-bit range. Sorted, without repeats.
std::vector<int> ValueClasses(const std::vector<double>& numbers);

}  // namespace morvane::lint
