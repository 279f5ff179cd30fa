/*
 * Builds Cursor values for a file of the workspace. CursorOnLine fills in the quest line, its byte
 * offset, the header and kind of the section around it, and the line's tokens. CursorAt turns an
 * editor position into a byte offset, then into a quest line, and adds the column and the token
 * under it. Occurrences scans every file for tokens of one kind, matching them either by text or
 * by location number.
 */
#include "language/cursor.h"

#include "shared/numbers.h"

namespace morvane::language {

// Returns everything before the first '=', or the whole line when it has no '='.
std::string_view Cursor::Key() const {
    if (!text.empty() && text.front() == '<')
        return {};
    return text.substr(0, text.find('='));
}

namespace {

// Walks the headers in index order and keeps the last one that opens at or before `line`, stopping
// at the first that opens later. This only works if headers are indexed by increasing line. The
// result is empty for a line above every header.
std::string_view HeaderOfLine(const quest::QuestFile& file, int line) {
    const shared::SectionIndex& index = *file.index;
    std::string_view header;
    for (std::size_t id = 0; id < index.SectionCount(); ++id) {
        const auto opening = index.HeaderAt(id);
        if (static_cast<int>(opening.line) > line)
            break;
        header = opening.text;
    }
    return header;
}

}  // namespace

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
    cursor.header = HeaderOfLine(file, line);
    cursor.kind = cursor.header.empty() ? SectionKind::Other : KindOfSection(cursor.header);
    cursor.tokens = TokenizeLine(cursor.kind, cursor.text);
    return cursor;
}

Cursor CursorAt(QuestWorkspace& workspace, const quest::QuestFile& file, Position at) {
    const TextMap& map = workspace.MapOf(file);
    const std::size_t offset = map.OffsetOf(at);
    Cursor cursor = CursorOnLine(workspace, file, map.QuestLineAt(offset));
    // The column is a byte count from the start of the quest line. For example, offset 57 on a
    // line that starts at 50 gives column 7.
    cursor.column = offset - cursor.line_start;
    cursor.token = TokenAt(cursor.tokens, cursor.column);
    return cursor;
}

// Empty when the number read from the text does not fit in 16 bits.
std::optional<std::int16_t> LocationNumber(std::string_view text) {
    return shared::ToInt16(shared::ReadNumber(text));
}

std::vector<Occurrence> Occurrences(QuestWorkspace& workspace, TokenKind kind,
                                    std::string_view text_wanted,
                                    std::optional<std::int16_t> location_wanted) {
    std::vector<Occurrence> found;
    for (const quest::QuestFile* file : workspace.Files()) {
        const TextMap& map = workspace.MapOf(*file);
        // When a location is wanted, every line is tokenized, because the match then goes by the
        // number read from each token and not by its text.
        ForEachLine(*file, map, [&](SectionKind section, int line, std::string_view text) {
            // Cheap test first: most lines do not hold the text at all.
            if (!location_wanted && text.find(text_wanted) == std::string_view::npos)
                return;
            for (const Token& token : TokenizeLine(section, text)) {
                if (token.kind != kind)
                    continue;
                const std::string_view token_text =
                    text.substr(token.begin, token.end - token.begin);
                // The match is by location number when one is wanted, otherwise by exact token
                // text, never by both.
                if (location_wanted ? LocationNumber(token_text) != location_wanted
                                    : token_text != text_wanted)
                    continue;
                // on_header marks a token found on a section header line.
                found.push_back({file, line, map.QuestLineStart(line), token, token_text,
                                 !text.empty() && text.front() == '<'});
            }
        });
    }
    return found;
}

// Turns the file's byte offsets into an editor range on the file's workspace path.
Location LocationOf(QuestWorkspace& workspace, const quest::QuestFile& file, std::size_t begin,
                    std::size_t end) {
    return {workspace.PathOf(file.name), workspace.MapOf(file).RangeOf(begin, end)};
}

}  // namespace morvane::language
