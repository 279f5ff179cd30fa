/*
 * Splits a step as its table row says. The first byte picks the row, and the rest becomes the
 * argument. The argument is then read as one number, as name-operator-value operations, or as a
 * condition plus an inner step read recursively. Every part stays a SourceText, so spans still
 * point into the source after separators are dropped.
 */
#include "syntax/step_reading.h"

#include <utility>

namespace morvane::syntax {

namespace {

// NAME op REST for each operator of the row that applies.
void ReadOperations(StepReading& reading) {
    const StepForm& form = *reading.form;
    // Each operator splits the whole argument, not what an earlier split left. For "#a+1*2", "+"
    // gives name "a" and number 1 (the run stops at "*"), and "*" gives name "a+1" and number 2.
    for (const char op : form.operators) {
        StepOperation operation;
        Span where;
        const bool found = FindSeparator(reading.argument, op, &where);
        // When the operator is missing and the row applies anyway, the name is the whole argument
        // and the rest is empty. For NameNumber that empty rest reads as 0.
        if (!found && !form.without_operator)
            continue;
        operation.op = op;
        if (found)
            operation.op_span = where;
        operation.variable = TextBefore(reading.argument, op);
        SourceText rest = TextAfter(reading.argument, op);
        if (form.argument == StepArgument::NameNumber)
            operation.number = ReadNumberPart(std::move(rest));
        else
            operation.other = std::move(rest);
        reading.operations.push_back(std::move(operation));
    }
}

// ":CONDITION:STEP": the condition ahead of the first ":", the inner step
// behind it with every further ":" dropped.
void ReadConditional(StepReading& reading) {
    Span colon;
    if (FindSeparator(reading.argument, ':', &colon))
        reading.colon = colon;
    // Without a ":" the whole argument is the condition and the inner step is empty, so it does
    // nothing.
    reading.condition =
        std::make_shared<const ConditionReading>(ReadCondition(TextBefore(reading.argument, ':')));
    // The inner step goes through ReadStep again, so it may itself be conditional.
    reading.inner = std::make_shared<const StepReading>(ReadStep(TextAfter(reading.argument, ':')));
}

}  // namespace

StepReading ReadStep(const SourceText& step) {
    StepReading reading;
    reading.step = step;
    // The empty step keeps letter 0, no form and an empty argument.
    if (step.empty())
        return reading;
    reading.letter = step.Text().front();
    const std::size_t letter_at = step.SourceOffset(0);
    reading.letter_span = {letter_at, letter_at + 1};
    reading.argument = step.Slice(1, step.size());
    reading.form = FindStepForm(reading.letter);
    // An unknown letter keeps its argument unsplit.
    if (!reading.form)
        return reading;
    switch (reading.form->argument) {
        case StepArgument::Number:
            reading.number = ReadNumberPart(reading.argument);
            break;
        case StepArgument::NameNumber:
        case StepArgument::NameName:
            ReadOperations(reading);
            break;
        case StepArgument::ConditionStep:
            ReadConditional(reading);
            break;
        case StepArgument::None:
        case StepArgument::Text:
            break;
    }
    return reading;
}

StepReading ReadStep(std::string_view step, std::size_t offset) {
    return ReadStep(SourceText(step, offset));
}

}  // namespace morvane::syntax
