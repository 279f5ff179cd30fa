// A whole line read once: a section header, or a key line with its key and
// its value read by what the key is. Spans count from the line's start plus
// `offset`. A file is read line by line, each key line by the kind of the
// last header above it (SectionKind::Other ahead of the first).
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "syntax/condition_reading.h"
#include "syntax/exit_reading.h"
#include "syntax/header_reading.h"
#include "syntax/key_reading.h"
#include "syntax/number_reading.h"
#include "syntax/span.h"
#include "syntax/step_reading.h"

namespace morvane::syntax {

enum class LineKind {
    Header,  // begins with "<"
    Key,     // a key the game reads in this section
    Other,   // any other line: blank, a key the game never asks for, text outside sections
};

// A text value; a "Text i" may end with a marker: "@" (the player dies) or
// "/" (a line break).
struct TextValue {
    Span text;
    std::optional<Span> marker;
    char marker_char = 0;
};

struct LineReading {
    LineKind kind = LineKind::Other;
    HeaderReading header;  // Header

    // Key and Other lines that are not headers: the key is the text ahead
    // of the first "=" (all of the line without one; the value is then
    // empty and `equals` absent).
    Span key_span;
    KeyReading key;
    std::optional<Span> equals;
    Span value_span;
    ValueKind value_kind = ValueKind::None;

    // The value read by its kind; only the matching member is set.
    TextValue text;                                     // Text, Variable, FileName
    std::optional<NumberReading> number;                // Count, Number
    std::optional<ExitReading> exit;                    // Exit
    std::shared_ptr<const ConditionReading> condition;  // Condition
    std::shared_ptr<const StepReading> step;            // Step
};

// `line` without its line break.
LineReading ReadLine(std::string_view line, SectionKind section, std::size_t offset = 0);

}  // namespace morvane::syntax
