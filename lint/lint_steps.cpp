// One step, walked on its syntax reading (syntax/step_reading.h): its
// command letter from the one step table, the variables it names, its
// numbers, the locations and items it names. A conditional step's inner
// step is the one the engine runs (":a=1:L5:6" runs "L56").
#include <string_view>

#include "lint/lint.h"
#include "shared/numbers.h"
#include "syntax/step_table.h"

namespace morvane::lint {

using quest::Severity;

namespace {

void UnknownStep(LintContext& context, const Site& site, const syntax::StepReading& step,
                 const std::string& why, std::optional<syntax::Span> span) {
    context.Report(site.file, site.line, Severity::Warning, "unknown-step",
                   "the step " + Quote(step.step.Text()) + " of " + Quote(site.key) + " " + why,
                   SpanAt(site, span));
}

// The number a step reads: overflow when it cannot be stored in 16 bits,
// bad-number when the text is not written as a number (an empty one reads
// as 0 by design: "$gold" sets gold to 0).
std::optional<std::int16_t> StepNumber(LintContext& context, const Site& site,
                                       const syntax::StepReading& step,
                                       const syntax::NumberReading& number) {
    const std::string& text = number.text.Text();
    if (!number.whole)
        context.Report(site.file, site.line, Severity::Error, "overflow",
                       "the step " + Quote(step.step.Text()) + " of " + Quote(site.key) +
                           " reads a number outside -32768..32767: it changes nothing",
                       SpanAt(site, Covering(number.RunSpans())));
    else if (!text.empty() && !shared::IsWrittenNumber(text))
        context.Report(site.file, site.line, Severity::Warning, "bad-number",
                       "the step " + Quote(step.step.Text()) + " of " + Quote(site.key) + " has " +
                           Quote(text) + " where a number belongs: the game reads it as " +
                           NumberText(number.value),
                       SpanAt(site, Covering(number.text)));
    return number.whole;
}

void UseName(LintContext& context, const Site& site, const syntax::StepReading& step,
             const syntax::SourceText& name) {
    context.UseVariable(site.file, site.line, name.Text(),
                        "the step " + Quote(step.step.Text()) + " of " + Quote(site.key),
                        SpanAt(site, Covering(name)));
}

void CheckMoveTarget(LintContext& context, const Site& site, const syntax::StepReading& step,
                     const syntax::NumberReading& number) {
    if (!context.quest().LocationFile(*number.whole))
        context.Report(site.file, site.line, Severity::Error, "missing-location",
                       "the step " + Quote(step.step.Text()) + " of " + Quote(site.key) +
                           " goes to location " + std::to_string(*number.whole) +
                           ", which no quest file holds",
                       SpanAt(site, Covering(number.RunSpans())));
}

void CheckItem(LintContext& context, const Site& site, const syntax::StepReading& step,
               const syntax::NumberReading& number) {
    const std::int16_t item = *number.whole;
    if (item != 0 && !context.quest().LocationFile(item))
        context.Report(site.file, site.line, Severity::Warning, "missing-location",
                       "the step " + Quote(step.step.Text()) + " of " + Quote(site.key) +
                           " takes item " + std::to_string(item) +
                           ", which has no location of its own: it is listed with an empty "
                           "title and Look finds nothing",
                       SpanAt(site, Covering(number.RunSpans())));
}

// The operators of the row in words: "neither "+" nor "*"", "none of "=",
// "+", "*"".
std::string NoneOf(std::string_view operators) {
    if (operators.size() == 2)
        return "neither " + Quote(operators.substr(0, 1)) + " nor " + Quote(operators.substr(1));
    std::string words = "none of ";
    for (std::size_t i = 0; i < operators.size(); ++i)
        words += (i > 0 ? ", " : "") + Quote(operators.substr(i, 1));
    return words;
}

// "#NAME+N", "$NAME=N", "rNAME*N", "VA=B", "VA+B", "VA*B": each operation
// the engine applies, in its order.
void CheckOperations(LintContext& context, const Site& site, const syntax::StepReading& step) {
    const bool names = step.form->argument == syntax::StepArgument::NameName;
    for (const syntax::StepOperation& operation : step.operations) {
        UseName(context, site, step, operation.variable);
        if (names)
            UseName(context, site, step, operation.other);
        else
            StepNumber(context, site, step, operation.number);
    }
    if (step.operations.empty())
        UnknownStep(context, site, step,
                    "has " + NoneOf(step.form->operators) + ": it changes nothing",
                    Covering(step.step));
}

// ":CONDITION:STEP".
void CheckConditional(LintContext& context, const Site& site, const syntax::StepReading& step) {
    const bool inner = step.colon && step.inner && !step.inner->step.empty();
    if (!inner)
        UnknownStep(context, site, step,
                    "has no step behind its condition (\":CONDITION:STEP\"): it does nothing",
                    Covering(step.step));
    if (step.condition)
        CheckCondition(context, site, *step.condition);
    if (inner)
        CheckStep(context, site, *step.inner);
}

}  // namespace

void CheckStep(LintContext& context, const Site& site, const std::string& step) {
    CheckStep(context, site, syntax::ReadStep(step, site.column.value_or(0)));
}

// Every row of the step table (syntax/step_table.h), by what its argument is.
void CheckStep(LintContext& context, const Site& site, const syntax::StepReading& step) {
    if (step.step.empty()) {
        UnknownStep(context, site, step, "is empty: it does nothing", std::nullopt);
        return;
    }
    if (!step.form) {
        std::string letters;
        for (const char letter : syntax::StepLetters())
            letters += (letters.empty() ? "" : " ") + std::string(1, letter);
        UnknownStep(context, site, step,
                    "starts with " + Quote(step.step.Text().substr(0, 1)) +
                        ", which is no step command (" + letters +
                        ", letter case counts): it does nothing",
                    step.letter_span);
        return;
    }
    switch (step.form->argument) {
        case syntax::StepArgument::Number: {
            const auto value = StepNumber(context, site, step, *step.number);
            if (!value)
                return;
            if (step.form->number == syntax::NumberMeaning::Location)
                CheckMoveTarget(context, site, step, *step.number);
            // Only a take needs the item's page: a removal finds no slot.
            else if (step.letter == '*')
                CheckItem(context, site, step, *step.number);
            return;
        }
        case syntax::StepArgument::NameNumber:
        case syntax::StepArgument::NameName:
            return CheckOperations(context, site, step);
        case syntax::StepArgument::ConditionStep:
            return CheckConditional(context, site, step);
        case syntax::StepArgument::Text:
        case syntax::StepArgument::None:
            return;
    }
}

}  // namespace morvane::lint
