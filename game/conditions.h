// The condition language: whether an action is offered, a text is shown or
// a conditional step runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "syntax/condition_reading.h"

namespace morvane::game {

// The value of a variable by its exact name; 0 for a name no variable has.
using VarLookup = std::function<std::int16_t(const std::string& name)>;

// Evaluates `condition` against the variables `var_value` gives. The tests
// below run in this order, each whenever its operator occurs anywhere in the
// text, and none is skipped because an earlier one applied:
//   "&"  the result becomes both halves (split at the first "&") true;
//   "@"  the same at "@", replacing the result of "&" ("@" is "and" too);
//   "="  false when the number behind differs from the name's value;
//   ">"  false when the number is greater than the value (equal passes);
//   "<"  false when the number is less than the value (equal passes);
//   "^"  false when the number differs from the value.
// The name is the whole text ahead of the operator, so in "key=1&gold>5"
// the ">" test looks up the name "key=1&gold". A text without any of the
// six operators, the empty text among them, is true.
// The condition is split by the quest language's reading
// (syntax::ReadCondition), kept for texts asked again.
bool CheckCondition(std::string_view condition, const VarLookup& var_value);
// The same on a condition already read.
bool CheckCondition(const syntax::ConditionReading& condition, const VarLookup& var_value);

}  // namespace morvane::game
