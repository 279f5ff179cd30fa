// What stands at an editor position of a quest file: its quest line, the
// section it belongs to, the line's tokens and the one under the cursor.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/language.h"
#include "language/line_tokens.h"
#include "language/workspace.h"

namespace morvane::language {

struct Cursor {
    const quest::QuestFile* file = nullptr;
    const TextMap* map = nullptr;
    int line = 0;  // quest line, from 1
    std::size_t line_start = 0;
    std::string_view text;    // the line without its break
    std::size_t column = 0;   // bytes into the line
    std::string_view header;  // of the section the line belongs to
    SectionKind kind = SectionKind::Other;
    std::vector<Token> tokens;
    std::optional<Token> token;

    std::string_view TokenText(const Token& at) const {
        return text.substr(at.begin, at.end - at.begin);
    }
    std::string_view Key() const;  // ahead of the first "=", empty for a header
    language::Range Range(const Token& at) const {
        return map->RangeOf(line_start + at.begin, line_start + at.end);
    }
};

// The quest file at `path`, or Refusal (NotInQuest).
const quest::QuestFile& FileOf(QuestWorkspace& workspace, const std::string& path);

Cursor CursorAt(QuestWorkspace& workspace, const quest::QuestFile& file, Position at);
// The cursor on quest line `line` of `file`, column 0.
Cursor CursorOnLine(QuestWorkspace& workspace, const quest::QuestFile& file, int line);

// The location number a Location token names, if it fits 16 bits.
std::optional<std::int16_t> LocationNumber(std::string_view text);

// Every token of `kind` in every file of the quest, with its cursor.
struct Occurrence {
    const quest::QuestFile* file;
    int line;
    std::size_t line_start;
    Token token;
    std::string_view text;
    bool on_header;
};
std::vector<Occurrence> Occurrences(QuestWorkspace& workspace, TokenKind kind,
                                    std::string_view text_wanted,
                                    std::optional<std::int16_t> location_wanted);

// The bytes [begin, end) of `file` as a location.
Location LocationOf(QuestWorkspace& workspace, const quest::QuestFile& file, std::size_t begin,
                    std::size_t end);

}  // namespace morvane::language
