// Completion, the sure fixes (code actions) and colouring (semantic tokens).
#include <algorithm>
#include <set>

#include "check/language/cursor.h"
#include "check/lsp/features.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::lsp {

namespace keys = shared::keys;

namespace {

// These are the protocol's CompletionItemKind numbers for property, keyword, variable, reference
// and module.
constexpr int kItemProperty = 10;
constexpr int kItemKeyword = 14;
constexpr int kItemVariable = 6;
constexpr int kItemReference = 18;
constexpr int kItemModule = 9;

// insertText is set only when given; otherwise the editor inserts the label.
Json Item(const std::string& label, int kind, const std::string& detail,
          const std::string& insert = {}) {
    Json item{{"label", label}, {"kind", kind}, {"detail", detail}};
    if (!insert.empty())
        item["insertText"] = insert;
    return item;
}

// One item per declared, non-empty name. Its detail is the starting value read from the variables
// section by the variable's index (empty when there is no section). Both are converted from the
// main file's encoding to UTF-8.
void AddVariables(QuestWorkspace& workspace, Json& items) {
    const check::Quest& quest = workspace.Quest();
    const Encoding encoding = workspace.MapOf(quest.main).GetEncoding();
    const auto section = quest.main.Find(keys::kVariables);
    for (const check::DeclaredVariable& variable : quest.variables) {
        if (variable.name.empty())
            continue;
        const std::string start =
            section ? section->Value(keys::VarValueKey(variable.index)) : std::string();
        items.push_back(Item(ToUtf8(variable.name, encoding), kItemVariable,
                             "variable, starts at " + ToUtf8(start, encoding)));
    }
}

// One item per numbered location, labelled by its number. The detail is the title from the file
// that holds the location, in that file's encoding, followed by the file's name.
void AddLocations(QuestWorkspace& workspace, Json& items) {
    const check::Quest& quest = workspace.Quest();
    for (const auto& [number, owner] : quest.location_file) {
        const check::QuestFile& file = quest.File(owner);
        const auto section = quest.Location(number);
        const std::string title = section ? section->Value(keys::kTitle) : std::string();
        items.push_back(
            Item(std::to_string(number), kItemReference,
                 ToUtf8(title, workspace.MapOf(file).GetEncoding()) + " (" + file.name + ")"));
    }
}

void AddStepLetters(Json& items) {
    for (const char letter : kStepLetters)
        items.push_back(
            Item(std::string(1, letter), kItemKeyword, std::string(StepLetterSummary(letter))));
}

// What a step's text up to the cursor asks for next.
void CompleteStep(QuestWorkspace& workspace, std::string_view typed, Json& items) {
    // With nothing typed yet, the choice is the step letter itself.
    if (typed.empty())
        return AddStepLetters(items);
    const char letter = typed.front();
    const std::string_view argument = typed.substr(1);
    switch (letter) {
        case 'L':
        case '*':
        case 'R':
            // Locations are offered only while the argument is still digits, spaces or a minus
            // sign; once other text is typed, nothing is offered.
            if (argument.find_first_not_of(" 0123456789-") == std::string_view::npos)
                AddLocations(workspace, items);
            return;
        case '#':
        case '$':
        case 'r':
            // Variables are offered only before the first "+", "*" or "=" of the argument.
            if (argument.find_first_of("+*=") == std::string_view::npos)
                AddVariables(workspace, items);
            return;
        case 'V':
            AddVariables(workspace, items);
            return;
        // Before the second colon the cursor is in the variable part. After it the rest is
        // completed as a step again: ":x:L" recurses with "L", whose empty argument offers
        // locations.
        case ':': {
            const std::size_t colon = argument.find(':');
            if (colon == std::string_view::npos)
                return AddVariables(workspace, items);
            return CompleteStep(workspace, argument.substr(colon + 1), items);
        }
        default:
            return;
    }
}

// The keys a section of `kind` reads.
void AddKeys(const Cursor& cursor, Json& items) {
    std::vector<std::string> names;
    switch (cursor.kind) {
        case SectionKind::Location:
            names = {"Title", "ActNum", "TextNum", "YslA 1", "Actn_ 1", "Ysl 1", "Text 1"};
            for (const std::string_view exit : keys::kExitKeys)
                names.emplace_back(exit);
            break;
        case SectionKind::Action:
            names = {"Steps", "S 1"};
            break;
        case SectionKind::Header:
            names = {"Name", "Author", "BPSlots", "VarShowed", "VarPt", "MaxPt", "About"};
            break;
        case SectionKind::ResFiles:
            names = {"Num", "Res 1"};
            break;
        case SectionKind::Variables:
            names = {"Num", "Var 1A", "Var 1N"};
            break;
        case SectionKind::Other:
            break;
    }
    // Each key is offered as "Key=" and inserts the equals sign too.
    for (const std::string& name : names)
        items.push_back(Item(name + "=", kItemProperty, "key", name + "="));
}

void AddHeaders(QuestWorkspace& workspace, const Cursor& cursor, Json& items) {
    for (const std::string_view header :
         {keys::kHeader, keys::kResFiles, keys::kVariables, keys::kEnd})
        items.push_back(Item(std::string(header), kItemModule, "section"));
    const auto& locations = workspace.Quest().location_file;
    // location_file is ordered by number, so rbegin is the highest; a new location gets the next
    // number, or 1 when there are none, and it is offered only while it fits in int16.
    const int next = locations.empty() ? 1 : locations.rbegin()->first + 1;
    if (next <= 32767)
        items.push_back(
            Item(keys::LocHeader(static_cast<std::int16_t>(next)), kItemModule, "a new location"));
    // Inside a location's section, the action headers 1 through its ActNum are offered, at most
    // 100 of them; a missing section counts as 0 actions.
    if (const auto number = shared::LocationOfHeader(cursor.header)) {
        const auto section = cursor.file->Find(cursor.header);
        const int actions =
            section ? static_cast<int>(shared::ReadNumber(section->Value(keys::kActNum))) : 0;
        for (int i = 1; i <= actions && i <= 100; ++i)
            items.push_back(Item(keys::ActHeader(*number, i), kItemModule,
                                 "the steps of action " + std::to_string(i)));
    }
}

}  // namespace

Json CompleteAt(QuestWorkspace& workspace, const check::QuestFile& file, Position at) {
    const Cursor cursor = CursorAt(workspace, file, at);
    Json items = Json::array();
    const std::size_t equals = cursor.text.find('=');
    // On an empty line or a header line, headers are offered when the cursor is at column 0 or 1
    // or the line is a header. Keys are also offered on an empty line.
    if (cursor.text.empty() || cursor.text.front() == '<') {
        if (cursor.column <= 1 || cursor.text.front() == '<')
            AddHeaders(workspace, cursor, items);
        if (cursor.text.empty())
            AddKeys(cursor, items);
        return items;
    }
    // With no "=" yet, or the cursor at or before it, the cursor is on the key.
    if (equals == std::string_view::npos || cursor.column <= equals) {
        AddKeys(cursor, items);
        return items;
    }
    const std::string_view key = cursor.text.substr(0, equals);
    // `typed` is the value from just after "=" up to the cursor, so completion ignores text to the
    // right of the cursor.
    const std::string_view typed = cursor.text.substr(equals + 1, cursor.column - equals - 1);
    const bool exit = std::find(std::begin(keys::kExitKeys), std::end(keys::kExitKeys), key) !=
                      std::end(keys::kExitKeys);
    if (cursor.kind == SectionKind::Location && exit)
        AddLocations(workspace, items);
    else if (cursor.kind == SectionKind::Location &&
             (IndexOfKey(key, keys::kYslA) || IndexOfKey(key, keys::kYsl)))
        AddVariables(workspace, items);
    else if (cursor.kind == SectionKind::Action && IndexOfKey(key, keys::kStep))
        CompleteStep(workspace, typed, items);
    else if (cursor.kind == SectionKind::Header && (key == keys::kVarShowed || key == keys::kVarPt))
        AddVariables(workspace, items);
    return items;
}

namespace {

// The entries a count counts, by the kind of its section.
struct CountedEntries {
    std::string_view word;
    std::string_view suffix;
};

// This maps a count key to the keys it counts in that kind of section; for example, Variables' Num
// counts "Var 1A", "Var 2A" and so on.
std::optional<CountedEntries> EntriesOfCount(SectionKind kind, std::string_view key) {
    if (kind == SectionKind::Location && key == keys::kActNum)
        return CountedEntries{keys::kActn, ""};
    if (kind == SectionKind::Location && key == keys::kTextNum)
        return CountedEntries{keys::kText, ""};
    if (kind == SectionKind::Action && key == keys::kSteps)
        return CountedEntries{keys::kStep, ""};
    if (kind == SectionKind::ResFiles && key == keys::kNum)
        return CountedEntries{"Res", ""};
    if (kind == SectionKind::Variables && key == keys::kNum)
        return CountedEntries{"Var", "A"};
    return std::nullopt;
}

// The count key whose entries `key` is one of.
std::optional<std::string_view> CountOfEntry(SectionKind kind, std::string_view key) {
    // Each count key is tried for this section kind, and the one whose entries match `key` is
    // returned; in Variables, "Var 2A" leads back to Num.
    for (const std::string_view count : {keys::kActNum, keys::kTextNum, keys::kSteps, keys::kNum}) {
        const auto entries = EntriesOfCount(kind, count);
        if (entries && IndexOfKey(key, entries->word, entries->suffix))
            return count;
    }
    return std::nullopt;
}

Json Edit(const TextMap& map, std::size_t begin, std::size_t end, const std::string& text) {
    return Json{{"range", RangeOf(map, begin, end)}, {"newText", text}};
}

// Diagnostics of the request on quest line `line` with one of `codes`.
Json DiagnosticsOn(const Json& diagnostics, int editor_line, std::set<std::string> codes) {
    Json matching = Json::array();
    for (const Json& diagnostic : diagnostics) {
        if (!diagnostic.is_object() || !diagnostic.contains("range") ||
            !diagnostic.contains("code") || !diagnostic["code"].is_string())
            continue;
        if (diagnostic["range"]["start"].value("line", -1) == editor_line &&
            codes.count(diagnostic["code"].get<std::string>()))
            matching.push_back(diagnostic);
    }
    return matching;
}

// "Set ActNum to 4" when the entries stand numbered 1..4 and nothing else.
std::optional<Json> CountFix(const Cursor& cursor, const Json& diagnostics,
                             const std::string& uri) {
    const std::string_view key = cursor.Key();
    std::optional<std::string_view> count_key;
    // The fix is offered from the count line or from any of its entry lines.
    if (EntriesOfCount(cursor.kind, key))
        count_key = key;
    else
        count_key = CountOfEntry(cursor.kind, key);
    if (!count_key)
        return std::nullopt;
    const shared::SectionIndex& index = *cursor.file->index;
    const auto id = index.SectionId(cursor.header);
    if (!id)
        return std::nullopt;
    const auto count_line = index.FindLine(*id, *count_key);
    if (!count_line)
        return std::nullopt;
    const CountedEntries entries = *EntriesOfCount(cursor.kind, *count_key);
    std::set<long long> numbers;
    // The count line is included so its own diagnostics are attached to the fix too.
    std::set<int> entry_lines{static_cast<int>(count_line->line)};
    auto lines = index.Lines(*id);
    for (shared::SectionLine line; lines.Next(line);) {
        if (const auto number = IndexOfKey(line.key, entries.word, entries.suffix)) {
            numbers.insert(*number);
            entry_lines.insert(static_cast<int>(line.line));
        }
    }
    const long long highest = numbers.empty() ? 0 : *numbers.rbegin();
    // A sure count needs the entries to be exactly 1..highest. Entries 1, 2 and 4 give a size of
    // 3, not 4, so there is no fix. With no entries, highest is 0 and the wanted value is
    // NumberForm(0).
    if (highest > 32767 || static_cast<long long>(numbers.size()) != highest ||
        (!numbers.empty() && *numbers.begin() != 1))
        return std::nullopt;  // gaps: no sure count
    const std::string wanted = shared::NumberForm(static_cast<int>(highest));
    if (count_line->value == wanted)
        return std::nullopt;
    // There is also no fix when the value already reads as the right number and holds only digits
    // and spaces; only a different number or stray characters trigger one.
    const std::optional<long long> now = shared::ReadWholeNumber(count_line->value);
    if (now && *now == highest &&
        count_line->value.find_first_not_of(" 0123456789") == std::string_view::npos)
        return std::nullopt;
    const TextMap& map = *cursor.map;
    const int line = static_cast<int>(count_line->line);
    const std::size_t start = map.QuestLineStart(line);
    const std::string_view text = map.QuestLine(line);
    // The edit replaces everything after the first "=" up to the end of the line with the wanted
    // form.
    const std::size_t value_at = start + text.find('=') + 1;
    Json fixed = Json::array();
    // The count-mismatch and bad-count diagnostics on the count line and on every entry line are
    // listed as the ones this fix resolves.
    for (const int entry : entry_lines) {
        for (Json& diagnostic :
             DiagnosticsOn(diagnostics, map.PositionOf(map.QuestLineStart(entry)).line,
                           {"count-mismatch", "bad-count"}))
            fixed.push_back(std::move(diagnostic));
    }
    const std::string title = "Set " + std::string(*count_key) + "=" + wanted + " (" +
                              std::to_string(highest) + " entries)";
    return Json{
        {"title", title},
        {"kind", "quickfix"},
        {"isPreferred", true},
        {"diagnostics", fixed},
        {"edit",
         {{"changes", {{uri, Json::array({Edit(map, value_at, start + text.size(), wanted)})}}}}}};
}

// "Close the exit" when an exit is left empty.
std::optional<Json> ExitFix(const Cursor& cursor, const Json& diagnostics, const std::string& uri) {
    const std::string_view key = cursor.Key();
    if (cursor.kind != SectionKind::Location ||
        std::find(std::begin(keys::kExitKeys), std::end(keys::kExitKeys), key) ==
            std::end(keys::kExitKeys))
        return std::nullopt;
    // The cursor's text starts with the key and its "=", so the value begins one past the key.
    const std::string_view value = cursor.text.substr(key.size() + 1);
    // Only an exit that is empty or all blanks is offered the "0" fix.
    if (value.find_first_not_of(" \t") != std::string_view::npos)
        return std::nullopt;
    const TextMap& map = *cursor.map;
    const std::size_t value_at = cursor.line_start + key.size() + 1;
    return Json{
        {"title", "Close the exit " + std::string(key) + " (\"0\": no exit)"},
        {"kind", "quickfix"},
        {"isPreferred", true},
        {"diagnostics",
         DiagnosticsOn(diagnostics, map.PositionOf(cursor.line_start).line, {"missing-location"})},
        {"edit",
         {{"changes",
           {{uri,
             Json::array({Edit(map, value_at, cursor.line_start + cursor.text.size(), "0")})}}}}}};
}

}  // namespace

Json CodeActionsFor(QuestWorkspace& workspace, const check::QuestFile& file, const Json& range,
                    const Json& diagnostics, const std::string& uri) {
    const TextMap& map = workspace.MapOf(file);
    // The editor's range is converted to quest lines; at most 1000 lines are visited.
    const int first = map.QuestLineAt(map.OffsetOf(PositionFrom(range.at("start"))));
    const int last = map.QuestLineAt(map.OffsetOf(PositionFrom(range.at("end"))));
    Json actions = Json::array();
    std::set<std::string> titles;
    for (int line = first; line <= last && line - first < 1000; ++line) {
        const Cursor cursor = CursorOnLine(workspace, file, line);
        for (auto fix : {CountFix(cursor, diagnostics, uri), ExitFix(cursor, diagnostics, uri)}) {
            // Fixes are de-duplicated by their edit, so the same CountFix, reached from the count
            // line and from each entry line, is offered once.
            if (fix && titles.insert(Dump((*fix)["edit"])).second)
                actions.push_back(std::move(*fix));
        }
    }
    return actions;
}

namespace {

// The order must match the names in SemanticTokenTypes, since each token sends its index into that
// list.
enum TokenType {
    kNamespace,
    kProperty,
    kNumber,
    kVariable,
    kOperator,
    kKeyword,
    kString,
    kDecorator
};

int TypeOf(TokenKind kind) {
    switch (kind) {
        case TokenKind::Header:
            return kNamespace;
        case TokenKind::Key:
            return kProperty;
        case TokenKind::Number:
        case TokenKind::Location:
            return kNumber;
        case TokenKind::Variable:
            return kVariable;
        case TokenKind::Operator:
            return kOperator;
        case TokenKind::StepLetter:
            return kKeyword;
        case TokenKind::Text:
        case TokenKind::FileName:
            return kString;
        case TokenKind::TextMarker:
            return kDecorator;
    }
    // Reached only by a value outside the enum; it falls back to string.
    return kString;
}

}  // namespace

Json SemanticTokenTypes() {
    return Json::array({"namespace", "property", "number", "variable", "operator", "keyword",
                        "string", "decorator"});
}

Json SemanticTokensOf(QuestWorkspace& workspace, const check::QuestFile& file) {
    const TextMap& map = workspace.MapOf(file);
    std::vector<int> data;
    Position previous;
    // The protocol packs five ints per token relative to the previous one: line delta, start delta
    // (relative only on the same line), length, type and modifier bits. Tokens at (2,4) and (2,10)
    // give a second start delta of 6.
    const auto emit = [&](std::size_t begin, std::size_t end, int type, bool declares) {
        if (end <= begin)
            return;
        const Position start = map.PositionOf(begin);
        const Position stop = map.PositionOf(end);
        if (stop.line != start.line)
            return;  // tokens never span lines; a bare carriage return splits one
        data.push_back(start.line - previous.line);
        data.push_back(start.line == previous.line ? start.character - previous.character
                                                   : start.character);
        data.push_back(stop.character - start.character);
        data.push_back(type);
        data.push_back(declares ? 1 : 0);
        previous = start;
    };
    ForEachLine(file, map, [&](SectionKind kind, int line, std::string_view text) {
        const std::size_t start = map.QuestLineStart(line);
        // Header tokens are skipped; the header's text between the tokens inside it is sent as
        // namespace pieces, tracked by `at`.
        std::size_t at = 0;  // the header is cut around the tokens inside it
        for (const Token& token : TokenizeLine(kind, text)) {
            if (token.kind == TokenKind::Header)
                continue;
            if (text.front() == '<') {
                emit(start + at, start + token.begin, kNamespace, false);
                at = token.end;
            }
            emit(start + token.begin, start + token.end, TypeOf(token.kind), token.declares);
        }
        // The header text after its last inner token, or the whole header line when it has no
        // tokens, is sent last.
        if (!text.empty() && text.front() == '<')
            emit(start + at, start + text.size(), kNamespace, false);
    });
    return Json(data);
}

}  // namespace morvane::lsp
