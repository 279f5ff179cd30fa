/*
 * Builds a condition's reading tree. Each node holds its text, both joins and every comparison
 * whose operator occurs, all read at once, since the reading itself does not decide which of them
 * applies. The halves of each join are read again through ReadCondition, with spans kept in source
 * positions by SourceText.
 */
#include "syntax/condition_reading.h"

#include <utility>

namespace morvane::syntax {

namespace {

// "&" or "@": the halves, each read as a condition of its own.
std::optional<ConditionJoin> ReadJoin(const SourceText& text, char op) {
    ConditionJoin join;
    if (!FindSeparator(text, op, &join.op_span))
        return std::nullopt;
    join.op = op;
    // Each half is read in full, so the left half of "&" can still hold an "@" join and
    // comparisons of its own.
    join.left = std::make_shared<const ConditionReading>(ReadCondition(TextBefore(text, op)));
    join.right = std::make_shared<const ConditionReading>(ReadCondition(TextAfter(text, op)));
    return join;
}

}  // namespace

ConditionReading ReadCondition(const SourceText& condition) {
    ConditionReading reading;
    reading.text = condition;
    // Both joins are read independently; finding one never stops the other from being read.
    reading.all = ReadJoin(condition, '&');
    reading.at = ReadJoin(condition, '@');
    // There is at most one comparison per operator, four in all, in the order of
    // kComparisonOperators.
    for (const char op : kComparisonOperators) {
        Comparison comparison;
        if (!FindSeparator(condition, op, &comparison.op_span))
            continue;
        comparison.op = op;
        comparison.variable = TextBefore(condition, op);
        // In "key=1&gold>5", "=" reads its number part from "1&gold>5".
        comparison.number = ReadNumberPart(TextAfter(condition, op));
        reading.comparisons.push_back(std::move(comparison));
    }
    return reading;
}

ConditionReading ReadCondition(std::string_view condition, std::size_t offset) {
    return ReadCondition(SourceText(condition, offset));
}

}  // namespace morvane::syntax
