// The key of a key line ("Title", "S 3", "YslA 2") by the section it stands
// in. The game looks keys up by the exact text it builds (shared::keys), so
// an indexed key has its index in number form ("S 3"; "S3" is no step).
#pragma once

#include <optional>
#include <string_view>

#include "syntax/header_reading.h"
#include "syntax/span.h"

namespace morvane::syntax {

enum class KeyKind {
    // "<HEADER>"
    Name,
    Author,
    BPSlots,
    VarShowed,
    VarPt,
    MaxPt,
    About,
    // "<RESFILES>", "<VARIABLES>"
    Num,
    Resource,       // "Res i"
    VariableName,   // "Var iA"
    VariableValue,  // "Var iN"
    // a location
    Title,
    ActNum,
    TextNum,
    Exit,             // "N", "NW", ... (exit: 0..7 in shared::keys::kExitKeys order)
    ActionName,       // "Actn_ i"
    ActionCondition,  // "YslA i"
    TextCondition,    // "Ysl i"
    Text,             // "Text i"
    // an action
    Steps,
    Step,  // "S i"
    Other,
};

// What the value of a key is.
enum class ValueKind {
    None,       // not read by the game
    Text,       // shown as it stands (a "Text i" may end with a marker)
    Count,      // walked 1..count (syntax/counts.h)
    Number,     // a number (a variable's starting value)
    Exit,       // syntax/exit_reading.h
    Condition,  // syntax/condition_reading.h
    Step,       // syntax/step_reading.h
    Variable,   // a variable's name
    FileName,   // a resource file's name
};

struct KeyReading {
    KeyKind kind = KeyKind::Other;
    // Indexed kinds: the index and where its number form stands.
    std::optional<long long> index;
    Span index_span;
    int exit = -1;  // Exit: 0..7
};

// `key`: the text ahead of the line's first "=". Spans count from `offset`.
KeyReading ReadKey(SectionKind section, std::string_view key, std::size_t offset = 0);
ValueKind ValueKindOf(KeyKind kind);

}  // namespace morvane::syntax
