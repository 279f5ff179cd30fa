/*
 * Reads a number part with the engine's own number functions, keeping the text and its pieces so
 * the run can be mapped back to source spans.
 */
#include "syntax/number_reading.h"

#include <utility>

#include "shared/numbers.h"

namespace morvane::syntax {

NumberReading ReadNumberPart(SourceText text) {
    NumberReading reading;
    const auto [begin, end] = shared::NumberRun(text.Text());
    reading.run = {begin, end};
    reading.value = shared::ReadNumber(text.Text());
    reading.whole = shared::ToInt16(reading.value);
    reading.text = std::move(text);
    return reading;
}

}  // namespace morvane::syntax
