/*
 * Writes whole numbers in the quest files' form and reads numbers out of text. ScanNumber finds
 * the sign, the whole digits and the fraction digits at the start of a text. NumberRun,
 * IsWrittenNumber and ReadNumber all read that span, so the three agree on where a number ends.
 * ReadWholeNumber is stricter and relies on from_chars alone. ToInt16 rounds a number into 16
 * bits.
 */
#include "shared/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace morvane::shared {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Only space and tab count, so a line feed or carriage return ends a run of blanks.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return pos;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

}  // namespace

std::string NumberForm(long long value) {
    // to_string already puts "-" ahead of a negative number, so only zero and above get the blank.
    return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

namespace {

// Where the number at the start of a text lies: its sign, its whole digits
// and its fraction's digits. `found` is false when the text does not begin
// with a number.
struct NumberSpan {
    bool negative = false;
    std::size_t int_begin = 0, int_end = 0, frac_begin = 0, frac_end = 0;
    bool found = false;
    std::size_t End() const { return frac_end; }
};

NumberSpan ScanNumber(std::string_view text) {
    NumberSpan span;
    std::size_t pos = SkipBlanks(text, 0);
    // The sign must touch the digits: no blanks are skipped behind it, so "- 5" is not a number.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        span.negative = text[pos] == '-';
        ++pos;
    }
    span.int_begin = pos;
    span.int_end = SkipDigits(text, pos);
    span.frac_begin = span.frac_end = span.int_end;
    if (span.int_end < text.size() && text[span.int_end] == '.') {
        span.frac_begin = span.int_end + 1;
        span.frac_end = SkipDigits(text, span.frac_begin);
    }
    // Digits on either side of the point are enough: ".5" and "5." are numbers, but a lone "." or
    // a lone sign is not.
    span.found = span.int_end > span.int_begin || span.frac_end > span.frac_begin;
    return span;
}

}  // namespace

std::pair<std::size_t, std::size_t> NumberRun(std::string_view text) {
    const std::size_t start = SkipBlanks(text, 0);
    const NumberSpan span = ScanNumber(text);
    // A sign without digits is not part of the run: " -x" gives {1, 1}.
    if (!span.found)
        return {start, start};
    // The run ends behind the fraction, which takes in the point even with no digits after it: "
    // 12." gives {1, 4}.
    return {start, span.End()};
}

bool IsWrittenNumber(std::string_view text) {
    const NumberSpan span = ScanNumber(text);
    return span.found && SkipBlanks(text, span.End()) == text.size();
}

double ReadNumber(std::string_view text) {
    const NumberSpan span = ScanNumber(text);
    const bool negative = span.negative;
    const std::size_t int_begin = span.int_begin, int_end = span.int_end;
    const std::size_t frac_begin = span.frac_begin, frac_end = span.frac_end;
    if (!span.found)
        return 0.0;

    // from_chars is locale independent, unlike strtod: the windows set the
    // user's locale, whose decimal separator may be a comma.
    std::string normal(text.substr(int_begin, int_end - int_begin));
    // A fraction with no whole digits, as in "-.5", becomes "0.5" before its sign is put back,
    // giving -0.5.
    if (normal.empty())
        normal = "0";
    // A point with no digits after it is dropped, so "5." reads as 5.
    if (frac_end > frac_begin) {
        normal += '.';
        normal.append(text.substr(frac_begin, frac_end - frac_begin));
    }
#ifdef __EMSCRIPTEN__
    // The browser engine's C++ library has no from_chars for doubles; its
    // locale is always "C", and its strtod rounds as exactly (an overflow
    // gives infinity, as below).
    const double value = std::strtod(normal.c_str(), nullptr);
#else
    double value = 0.0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value,
                                        std::chars_format::fixed);
    // Too many digits for a double give infinity, and the sign applied below makes it negative
    // when the text began with "-".
    if (result.ec == std::errc::result_out_of_range) {
        value = std::numeric_limits<double>::infinity();
    }
#endif
    return negative ? -value : value;
}

std::optional<std::int16_t> ToInt16(double value) {
    // The bounds let through the halves that may still round into range, and the second check
    // settles them. -32768.5 rounds to the even -32768 and is kept; 32767.5 rounds to 32768 and is
    // refused.
    if (!std::isfinite(value) || value < -32768.5 || value > 32767.5)
        return std::nullopt;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = floor;
    if (fraction > 0.5) {
        rounded = floor + 1;
    } else if (fraction == 0.5) {
        // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, whose
        // fmod is -1) gives -2.
        rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1;
    }
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<long long> ReadWholeNumber(std::string_view text) {
    std::size_t begin = SkipBlanks(text, 0);
    std::size_t end = text.size();
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    // from_chars takes "-" but not "+", so a plus is skipped here. "+-5" must then be refused,
    // since from_chars would read the "-5" left behind it.
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin < end && text[begin] == '-')
            return std::nullopt;
    }
    long long value = 0;
    const auto result = std::from_chars(text.data() + begin, text.data() + end, value);
    // The end check refuses anything behind the digits, such as "12x" or "1.5", and out_of_range
    // refuses values beyond long long.
    if (begin == end || result.ec != std::errc() || result.ptr != text.data() + end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace morvane::shared
