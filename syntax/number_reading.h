// A number as the engine reads it from a text (shared::ReadNumber): blanks
// and tabs ahead skipped, a sign, digits, a point with digits; reading stops
// at the first byte that cannot continue the number.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "syntax/span.h"

namespace morvane::syntax {

struct NumberReading {
    // All of the text the engine reads the number from.
    SourceText text;
    // The bytes of `text` the reading takes (sign, digits, point), positions
    // in text.Text(); empty when the text does not begin with a number (it
    // then reads as 0).
    Span run;
    // shared::ReadNumber(text.Text()).
    double value = 0.0;
    // The 16-bit number the engine stores (shared::ToInt16(value)); empty
    // when it does not fit (the engine then reports and changes nothing).
    std::optional<std::int16_t> whole;

    // The source spans of the run: one, or several where the engine joined
    // pieces ("L5:6" behind a condition reads 56 from two pieces).
    std::vector<Span> RunSpans() const { return text.SourceSpans(run); }
};

NumberReading ReadNumberPart(SourceText text);

}  // namespace morvane::syntax
