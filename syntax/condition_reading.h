// A condition split as the engine splits it (game::CheckCondition):
//   "&"  both halves (split at the first "&", further ones dropped from the
//        right half) must hold;
//   "@"  the same at "@", replacing the result of "&";
//   "=", ">", "<", "^"  each operator that occurs anywhere in the whole text
//        compares the variable named by all of the text ahead of its first
//        occurrence with the number read from the text behind it (further
//        occurrences dropped). In "key=1&gold>5" the ">" names "key=1&gold".
// A text without any operator is true. Each split drops at least one
// separator and halves carry no "&" (or no "@") further down, so the tree is
// at most three levels deep.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "syntax/number_reading.h"
#include "syntax/span.h"

namespace morvane::syntax {

// The joining operators, in the order the engine tests them.
inline constexpr std::string_view kJoinOperators = "&@";
// The comparing operators, in the order the engine tests them.
inline constexpr std::string_view kComparisonOperators = "=><^";

struct ConditionReading;

// "&" or "@" and the two halves it joins.
struct ConditionJoin {
    char op = 0;
    Span op_span;  // the first occurrence, in the source
    std::shared_ptr<const ConditionReading> left;
    std::shared_ptr<const ConditionReading> right;
};

// One comparison the engine makes.
struct Comparison {
    char op = 0;
    Span op_span;          // the first occurrence, in the source
    SourceText variable;   // the exact name looked up: blanks kept, may hold operators
    NumberReading number;  // read from all of the text behind the operator
};

struct ConditionReading {
    SourceText text;
    std::optional<ConditionJoin> all;  // "&"
    std::optional<ConditionJoin> at;   // "@"
    // In the engine's order "=", ">", "<", "^", each whose operator occurs.
    std::vector<Comparison> comparisons;
};

// `offset`: where `condition` stands in the source (spans count from it).
ConditionReading ReadCondition(std::string_view condition, std::size_t offset = 0);
ConditionReading ReadCondition(const SourceText& condition);

}  // namespace morvane::syntax
