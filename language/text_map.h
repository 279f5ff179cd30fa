// Positions in the editor's terms: the Language Server Protocol counts a
// column in UTF-16 code units of the text as the editor shows it, and ends a
// line at a line feed, a carriage return, or both; quest files are bytes,
// UTF-8 or one byte a character in the author's 8-bit code page, cut into
// lines at line feeds. A TextMap turns byte offsets of one file into editor
// positions and back, exactly, for both kinds of file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::language {

enum class Encoding {
    Utf8,    // the bytes are valid UTF-8
    Legacy,  // one byte a character, in the code page of shared::LegacyCodePage
};

// The rule of the quest readers (shared/text_encoding.h): valid UTF-8 is
// UTF-8, anything else the 8-bit code page.
Encoding EncodingOf(std::string_view bytes);

// Quest bytes as UTF-8 for the editor, and the editor's UTF-8 as quest
// bytes. For the code page every character is one byte, so positions stay
// exact: a character the code page lacks becomes "?", as saving the file in
// that code page could not keep it either.
std::string ToUtf8(std::string_view bytes, Encoding encoding);
std::string FromUtf8(std::string_view utf8, Encoding encoding);

struct Position {
    int line = 0;       // from 0
    int character = 0;  // UTF-16 code units from the line's start
    bool operator==(const Position& other) const {
        return line == other.line && character == other.character;
    }
};

// A span of an editor's text, `end` exclusive.
struct Range {
    Position start;
    Position end;
    bool operator==(const Range& other) const { return start == other.start && end == other.end; }
};

// Columns of one line of UTF-8 text (an editor widget's, without its
// break) in the two ways editors count them: UTF-16 code units (the
// Language Server Protocol's positions) and bytes (a widget that holds
// UTF-8, as QScintilla does). A byte column inside a character counts as
// the character's start; a column past the line's end as its end.
int Utf16Column(std::string_view utf8_line, std::size_t byte_column);
std::size_t Utf8Column(std::string_view utf8_line, int utf16_column);

// A view of one file's bytes; the bytes must outlive the map.
class TextMap {
  public:
    TextMap(std::string_view bytes, Encoding encoding);

    std::string_view Bytes() const { return bytes_; }
    Encoding GetEncoding() const { return encoding_; }

    // The editor's position of a byte offset (clamped to the text).
    Position PositionOf(std::size_t offset) const;
    // The byte offset of an editor position: a line past the end gives the
    // end of the text, a column past the line's end the end of the line, a
    // column inside a character the character's start.
    std::size_t OffsetOf(Position position) const;
    // The range of bytes [begin, end).
    Range RangeOf(std::size_t begin, std::size_t end) const {
        return {PositionOf(begin), PositionOf(end)};
    }

    // Quest lines, numbered from 1 as findings number them: cut at line
    // feeds, a carriage return ahead of one belonging to the break.
    int QuestLineCount() const { return static_cast<int>(quest_starts_.size()); }
    std::size_t QuestLineStart(int line) const;
    std::string_view QuestLine(int line) const;
    // The quest line that holds `offset`.
    int QuestLineAt(std::size_t offset) const;

  private:
    std::size_t EditorLineEnd(std::size_t line) const;

    // Where each editor line starts: the quest lines' starts unless a lone
    // carriage return cuts a quest line in two.
    const std::vector<std::uint32_t>& EditorStarts() const {
        return editor_starts_.empty() ? quest_starts_ : editor_starts_;
    }

    std::string_view bytes_;  // at most 4 GiB (a quest file holds at most 256 MiB)
    Encoding encoding_;
    // Offsets of 32 bits, one table when the two kinds of line agree: the
    // studio keeps a map of every quest file.
    std::vector<std::uint32_t> editor_starts_;  // empty when equal to quest_starts_
    std::vector<std::uint32_t> quest_starts_;   // where each quest line starts
};

}  // namespace morvane::language
