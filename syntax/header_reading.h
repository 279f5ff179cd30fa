// A section header line, and the numbers the game writes into it: the game
// looks sections up by the exact headers it builds (shared::keys), so only
// those forms name a location or an action ("<LOC_ 5>", "<LOC_-2>",
// "<ACT_ 5_ 1>"; "<LOC_5>" and "<loc_ 5>" are other sections).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "syntax/span.h"

namespace morvane::syntax {

enum class SectionKind {
    Header,     // "<HEADER>"
    ResFiles,   // "<RESFILES>"
    Variables,  // "<VARIABLES>"
    End,        // "<END>"
    Location,   // "<LOC_ n>"
    Action,     // "<ACT_ n_ i>"
    Other,      // any other line that begins with "<", and the lines ahead of the first header
};

struct HeaderReading {
    SectionKind kind = SectionKind::Other;
    // Location and Action: the location number and where its number form
    // stands (the blank of a positive number included: " 5").
    std::int16_t location = 0;
    Span location_span;
    // Action: the action's index and where its number form stands.
    long long index = 0;
    Span index_span;
};

// True when the line opens a section (it begins with "<").
bool IsHeaderLine(std::string_view line);
// `line` without its line break. Spans count from `offset`.
HeaderReading ReadHeader(std::string_view line, std::size_t offset = 0);

// The value of a whole number in the exact form the game writes (" 5",
// "-3", " 0"); empty for any other text ("5", " 05", "  5", "+5").
std::optional<long long> NumberFormValue(std::string_view form);

}  // namespace morvane::syntax
