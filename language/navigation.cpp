// Go to definition, references, hover, the outline and rename.
#include <algorithm>
#include <sstream>

#include "language/cursor.h"
#include "language/language.h"
#include "lint/condition_verdict.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::language {

namespace keys = shared::keys;

namespace {

// Quest text stays in the file's own bytes elsewhere in the code. This converts it to UTF-8 with
// the encoding the file's text map reports, for hover and outline texts.
std::string Utf8(QuestWorkspace& workspace, const quest::QuestFile& file, std::string_view text) {
    return ToUtf8(text, workspace.MapOf(file).GetEncoding());
}

// The name must match a declaration byte for byte, and the first match wins. A null result means
// the name is undeclared, which Definition, the variable hover and rename all branch on.
const quest::DeclaredVariable* Declared(const quest::Quest& quest, std::string_view name) {
    for (const quest::DeclaredVariable& variable : quest.variables) {
        if (variable.name == name)
            return &variable;
    }
    return nullptr;
}

// The value of line `line` of `file` as [begin, end) offsets.
std::pair<std::size_t, std::size_t> ValueSpan(QuestWorkspace& workspace,
                                              const quest::QuestFile& file, int line) {
    // The offsets point into the file's text as its text map holds it. For a quest line
    // "Var1A=gold" starting at offset 100 the span is [106, 110); a line without "=" gives its
    // whole span.
    const TextMap& map = workspace.MapOf(file);
    const std::size_t start = map.QuestLineStart(line);
    const std::string_view text = map.QuestLine(line);
    const std::size_t equals = text.find('=');
    return equals == std::string_view::npos ? std::pair{start, start + text.size()}
                                            : std::pair{start + equals + 1, start + text.size()};
}

// The location's header line, in the file the game reads it from.
std::optional<Location> LocationHeader(QuestWorkspace& workspace, std::int16_t number) {
    // quest.LocationFile picks the file the game reads the location from. The result is nullopt
    // when no file holds the location or that file has no matching header section, and otherwise
    // covers the header line without its break.
    const quest::Quest& quest = workspace.Quest();
    const auto owner = quest.LocationFile(number);
    if (!owner)
        return std::nullopt;
    const quest::QuestFile& file = quest.File(*owner);
    const auto section = file.Find(keys::LocHeader(number));
    if (!section)
        return std::nullopt;
    const TextMap& map = workspace.MapOf(file);
    const std::size_t start = map.QuestLineStart(section->line);
    return LocationOf(workspace, file, start, start + map.QuestLine(section->line).size());
}

// Gives an empty title when the quest has no such location. The title stays in quest bytes for the
// caller to convert.
std::string Title(const quest::Quest& quest, std::int16_t number) {
    const auto section = quest.Location(number);
    return section ? section->Value(keys::kTitle) : std::string();
}

}  // namespace

std::optional<Location> Definition(QuestWorkspace& workspace, const std::string& path,
                                   Position at) {
    const Cursor cursor = CursorAt(workspace, FileOf(workspace, path), at);
    if (!cursor.token)
        return std::nullopt;
    const Token& token = *cursor.token;
    const std::string_view text = cursor.TokenText(token);
    // The token kind decides the target. A location number goes to its header, a declared variable
    // to the value of its declaring line in the main file, and a resource file name to the start
    // of that file, an empty range at its path.
    switch (token.kind) {
        case TokenKind::Location: {
            const auto number = LocationNumber(text);
            return number ? LocationHeader(workspace, *number) : std::nullopt;
        }
        case TokenKind::Variable: {
            const quest::DeclaredVariable* variable = Declared(workspace.Quest(), text);
            // An undeclared name, or one whose declaration line is 0, has no place to go to.
            if (!variable || variable->line == 0)
                return std::nullopt;
            const auto [begin, end] = ValueSpan(workspace, workspace.Quest().main, variable->line);
            return LocationOf(workspace, workspace.Quest().main, begin, end);
        }
        case TokenKind::FileName:
            return Location{workspace.PathOf(std::string(text)), Range{}};
        default:
            return std::nullopt;
    }
}

std::vector<Location> References(QuestWorkspace& workspace, const std::string& path, Position at,
                                 bool include_declaration) {
    const Cursor cursor = CursorAt(workspace, FileOf(workspace, path), at);
    std::vector<Location> result;
    if (!cursor.token)
        return result;
    const Token& token = *cursor.token;
    const std::string_view text = cursor.TokenText(token);
    std::vector<Occurrence> found;
    // Only location numbers and variable names have references; any other token gives an empty
    // list.
    if (token.kind == TokenKind::Location) {
        const auto number = LocationNumber(text);
        if (!number)
            return result;
        // A header occurrence survives only with include_declaration, a token past column 0, and a
        // line that CursorOnLine reads as a Location section; every other header occurrence is
        // dropped.
        for (const Occurrence& occurrence :
             Occurrences(workspace, TokenKind::Location, {}, number)) {
            // Headers are where the location stands, not ways to it; its own
            // header is its declaration.
            if (occurrence.on_header &&
                !(include_declaration && occurrence.token.begin > 0 &&
                  CursorOnLine(workspace, *occurrence.file, occurrence.line).kind ==
                      SectionKind::Location))
                continue;
            found.push_back(occurrence);
        }
    } else if (token.kind == TokenKind::Variable) {
        // Declaring tokens are the Var<n>A values; every read or written use is listed either way.
        for (const Occurrence& occurrence : Occurrences(workspace, TokenKind::Variable, text, {})) {
            if (occurrence.token.declares && !include_declaration)
                continue;
            found.push_back(occurrence);
        }
    } else {
        return result;
    }
    // Occurrence columns are bytes within their quest line, so they are shifted by the line's
    // start before the text map turns them into editor ranges.
    for (const Occurrence& occurrence : found)
        result.push_back(LocationOf(workspace, *occurrence.file,
                                    occurrence.line_start + occurrence.token.begin,
                                    occurrence.line_start + occurrence.token.end));
    return result;
}

namespace {

// The result reads as location 5, its title in quotes, then the owning file's name. A number no
// file holds still gets a line saying so, so hovering an exit to a missing location explains
// itself.
std::string LocationHover(QuestWorkspace& workspace, std::int16_t number) {
    const quest::Quest& quest = workspace.Quest();
    const auto owner = quest.LocationFile(number);
    if (!owner)
        return "location " + std::to_string(number) + ": no quest file holds it";
    const quest::QuestFile& file = quest.File(*owner);
    return "location " + std::to_string(number) + " \"" +
           Utf8(workspace, file, Title(quest, number)) + "\" in " + file.name;
}

std::string VariableHover(QuestWorkspace& workspace, std::string_view name) {
    const quest::Quest& quest = workspace.Quest();
    const quest::QuestFile& main = quest.main;
    const quest::DeclaredVariable* variable = Declared(quest, name);
    std::string text = "variable \"" + Utf8(workspace, main, name) + "\"";
    if (!variable) {
        text += ": the main file does not declare it, so it reads as 0";
    } else {
        const auto section = main.Find(keys::kVariables);
        // The start value is the Var<n>N value at the declaration's index, read as a number and
        // narrowed to 16 bits. A missing, unreadable or out-of-range value shows as 0.
        const std::string start =
            section ? section->Value(keys::VarValueKey(variable->index)) : std::string();
        text += ", starts at " +
                std::to_string(shared::ToInt16(shared::ReadNumber(start)).value_or(0)) + " (Var " +
                std::to_string(variable->index) + "N)";
    }
    std::vector<std::string> changes;
    // Changers are the tokens marked writes (#, $, r and V's first name); the declaration carries
    // declares, not writes, so it is not counted. At most 10 are listed: 13 changers show 10
    // followed by "and 3 more".
    for (const Occurrence& occurrence : Occurrences(workspace, TokenKind::Variable, name, {})) {
        if (occurrence.token.writes)
            changes.push_back(occurrence.file->name + ":" + std::to_string(occurrence.line));
    }
    if (changes.empty()) {
        text += "; no step changes it";
    } else {
        text += "; changed by the steps at ";
        for (std::size_t i = 0; i < changes.size() && i < 10; ++i)
            text += (i ? ", " : "") + changes[i];
        if (changes.size() > 10)
            text += " and " + std::to_string(changes.size() - 10) + " more";
    }
    return text;
}

// A compared number as the author wrote it: 4, 2.5, -1.
std::string NumberText(double number) {
    // Precision 15 in the default format prints the shortest form up to 15 significant digits: 4
    // as "4" and 2.5 as "2.5", where std::to_string would give "4.000000".
    std::ostringstream text;
    text.precision(15);
    text << number;
    return text.str();
}

// The checker's verdict of a condition and how the engine reads it.
std::string ConditionHover(QuestWorkspace& workspace, const quest::QuestFile& file,
                           const std::string& condition) {
    const quest::Quest& quest = workspace.Quest();
    // JudgeCondition asks through the callback whether each name in the condition is declared in
    // this quest.
    const lint::ConditionVerdict verdict = lint::JudgeCondition(
        condition, [&quest](const std::string& name) { return quest.IsDeclared(name); });
    std::string text = "condition \"" + Utf8(workspace, file, condition) + "\": ";
    // The checks run from the plainest case: an empty condition first, then a verdict the checker
    // could not reach, then never, always, and finally the mixed case.
    if (condition.empty())
        text += "empty, so it always holds";
    else if (!verdict.judged)
        text += "too many combinations to judge";
    else if (!verdict.can_hold)
        text += "never holds";
    else if (!verdict.can_fail)
        text += "always holds";
    else
        text += "holds for some values and fails for others";
    std::vector<std::string> lines;
    for (const lint::Comparison& comparison : verdict.comparisons) {
        std::string line = "\n- the '" + std::string(1, comparison.op) + "' test reads the name '" +
                           Utf8(workspace, file, comparison.name) + "' against " +
                           NumberText(comparison.number);
        if (!quest.IsDeclared(comparison.name))
            line += " (no variable has that name: it reads as 0)";
        // The whole text and a half may make the same test.
        if (std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    }
    for (const std::string& line : lines)
        text += line;
    return text;
}

// The condition a cursor stands in, if any: a "YslA"/"Ysl" value, or the
// condition of a ":" step ahead of the cursor's column.
std::optional<std::string> ConditionAt(const Cursor& cursor) {
    // In a location, a YslA or Ysl value is wholly a condition, whatever the column. On a step
    // line whose "=" is at column 5, ":a>1:L5" has its second colon at column 5+1+4=10: a cursor
    // at or before that column gets "a>1", and one on "L5" gets nothing. Only the first condition
    // of a step is found this way.
    const std::string_view key = cursor.Key();
    const std::size_t equals = cursor.text.find('=');
    if (key.empty() || equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view value = cursor.text.substr(equals + 1);
    if (cursor.kind == SectionKind::Location &&
        (IndexOfKey(key, keys::kYslA) || IndexOfKey(key, keys::kYsl)))
        return std::string(value);
    if (cursor.kind == SectionKind::Action && IndexOfKey(key, keys::kStep) && !value.empty() &&
        value.front() == ':') {
        const std::size_t colon = value.find(':', 1);
        if (colon == std::string_view::npos || cursor.column <= equals + 1 + colon)
            return shared::TextBefore(value.substr(1), ":");
    }
    return std::nullopt;
}

std::string StepHover(QuestWorkspace& workspace, const Cursor& cursor, const Token& token) {
    // For L, * and R it scans for the argument, stopping at the first token that starts right
    // behind the letter or at the first later Location token. Only a Location token adds its
    // location hover, so "L5" gives the summary, then "location 5 ..." on the next line.
    const char letter = cursor.text[token.begin];
    std::string text =
        "step " + std::string(1, letter) + ": " + std::string(StepLetterSummary(letter));
    if (letter == 'L' || letter == '*' || letter == 'R') {
        for (const Token& next : cursor.tokens) {
            if (next.begin == token.end ||
                (next.begin > token.end && next.kind == TokenKind::Location)) {
                if (next.kind == TokenKind::Location) {
                    if (const auto number = LocationNumber(cursor.TokenText(next)))
                        text += "\n" + LocationHover(workspace, *number);
                }
                break;
            }
        }
    }
    return text;
}

}  // namespace

std::optional<HoverText> Hover(QuestWorkspace& workspace, const std::string& path, Position at) {
    const quest::QuestFile& file = FileOf(workspace, path);
    const Cursor cursor = CursorAt(workspace, file, at);
    if (!cursor.token)
        return std::nullopt;
    const Token& token = *cursor.token;
    const std::string_view text = cursor.TokenText(token);
    std::string shown;
    // The enclosing condition is worked out once here. A Variable hover appends the condition's
    // verdict, while keys, operators and numbers on a condition line show that verdict alone;
    // texts, file names and headers give no hover.
    const auto condition = ConditionAt(cursor);
    switch (token.kind) {
        case TokenKind::Location:
            if (const auto number = LocationNumber(text))
                shown = LocationHover(workspace, *number);
            break;
        case TokenKind::Variable:
            shown = VariableHover(workspace, text);
            if (condition)
                shown += "\n\n" + ConditionHover(workspace, file, *condition);
            break;
        case TokenKind::StepLetter:
            shown = StepHover(workspace, cursor, token);
            break;
        case TokenKind::Key:
        case TokenKind::Operator:
        case TokenKind::Number:
            if (condition)
                shown = ConditionHover(workspace, file, *condition);
            break;
        default:
            break;
    }
    // An empty text, for example from a location number that does not parse, gives no hover at
    // all.
    if (shown.empty())
        return std::nullopt;
    return HoverText{shown, cursor.Range(token)};
}

std::string StepMeaning(QuestWorkspace& workspace, const std::string& path, int line) {
    const quest::QuestFile& file = FileOf(workspace, path);
    const Cursor cursor = CursorOnLine(workspace, file, line);
    // Only step lines of action sections have a meaning. Every StepLetter token is taken in column
    // order, so ":a>1:L5" gives the condition's hover, a line break, then the L step's hover.
    if (cursor.kind != SectionKind::Action || !IndexOfKey(cursor.Key(), keys::kStep))
        return {};
    // The letters in order: ":" for each condition, the command last.
    std::string meaning;
    for (const Token& token : cursor.tokens) {
        if (token.kind != TokenKind::StepLetter)
            continue;
        if (!meaning.empty())
            meaning += "\n";
        // The condition text runs from just behind this ":" up to the next one, the same cut
        // TokenizeStep makes.
        if (cursor.text[token.begin] == ':')
            meaning += ConditionHover(workspace, file,
                                      shared::TextBefore(cursor.text.substr(token.end), ":"));
        else
            meaning += StepHover(workspace, cursor, token);
    }
    return meaning;
}

namespace {

Symbol MakeSymbol(const std::string& name, SymbolKind kind, Range range, Range selection) {
    // Empty names become "(empty)", so no outline entry has an empty name.
    return Symbol{name.empty() ? std::string("(empty)") : name, kind, range, selection, {}};
}

}  // namespace

// Top-level symbols come from the file's section index. Action and Other sections never stand
// alone, a location takes in the action sections right behind it, and every other kind becomes a
// plain Section named by its header.
std::vector<Symbol> Symbols(QuestWorkspace& workspace, const std::string& path) {
    const quest::QuestFile& file = FileOf(workspace, path);
    const TextMap& map = workspace.MapOf(file);
    const shared::SectionIndex& index = *file.index;
    std::vector<Symbol> symbols;
    const auto line_span = [&map](int line) {
        const std::size_t start = map.QuestLineStart(line);
        return std::pair{start, start + map.QuestLine(line).size()};
    };
    const std::size_t count = index.SectionCount();
    for (std::size_t id = 0; id < count; ++id) {
        const auto header = index.HeaderAt(id);
        const SectionKind kind = KindOfSection(header.text);
        if (kind == SectionKind::Action || kind == SectionKind::Other)
            continue;
        // A location runs on over its action sections.
        std::size_t last = id;
        while (kind == SectionKind::Location && last + 1 < count &&
               KindOfSection(index.HeaderAt(last + 1).text) == SectionKind::Action)
            ++last;
        const int first_line = static_cast<int>(header.line);
        // The symbol ends on the line before the next section's header, or at QuestLineCount when
        // no section follows. std::max keeps the end from falling before the header line.
        const int end_line = last + 1 < count ? static_cast<int>(index.HeaderAt(last + 1).line) - 1
                                              : map.QuestLineCount();
        const auto [head_begin, head_end] = line_span(first_line);
        const std::size_t tail_end = line_span(std::max(first_line, end_line)).second;
        std::string name = Utf8(workspace, file, header.text);
        SymbolKind symbol_kind = SymbolKind::Section;
        if (kind == SectionKind::Location) {
            // KindOfSection answers Location only when LocationOfHeader succeeds, so the number is
            // present here. The name then reads as the number, a blank and the title, such as "12
            // title".
            const auto number = shared::LocationOfHeader(header.text);
            const std::string title(index.FindValue(id, keys::kTitle).value_or(""));
            name = std::to_string(*number) + " " + Utf8(workspace, file, title);
            symbol_kind = SymbolKind::Location;
        }
        Symbol symbol = MakeSymbol(name, symbol_kind, map.RangeOf(head_begin, tail_end),
                                   map.RangeOf(head_begin, head_end));
        // Each child is one line: a location's action texts (Actn keys), the declared names
        // (Var<n>A) and the resource file names (Res<n>). Each child is named by its line's value.
        auto lines = index.Lines(id);
        for (shared::SectionLine line; lines.Next(line);) {
            std::optional<SymbolKind> child_kind;
            if (kind == SectionKind::Location && IndexOfKey(line.key, keys::kActn))
                child_kind = SymbolKind::Action;
            else if (kind == SectionKind::Variables && IndexOfKey(line.key, "Var", "A"))
                child_kind = SymbolKind::Variable;
            else if (kind == SectionKind::ResFiles && IndexOfKey(line.key, "Res"))
                child_kind = SymbolKind::ResourceFile;
            if (!child_kind)
                continue;
            const auto [begin, end] = line_span(static_cast<int>(line.line));
            const Range child_range = map.RangeOf(begin, end);
            symbol.children.push_back(MakeSymbol(Utf8(workspace, file, line.value), *child_kind,
                                                 child_range, child_range));
        }
        symbols.push_back(std::move(symbol));
    }
    return symbols;
}

std::string InvalidNameReason(const quest::Quest& quest, const std::string& name) {
    if (name.empty())
        return "a variable needs a name";
    // These are the characters TokenizeCondition and TokenizeNamed cut at, plus line breaks.
    if (name.find_first_of("&@=><^+*:\r\n") != std::string::npos)
        return "a variable's name cannot hold any of & @ = > < ^ + * : (conditions and steps "
               "would cut it there)";
    if (name.front() == ' ' || name.back() == ' ' || name.front() == '\t' || name.back() == '\t')
        return "a name with a blank at either end would not match the name in conditions";
    if (name.front() == '<')
        return "a name cannot begin with \"<\"";
    // Every declared name is refused here, the variable's own name too. Rename returns before this
    // check when the name stays the same.
    if (quest.IsDeclared(name))
        return "the quest already has a variable \"" + name + "\"";
    return {};
}

namespace {

// The cursor on a declared variable's name at `at`, or Refusal.
Cursor VariableToRename(QuestWorkspace& workspace, const std::string& path, Position at) {
    // A name that conditions or steps use but that no Var<n>A line declares is refused as well.
    Cursor cursor = CursorAt(workspace, FileOf(workspace, path), at);
    if (!cursor.token || cursor.token->kind != TokenKind::Variable ||
        !Declared(workspace.Quest(), cursor.TokenText(*cursor.token)))
        throw Refusal(Refusal::Kind::CannotRename,
                      "only the name of a declared variable can be renamed here");
    return cursor;
}

}  // namespace

RenameTarget PrepareRename(QuestWorkspace& workspace, const std::string& path, Position at) {
    const Cursor cursor = VariableToRename(workspace, path, at);
    // The placeholder is the current name converted to UTF-8 for the editor.
    return {cursor.Range(*cursor.token),
            Utf8(workspace, *cursor.file, cursor.TokenText(*cursor.token))};
}

FileEdits Rename(QuestWorkspace& workspace, const std::string& path, Position at,
                 const std::string& new_name) {
    const Cursor cursor = VariableToRename(workspace, path, at);
    const std::string old_name(cursor.TokenText(*cursor.token));
    // The new name is encoded with the main file's encoding, where the declarations live, so it
    // can be compared with the old bytes and checked.
    const std::string bytes =
        FromUtf8(new_name, workspace.MapOf(workspace.Quest().main).GetEncoding());
    if (bytes == old_name)
        return {};
    const std::string why = InvalidNameReason(workspace.Quest(), bytes);
    if (!why.empty())
        throw Refusal(Refusal::Kind::CannotRename, "cannot rename to \"" + new_name + "\": " + why);
    FileEdits edits;
    // Occurrences yields each token of the old name in every quest file, the declaring Var<n>A
    // value included, so the declaration is renamed with its uses. Edits are grouped by each
    // file's path and carry the UTF-8 name.
    for (const Occurrence& occurrence : Occurrences(workspace, TokenKind::Variable, old_name, {})) {
        const TextMap& map = workspace.MapOf(*occurrence.file);
        edits[workspace.PathOf(occurrence.file->name)].push_back(
            {map.RangeOf(occurrence.line_start + occurrence.token.begin,
                         occurrence.line_start + occurrence.token.end),
             new_name});
    }
    return edits;
}

}  // namespace morvane::language
