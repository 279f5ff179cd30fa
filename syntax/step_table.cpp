/*
 * Holds the constant step table and the lookups over it. Each row gives the letter, how its
 * argument splits, its operators in applying order, whether it applies without its operator, what
 * its number means, and a summary. kLetters repeats the row letters, and a compile-time check
 * keeps the two lists in step.
 */
#include "syntax/step_table.h"

#include <iterator>

namespace morvane::syntax {

namespace {

// clang-format off
constexpr StepForm kSteps[] = {
    {'L', StepArgument::Number, "", false, NumberMeaning::Location,
     "go to a location: Lnumber"},
    {'P', StepArgument::None, "", false, NumberMeaning::None,
     "go back to the location left: P"},
    {'#', StepArgument::NameNumber, "+*", false, NumberMeaning::Value,
     "add a number to a variable, or multiply it: #name+number, #name*number"},
    {'$', StepArgument::NameNumber, "=", true, NumberMeaning::Value,
     "set a variable: $name=number"},
    {'*', StepArgument::Number, "", false, NumberMeaning::Item,
     "take an item into the backpack: *number"},
    {'V', StepArgument::NameName, "=+*", false, NumberMeaning::None,
     "copy, add or multiply by another variable: Va=b, Va+b, Va*b"},
    {'R', StepArgument::Number, "", false, NumberMeaning::Item,
     "remove an item from the backpack: Rnumber"},
    {'M', StepArgument::Text, "", false, NumberMeaning::None, "show a message: Mtext"},
    {'@', StepArgument::None, "", false, NumberMeaning::None, "end the game: @"},
    {'S', StepArgument::None, "", false, NumberMeaning::None, "save the game: S"},
    {'r', StepArgument::NameNumber, "*", true, NumberMeaning::Value,
     "add a random whole number from 0 to number-1: rname*number"},
    {'W', StepArgument::None, "", false, NumberMeaning::None, "win the game: W"},
    {':', StepArgument::ConditionStep, "", false, NumberMeaning::None,
     "run a step when a condition holds: :condition:step"},
};
// clang-format on

constexpr std::string_view kLetters = "LP#$*VRM@SrW:";
// Fails the build unless the counts match and each row's letter sits at the same position in
// kLetters.
constexpr bool LettersAreTheRows() {
    if (std::size(kSteps) != kLetters.size())
        return false;
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        if (kSteps[i].letter != kLetters[i])
            return false;
    }
    return true;
}
static_assert(LettersAreTheRows(), "kLetters lists the rows' letters in order");

}  // namespace

// Begin and end bound the static table for iteration; the pointers stay valid for the whole
// program.
const StepForm* StepTableBegin() {
    return std::begin(kSteps);
}

const StepForm* StepTableEnd() {
    return std::end(kSteps);
}

// This is a linear search by exact byte, so 'r' and 'R' find different rows. The pointer returned
// points into the static table.
const StepForm* FindStepForm(char letter) {
    for (const StepForm& form : kSteps) {
        if (form.letter == letter)
            return &form;
    }
    return nullptr;
}

std::string_view StepLetters() {
    return kLetters;
}

}  // namespace morvane::syntax
