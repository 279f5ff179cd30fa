// The one table of step letters: what follows each letter. The engine has
// one case for each row (game/steps.cpp, StepRunner::kHandlers), the tools
// read the rows; adding a step letter is one row here and one case there.
#pragma once

#include <string_view>

namespace morvane::syntax {

// What the text behind a step's letter is.
enum class StepArgument {
    None,           // ignored: "P", "@", "S", "W"
    Number,         // the whole argument read as a number: "L5", "*3", "R3"
    Text,           // the whole argument as text: "Mhello"
    NameNumber,     // NAME op NUMBER for each operator of the row: "#a+1", "$a=1", "ra*6"
    NameName,       // NAME op NAME for each operator of the row: "Va=b", "Va+b", "Va*b"
    ConditionStep,  // ":CONDITION:STEP"
};

// What a number of a step stands for.
enum class NumberMeaning {
    None,
    Location,  // "L": the location gone to
    Item,      // "*", "R": the item (a location number) taken or removed
    Value,     // "#", "$", "r": the amount added, the factor, the value set, the range
};

struct StepForm {
    char letter;
    StepArgument argument;
    // NameNumber, NameName: the operators, in the order the engine applies
    // them; the name is the text ahead of the first of each.
    std::string_view operators;
    // True when the operation applies also where its operator is missing
    // ("$gold" sets gold to 0, "ra" draws and adds 0); false when it applies
    // only where the operator occurs ("#a" changes nothing).
    bool without_operator;
    NumberMeaning number;
    // How the author writes it, for hovers and completion.
    std::string_view summary;
};

// Every row, in the order "L P # $ * V R M @ S r W :".
const StepForm* StepTableBegin();
const StepForm* StepTableEnd();
// The row of `letter` (letter case counts), or nullptr: such a step does nothing.
const StepForm* FindStepForm(char letter);
// The letters of the table in order: "LP#$*VRM@SrW:".
std::string_view StepLetters();

}  // namespace morvane::syntax
