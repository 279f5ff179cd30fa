#include "language/cursor.h"

#include <algorithm>

#include "shared/quest_keys.h"
#include "syntax/counts.h"

namespace morvane::language {

std::string_view Cursor::Key() const {
    if (!text.empty() && text.front() == '<')
        return {};
    return text.substr(0, text.find('='));
}

namespace {

// The section line `line` belongs to: its index in the file's index and
// its header, if any.
std::optional<std::size_t> SectionOfLine(const quest::QuestFile& file, int line) {
    const shared::SectionIndex& index = *file.index;
    std::optional<std::size_t> found;
    for (std::size_t id = 0; id < index.SectionCount(); ++id) {
        if (static_cast<int>(index.HeaderAt(id).line) > line)
            break;
        found = id;
    }
    return found;
}

// The characters the game drops as it splits a condition or a step, so
// that a name it reads may stand in pieces around them.
constexpr std::string_view kDropped = ":&@=><^+*";

// Whether `wanted` may be read from `text`: standing in it, or in pieces
// with dropped characters between them. A cheap test ahead of a line's
// reading: most lines do not hold the name at all.
bool MayHold(std::string_view text, std::string_view wanted) {
    if (wanted.empty() || text.find(wanted) != std::string_view::npos)
        return true;
    for (std::size_t start = text.find(wanted.front()); start != std::string_view::npos;
         start = text.find(wanted.front(), start + 1)) {
        std::size_t matched = 0;
        for (std::size_t at = start; at < text.size() && matched < wanted.size(); ++at) {
            if (text[at] == wanted[matched])
                ++matched;
            else if (kDropped.find(text[at]) == std::string_view::npos)
                break;
        }
        if (matched == wanted.size())
            return true;
    }
    return false;
}

}  // namespace

LineTokens TokensOfLine(SectionKind kind, std::string_view text, int step_count) {
    LineTokens line;
    const syntax::LineReading reading = syntax::ReadLine(text, kind);
    line.tokens = TokensOfReading(reading, text);
    // The game runs "S 1" to "S count" and never asks for the others.
    if (reading.key.kind != syntax::KeyKind::Step || !reading.key.index ||
        *reading.key.index <= step_count)
        return line;
    line.never_runs = true;
    const std::size_t value = reading.value_span.begin;
    line.tokens.erase(std::remove_if(line.tokens.begin(), line.tokens.end(),
                                     [value](const Token& token) { return token.begin >= value; }),
                      line.tokens.end());
    return line;
}

bool NeverRuns(std::string_view key, int step_count) {
    const syntax::KeyReading reading = syntax::ReadKey(SectionKind::Action, key);
    return reading.kind == syntax::KeyKind::Step && reading.index && *reading.index > step_count;
}

int StepCount(const quest::QuestFile& file, std::size_t section) {
    return syntax::IndexLimit(file.index->FindValue(section, shared::keys::kSteps).value_or(""));
}

const quest::QuestFile& FileOf(QuestWorkspace& workspace, const std::string& path) {
    const quest::QuestFile* file = workspace.FileAt(path);
    if (!file)
        throw Refusal(Refusal::Kind::NotInQuest,
                      path + " is not a file of the quest in " + workspace.Dir());
    return *file;
}

Cursor CursorOnLine(QuestWorkspace& workspace, const quest::QuestFile& file, int line) {
    Cursor cursor;
    cursor.file = &file;
    cursor.map = &workspace.MapOf(file);
    cursor.line = line;
    cursor.line_start = cursor.map->QuestLineStart(line);
    cursor.text = cursor.map->QuestLine(line);
    const auto section = SectionOfLine(file, line);
    if (!section) {
        cursor.tokens = TokenizeLine(SectionKind::Other, cursor.text);
        return cursor;
    }
    cursor.header = file.index->HeaderAt(*section).text;
    cursor.kind = KindOfSection(cursor.header);
    cursor.step_count = cursor.kind == SectionKind::Action ? StepCount(file, *section) : 0;
    LineTokens tokens = TokensOfLine(cursor.kind, cursor.text, cursor.step_count);
    cursor.tokens = std::move(tokens.tokens);
    cursor.never_runs = tokens.never_runs;
    return cursor;
}

Cursor CursorAt(QuestWorkspace& workspace, const quest::QuestFile& file, Position at) {
    const TextMap& map = workspace.MapOf(file);
    const std::size_t offset = map.OffsetOf(at);
    Cursor cursor = CursorOnLine(workspace, file, map.QuestLineAt(offset));
    cursor.column = offset - cursor.line_start;
    cursor.token = TokenAt(cursor.tokens, cursor.column);
    return cursor;
}

std::vector<Occurrence> Occurrences(QuestWorkspace& workspace, TokenKind kind,
                                    std::string_view text_wanted,
                                    std::optional<std::int16_t> location_wanted) {
    std::vector<Occurrence> found;
    for (const quest::QuestFile* file : workspace.Files()) {
        const TextMap& map = workspace.MapOf(*file);
        ForEachLineTokens(*file, map, [&](int line, std::string_view text, auto tokens_of) {
            if (!location_wanted && !MayHold(text, text_wanted))
                return;
            for (const Token& token : tokens_of().tokens) {
                // A joined name or number once, at its first piece.
                if (token.kind != kind || token.begin != token.whole_begin)
                    continue;
                const std::string_view token_text = TokenValue(token, text);
                if (location_wanted ? token.location != location_wanted : token_text != text_wanted)
                    continue;
                found.push_back({file, line, map.QuestLineStart(line), token,
                                 std::string(token_text), !text.empty() && text.front() == '<'});
            }
        });
    }
    return found;
}

Location LocationOf(QuestWorkspace& workspace, const Occurrence& occurrence) {
    return LocationOf(workspace, *occurrence.file,
                      occurrence.line_start + occurrence.token.whole_begin,
                      occurrence.line_start + occurrence.token.whole_end);
}

Location LocationOf(QuestWorkspace& workspace, const quest::QuestFile& file, std::size_t begin,
                    std::size_t end) {
    return {workspace.PathOf(file.name), workspace.MapOf(file).RangeOf(begin, end)};
}

}  // namespace morvane::language
