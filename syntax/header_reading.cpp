/*
 * Classifies a header line. It is first compared exactly with the game's fixed section headers,
 * then read as a location header through the quest index's reader, then as an action header.
 * Numbers count only in the exact form the game writes, as checked by NumberFormValue, so a header
 * whose number is written any other way stays Other. The spans point at those number forms in the
 * source line.
 */
#include "syntax/header_reading.h"

#include <charconv>

#include "shared/numbers.h"
#include "shared/quest_keys.h"
#include "shared/section_index.h"

namespace morvane::syntax {

namespace keys = shared::keys;

std::optional<long long> NumberFormValue(std::string_view form) {
    if (form.empty())
        return std::nullopt;
    // One leading blank is allowed, as in a positive number's form; after it, from_chars takes the
    // digits and any "-".
    const std::string_view digits = form.front() == ' ' ? form.substr(1) : form;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The round trip through NumberForm rejects forms that parse but are written differently: "
    // 05" parses as 5 but prints as " 5". A value out of range fails in from_chars.
    if (error != std::errc() || end != digits.data() + digits.size() ||
        shared::NumberForm(value) != form)
        return std::nullopt;
    return value;
}

bool IsHeaderLine(std::string_view line) {
    return !line.empty() && line.front() == '<';
}

namespace {

constexpr std::string_view kLocStart = "<LOC_";
constexpr std::string_view kActStart = "<ACT_";

// "<ACT_" location "_" index ">" with both numbers in number form.
bool ReadActionHeader(std::string_view line, std::size_t offset, HeaderReading& reading) {
    // The line must be long enough for "<ACT_", two numbers of at least one character, "_" and
    // ">".
    if (line.size() < kActStart.size() + 4 || line.substr(0, kActStart.size()) != kActStart ||
        line.back() != '>')
        return false;
    // The first "_" after the prefix splits the line, since neither number form holds a "_".
    const std::size_t join = line.find('_', kActStart.size());
    if (join == std::string_view::npos)
        return false;
    const std::size_t end = line.size() - 1;
    const auto location = NumberFormValue(line.substr(kActStart.size(), join - kActStart.size()));
    const auto index = NumberFormValue(line.substr(join + 1, end - join - 1));
    // Only the location is checked against 16 bits here; the index keeps any value that fits long
    // long.
    if (!location || !index || *location < INT16_MIN || *location > INT16_MAX)
        return false;
    reading.kind = SectionKind::Action;
    reading.location = static_cast<std::int16_t>(*location);
    // For "<ACT_ 5_ 1>" at offset 0, the location span is [5,7) and the index span is [8,10), with
    // ">" left out.
    reading.location_span = {offset + kActStart.size(), offset + join};
    reading.index = *index;
    reading.index_span = {offset + join + 1, offset + end};
    return true;
}

}  // namespace

HeaderReading ReadHeader(std::string_view line, std::size_t offset) {
    HeaderReading reading;
    if (line == keys::kHeader) {
        reading.kind = SectionKind::Header;
    } else if (line == keys::kResFiles) {
        reading.kind = SectionKind::ResFiles;
    } else if (line == keys::kVariables) {
        reading.kind = SectionKind::Variables;
    } else if (line == keys::kEnd) {
        reading.kind = SectionKind::End;
    } else if (const auto location = shared::LocationOfHeader(line)) {
        // The quest index's own reading of the header, so both agree.
        reading.kind = SectionKind::Location;
        reading.location = *location;
        // For "<LOC_ 5>" at offset 0, the span is [5,7), the number form without ">".
        reading.location_span = {offset + kLocStart.size(), offset + line.size() - 1};
    } else {
        // The result is ignored: a failed read leaves kind at Other.
        ReadActionHeader(line, offset, reading);
    }
    return reading;
}

}  // namespace morvane::syntax
