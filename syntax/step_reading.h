// A step split as the engine splits it (game/steps.cpp): its letter, the
// row of the step table, and the argument's parts with their spans. A
// conditional step ":CONDITION:STEP" is split at its first ":" and every
// further ":" is dropped from the inner step, so ":a=1:L5:6" runs "L56"; the
// inner step is read from that joined text and its spans point at the
// pieces in the source.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "syntax/condition_reading.h"
#include "syntax/number_reading.h"
#include "syntax/span.h"
#include "syntax/step_table.h"

namespace morvane::syntax {

// One operation of a NameNumber or NameName step, as the engine applies it.
struct StepOperation {
    char op = 0;
    // Where the operator stands in the source; empty where it is missing and
    // the row applies the operation anyway ("$gold": op '=', no span).
    std::optional<Span> op_span;
    // The variable written: the exact text ahead of the operator (all of the
    // argument without one), blanks kept.
    SourceText variable;
    // NameNumber: the number read from the text behind the operator.
    NumberReading number;
    // NameName: the variable read, the text behind the operator.
    SourceText other;
};

struct StepReading {
    SourceText step;
    // The first byte; 0 for the empty step.
    char letter = 0;
    Span letter_span;
    // The row of the letter; nullptr for the empty step or a byte that is
    // no letter of the table (such a step does nothing).
    const StepForm* form = nullptr;
    // Everything behind the letter.
    SourceText argument;
    // Number: the number read from the whole argument.
    std::optional<NumberReading> number;
    // NameNumber, NameName: the operations in the order the engine applies
    // them ("#a+1*2" applies "+" to "a" and then "*" to "a+1").
    std::vector<StepOperation> operations;
    // ConditionStep: the condition (all of the argument ahead of its first
    // ":"), the colon, and the step run when the condition holds.
    std::shared_ptr<const ConditionReading> condition;
    std::optional<Span> colon;
    std::shared_ptr<const StepReading> inner;
};

// `offset`: where `step` stands in the source (spans count from it).
StepReading ReadStep(std::string_view step, std::size_t offset = 0);
StepReading ReadStep(const SourceText& step);

}  // namespace morvane::syntax
