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
    // A step the game never runs: its index lies beyond its action's
    // "Steps" count (`step_count`). Its value has no tokens.
    bool never_runs = false;
    int step_count = 0;

    // The name or text as the game reads it (joined from its pieces).
    std::string_view TokenText(const Token& at) const { return TokenValue(at, text); }
    std::string_view Key() const;  // ahead of the first "=", empty for a header
    // The whole of what the token is a piece of.
    language::Range Range(const Token& at) const {
        return map->RangeOf(line_start + at.whole_begin, line_start + at.whole_end);
    }
};

// The tokens of one line as the game reads them: a step beyond its
// action's count keeps only its key and "=".
struct LineTokens {
    std::vector<Token> tokens;
    bool never_runs = false;
};
// `step_count`: the count of the line's action section (StepCount).
LineTokens TokensOfLine(SectionKind kind, std::string_view text, int step_count);
// Whether the game never runs the step of key `key` of an action section
// whose count is `step_count`: an "S i" with i beyond the count.
bool NeverRuns(std::string_view key, int step_count);
// How many steps of action section `section` (its index in the file's
// index) the game runs: its "Steps" count, 0 for another section.
int StepCount(const quest::QuestFile& file, std::size_t section);

// Visits every line of every section of `file` that the game can read, as
// ForEachLine does, with a function that gives the line's LineTokens when
// called: visit(int line, string_view text, tokens_of).
template <typename Visit>
void ForEachLineTokens(const quest::QuestFile& file, const TextMap& map, Visit visit) {
    const shared::SectionIndex& index = *file.index;
    for (std::size_t id = 0; id < index.SectionCount(); ++id) {
        const auto header = index.HeaderAt(id);
        const SectionKind kind = KindOfSection(header.text);
        const int step_count = kind == SectionKind::Action ? StepCount(file, id) : 0;
        const auto visit_line = [&](int line, std::string_view text) {
            visit(line, text, [&] { return TokensOfLine(kind, text, step_count); });
        };
        visit_line(static_cast<int>(header.line), header.text);
        auto lines = index.Lines(id);
        for (shared::SectionLine line; lines.Next(line);) {
            if (!line.key.empty() && line.key.front() == '<')
                continue;  // the next section's header
            const int number = static_cast<int>(line.line);
            visit_line(number, map.QuestLine(number));
        }
    }
}

const quest::QuestFile& FileOf(QuestWorkspace& workspace, const std::string& path);

Cursor CursorAt(QuestWorkspace& workspace, const quest::QuestFile& file, Position at);
// The cursor on quest line `line` of `file`, column 0.
Cursor CursorOnLine(QuestWorkspace& workspace, const quest::QuestFile& file, int line);

// Every token of `kind` in every file of the quest, with its cursor; a
// name or number the game joins from pieces once, at its first piece.
struct Occurrence {
    const quest::QuestFile* file;
    int line;
    std::size_t line_start;
    Token token;
    std::string text;  // as the game reads it
    bool on_header;
};
std::vector<Occurrence> Occurrences(QuestWorkspace& workspace, TokenKind kind,
                                    std::string_view text_wanted,
                                    std::optional<std::int16_t> location_wanted);

// The occurrence's whole span as a location.
Location LocationOf(QuestWorkspace& workspace, const Occurrence& occurrence);

// The bytes [begin, end) of `file` as a location.
Location LocationOf(QuestWorkspace& workspace, const quest::QuestFile& file, std::size_t begin,
                    std::size_t end);

}  // namespace morvane::language
