// Number rules shared by every quest file: how numbers are written into
// headers, keys and saved games, how texts are read as numbers, and how a
// real number is stored into a 16-bit place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace morvane::shared {

// The written form of a whole number: a blank ahead of the digits for 0 and
// above, a "-" for negative numbers (5 -> " 5", -3 -> "-3").
std::string NumberForm(long long value);

// Reads the number at the start of a text: leading blanks and tabs skipped,
// an optional sign, digits, an optional decimal point with digits. Reading
// stops at the first character that cannot continue the number ("2c3" -> 2,
// "1&b2" -> 1); a text that does not begin with a number reads as 0.
// Exponents, hexadecimal forms and blanks between digits are not read.
// A number too large for a double reads as +/- infinity.
double ReadNumber(std::string_view text);

// The bytes [first, second) that ReadNumber takes from the text: sign,
// digits, point and digits, behind the blanks and tabs it skips; an empty
// range (at the first byte not skipped) when the text does not begin with a
// number.
std::pair<std::size_t, std::size_t> NumberRun(std::string_view text);

// True when ReadNumber reads the whole text: a number, with nothing but
// blanks and tabs around it ("8x", "x9", "five" and the empty text are not).
bool IsWrittenNumber(std::string_view text);

// Rounds to the nearest whole number, a half to the even neighbour, and
// stores it in 16 bits. Empty when the rounded value does not fit into
// -32768..32767 (or the value is not finite): callers decide how to answer.
std::optional<std::int16_t> ToInt16(double value);

// A count that sizes a table: blanks around an optional sign and digits, and
// nothing else. Empty for an empty text, a fraction, letters or a value
// beyond the range of long long.
std::optional<long long> ReadWholeNumber(std::string_view text);

}  // namespace morvane::shared
