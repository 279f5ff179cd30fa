/*
 * Reads one line once: a header line goes to the header reader, and any other line is split at its
 * first "=" into a key and a value. The key is read by the section the line stands in. Its kind
 * picks the value kind, and ReadValue hands the value bytes to the matching reader, setting only
 * that reader's member. A key of kind Other keeps its key and value spans but gets no value
 * reading.
 */
#include "syntax/line_reading.h"

namespace morvane::syntax {

namespace {

TextValue ReadText(KeyKind key, Span value, std::string_view text) {
    TextValue reading;
    reading.text = value;
    // Only a description's text ends with a marker.
    if (key == KeyKind::Text && !text.empty() && (text.back() == '@' || text.back() == '/')) {
        // The marker is the last byte of the value. For "Text 2=You fall@" with the value at
        // 7..15, the text shrinks to 7..14 and the marker covers 14..15.
        reading.text.end = value.end - 1;
        reading.marker = Span{value.end - 1, value.end};
        reading.marker_char = text.back();
    }
    return reading;
}

void ReadValue(LineReading& reading, std::string_view value) {
    // Readers get the value's own start, so their spans come out as file offsets and not as
    // positions in the value.
    const std::size_t at = reading.value_span.begin;
    switch (reading.value_kind) {
        case ValueKind::Text:
        case ValueKind::Variable:
        case ValueKind::FileName:
            reading.text = ReadText(reading.key.kind, reading.value_span, value);
            return;
        case ValueKind::Count:
        case ValueKind::Number:
            reading.number = ReadNumberPart(SourceText(value, at));
            return;
        case ValueKind::Exit:
            reading.exit = ReadExit(value, at);
            return;
        case ValueKind::Condition:
            reading.condition = std::make_shared<const ConditionReading>(ReadCondition(value, at));
            return;
        case ValueKind::Step:
            reading.step = std::make_shared<const StepReading>(ReadStep(value, at));
            return;
        case ValueKind::None:
            return;
    }
}

}  // namespace

LineReading ReadLine(std::string_view line, SectionKind section, std::size_t offset) {
    LineReading reading;
    if (IsHeaderLine(line)) {
        reading.kind = LineKind::Header;
        reading.header = ReadHeader(line, offset);
        return reading;
    }
    const std::size_t equals = line.find('=');
    // Without "=" the whole line is the key, and the value stays an empty view.
    const std::size_t key_end = equals == std::string_view::npos ? line.size() : equals;
    reading.key_span = {offset, offset + key_end};
    reading.key = ReadKey(section, line.substr(0, key_end), offset);
    std::string_view value;
    if (equals != std::string_view::npos) {
        reading.equals = Span{offset + equals, offset + equals + 1};
        value = line.substr(equals + 1);
    }
    // The value span comes from sizes: "Title=Hall" at offset 100 gives 106..110. With no "=" the
    // value size is 0, so the span is the empty range at the line's end.
    reading.value_span = {offset + line.size() - value.size(), offset + line.size()};
    // An unread key leaves the kind Other and the value kind None.
    if (reading.key.kind == KeyKind::Other)
        return reading;
    reading.kind = LineKind::Key;
    reading.value_kind = ValueKindOf(reading.key.kind);
    ReadValue(reading, value);
    return reading;
}

}  // namespace morvane::syntax
