/*
 * Converts quest bytes between UTF-8 and the legacy code page, and maps byte offsets of one file
 * to editor positions and back. Code page conversion goes through a table built once, byte by
 * byte, so that each character of the page stays one byte in both directions. A TextMap records
 * where each quest line starts and, only when a lone carriage return cuts some line, a second
 * table of editor line starts. PositionOf and OffsetOf find the line by binary search in the
 * editor table, then count UTF-16 units across that line's bytes; the quest-line calls read the
 * other table.
 */
#include "language/text_map.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "shared/text_encoding.h"

namespace morvane::language {

namespace {

// The code page as a table of its 256 characters. Written here rather than
// asking iconv for every text because the server converts whole documents
// at every keystroke and needs one byte per character both ways; iconv
// (through shared::ConvertEncoding) fills the table once.
class CodePageTable {
  public:
    // A function-local static, so the table is built once on first use, and C++ makes that first
    // construction thread-safe.
    static const CodePageTable& Instance() {
        static const CodePageTable table;
        return table;
    }

    // Each byte is looked up in decoded_, so the result holds one decoded character per input
    // byte, whatever its length in UTF-8.
    std::string ToUtf8(std::string_view bytes) const {
        std::string text;
        text.reserve(bytes.size() * 2);
        for (const unsigned char byte : bytes)
            text += decoded_[byte];
        return text;
    }

    // Walks the input one UTF-8 character at a time, sized by its lead byte, and writes the byte
    // whose decoding is exactly that character, or '?' when no byte decodes to it; the output
    // therefore has one byte for each input character.
    std::string FromUtf8(std::string_view utf8) const {
        std::string bytes;
        bytes.reserve(utf8.size());
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t size = CharacterSize(static_cast<unsigned char>(utf8[at]));
            const std::string_view character = utf8.substr(at, size);
            // substr clamps at the end of the input, so a character cut short at the end is looked
            // up as the shorter string and advances by that shorter size.
            const auto found = encoded_.find(std::string(character));
            bytes += found == encoded_.end() ? '?' : found->second;
            at += character.size();
        }
        return bytes;
    }

  private:
    // Bytes below 0x80 map to themselves without a conversion; each of the rest goes through
    // shared::ConvertEncoding with the page's name.
    CodePageTable() {
        const std::string page = shared::LegacyCodePage();
        for (int byte = 0; byte < 256; ++byte) {
            const std::string one(1, static_cast<char>(byte));
            std::string utf8;
            if (byte < 0x80) {
                utf8 = one;
            } else if (const auto converted = shared::ConvertEncoding(one, "UTF-8", page)) {
                utf8 = *converted;
            } else {
                // A byte the page leaves undefined reads as Latin-1, as the
                // quest readers fall back.
                utf8 = std::string{static_cast<char>(0xC0 | (byte >> 6)),
                                   static_cast<char>(0x80 | (byte & 0x3F))};
            }
            // For a byte that takes the fallback, 0xE9 gives 0xC0 | (0xE9 >> 6) = 0xC3 and 0x80 |
            // (0xE9 & 0x3F) = 0xA9.
            decoded_[byte] = utf8;
            // emplace keeps the first entry for a key, so if two bytes decode to the same UTF-8
            // character, FromUtf8 writes the lower byte.
            encoded_.emplace(utf8, static_cast<char>(byte));
        }
    }

    // The UTF-8 length from a lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
    // else four.
    static std::size_t CharacterSize(unsigned char lead) {
        return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }

    std::array<std::string, 256> decoded_;
    std::unordered_map<std::string, char> encoded_;
};

// UTF-16 code units of the UTF-8 character that starts with `lead`, and
// its size in bytes.
int Utf16Units(unsigned char lead) {
    // Only a four-byte character (lead 0xF0 or more) lies outside the Basic Multilingual Plane and
    // takes a surrogate pair; every shorter one is a single unit.
    return lead >= 0xF0 ? 2 : 1;
}

// Continuation bytes have the pattern 10xxxxxx, so counting only the other bytes counts
// characters.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

Encoding EncodingOf(std::string_view bytes) {
    return shared::IsValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Legacy;
}

// UTF-8 text passes through as a copy; only the code page goes through the table.
std::string ToUtf8(std::string_view bytes, Encoding encoding) {
    return encoding == Encoding::Utf8 ? std::string(bytes)
                                      : CodePageTable::Instance().ToUtf8(bytes);
}

std::string FromUtf8(std::string_view utf8, Encoding encoding) {
    return encoding == Encoding::Utf8 ? std::string(utf8)
                                      : CodePageTable::Instance().FromUtf8(utf8);
}

// Bytes beyond 2^32 - 1 are cut off so every offset fits the 32-bit start tables. For "a\rb\nc"
// the quest starts are {0, 4} and the editor starts {0, 2, 4}.
TextMap::TextMap(std::string_view bytes, Encoding encoding)
    : bytes_(bytes.substr(0, std::numeric_limits<std::uint32_t>::max())), encoding_(encoding) {
    // Only a lone carriage return (one not ahead of a line feed) ends an
    // editor line that is no quest line: without one, the editor's lines
    // are the quest's and one table serves both.
    bool lone_return = false;
    quest_starts_.push_back(0);
    for (std::size_t at = 0; at < bytes_.size(); ++at) {
        const char c = bytes_[at];
        if (c == '\n')
            quest_starts_.push_back(static_cast<std::uint32_t>(at + 1));
        else if (c == '\r' && (at + 1 == bytes_.size() || bytes_[at + 1] != '\n'))
            lone_return = true;
    }
    quest_starts_.shrink_to_fit();
    if (!lone_return)
        return;
    editor_starts_.push_back(0);
    for (std::size_t at = 0; at < bytes_.size(); ++at) {
        const char c = bytes_[at];
        // A "\r\n" gives a single start, after the line feed, because its carriage return is not
        // lone.
        if (c == '\n' || (c == '\r' && (at + 1 == bytes_.size() || bytes_[at + 1] != '\n')))
            editor_starts_.push_back(static_cast<std::uint32_t>(at + 1));
    }
    editor_starts_.shrink_to_fit();
}

std::size_t TextMap::EditorLineEnd(std::size_t line) const {
    const std::vector<std::uint32_t>& starts = EditorStarts();
    std::size_t end = line + 1 < starts.size() ? starts[line + 1] : bytes_.size();
    if (end > starts[line] && line + 1 < starts.size() && bytes_[end - 1] == '\n')
        --end;
    if (end > starts[line] && line + 1 < starts.size() && bytes_[end - 1] == '\r')
        --end;
    return end;
}

Position TextMap::PositionOf(std::size_t offset) const {
    // Offsets past the text count as its end. upper_bound finds the first start after the offset,
    // and the line is the one before it; starts[0] is 0, so the line is never negative.
    offset = std::min(offset, bytes_.size());
    const std::vector<std::uint32_t>& starts = EditorStarts();
    const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    const std::size_t line = static_cast<std::size_t>(after - starts.begin()) - 1;
    const std::size_t start = starts[line];
    // An offset inside the line break counts as the line's end column.
    const std::size_t end = std::min(offset, EditorLineEnd(line));
    int units = 0;
    if (encoding_ == Encoding::Legacy) {
        units = static_cast<int>(end - start);
    } else {
        // Counting lead bytes only: for "a", then "é" (2 bytes), then a four-byte character,
        // offsets 0, 1, 3 and 7 give columns 0, 1, 2 and 4.
        for (std::size_t at = start; at < end; ++at) {
            const auto byte = static_cast<unsigned char>(bytes_[at]);
            if (!IsContinuation(byte))
                units += Utf16Units(byte);
        }
    }
    return {static_cast<int>(line), units};
}

std::size_t TextMap::OffsetOf(Position position) const {
    // Negative lines clamp to the text's start, lines past the last to its end.
    if (position.line < 0)
        return 0;
    const std::vector<std::uint32_t>& starts = EditorStarts();
    if (static_cast<std::size_t>(position.line) >= starts.size())
        return bytes_.size();
    const auto line = static_cast<std::size_t>(position.line);
    const std::size_t start = starts[line];
    const std::size_t end = EditorLineEnd(line);
    if (position.character <= 0)
        return start;
    if (encoding_ == Encoding::Legacy)
        return std::min(end, start + static_cast<std::size_t>(position.character));
    int units = 0;
    std::size_t at = start;
    // Advances one character at a time and stops before any character that would overshoot the
    // column. In the line above, column 3 stops at byte 3, the four-byte character's start (2 + 2
    // > 3), and column 4 runs through it to byte 7.
    while (at < end) {
        const auto byte = static_cast<unsigned char>(bytes_[at]);
        const int size = Utf16Units(byte);
        if (units + size > position.character)
            break;
        units += size;
        ++at;
        while (at < end && IsContinuation(static_cast<unsigned char>(bytes_[at])))
            ++at;
        if (units == position.character)
            break;
    }
    return at;
}

std::size_t TextMap::QuestLineStart(int line) const {
    if (line < 1)
        return 0;
    if (line > QuestLineCount())
        return bytes_.size();
    return quest_starts_[static_cast<std::size_t>(line - 1)];
}

std::string_view TextMap::QuestLine(int line) const {
    if (line < 1 || line > QuestLineCount())
        return {};
    const std::size_t start = QuestLineStart(line);
    // The byte before the next line's start is that line's feed, which the view leaves out along
    // with a carriage return before it.
    std::size_t end =
        line < QuestLineCount() ? quest_starts_[static_cast<std::size_t>(line)] - 1 : bytes_.size();
    if (line < QuestLineCount() && end > start && bytes_[end - 1] == '\r')
        --end;
    return bytes_.substr(start, end - start);
}

int TextMap::QuestLineAt(std::size_t offset) const {
    // The count of starts at or before the offset is the 1-based number of the line holding it:
    // with starts {0, 4}, offset 3 gives 1, offset 4 gives 2, and offsets past the end give the
    // last line.
    const auto after = std::upper_bound(quest_starts_.begin(), quest_starts_.end(), offset);
    return static_cast<int>(after - quest_starts_.begin());
}

int Utf16Column(std::string_view utf8_line, std::size_t byte_column) {
    // Clamps to the line, then steps back from a continuation byte to its character's start; a
    // single-line map then counts the units before it.
    byte_column = std::min(byte_column, utf8_line.size());
    while (byte_column > 0 && byte_column < utf8_line.size() &&
           IsContinuation(static_cast<unsigned char>(utf8_line[byte_column])))
        --byte_column;
    return TextMap(utf8_line, Encoding::Utf8).PositionOf(byte_column).character;
}

std::size_t Utf8Column(std::string_view utf8_line, int utf16_column) {
    return TextMap(utf8_line, Encoding::Utf8).OffsetOf({0, utf16_column});
}

}  // namespace morvane::language
