// Completion, the sure fixes (code actions) and colouring (semantic tokens).
#include <algorithm>
#include <set>

#include "language/cursor.h"
#include "language/language.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::language {

namespace keys = shared::keys;

namespace {

using Items = std::vector<CompletionItem>;

CompletionItem Item(const std::string& label, CompletionKind kind, const std::string& detail,
                    const std::string& insert = {}) {
    return {label, kind, detail, insert};
}

// Offers every declared variable that has a name. Its detail is the start value, read from the
// main file's Variables section by the variable's index. Both name and value are converted from
// the main file's encoding. Without that section, the start value is shown as empty.
void AddVariables(QuestWorkspace& workspace, Items& items) {
    const quest::Quest& quest = workspace.Quest();
    const Encoding encoding = workspace.MapOf(quest.main).GetEncoding();
    const auto section = quest.main.Find(keys::kVariables);
    for (const quest::DeclaredVariable& variable : quest.variables) {
        if (variable.name.empty())
            continue;
        const std::string start =
            section ? section->Value(keys::VarValueKey(variable.index)) : std::string();
        items.push_back(Item(ToUtf8(variable.name, encoding), CompletionKind::Variable,
                             "variable, starts at " + ToUtf8(start, encoding)));
    }
}

// Gives one item per entry of location_file, labelled with the location's number. Its detail is
// the Title, converted with the encoding of the file that holds the location, followed by that
// file's name.
void AddLocations(QuestWorkspace& workspace, Items& items) {
    const quest::Quest& quest = workspace.Quest();
    for (const auto& [number, owner] : quest.location_file) {
        const quest::QuestFile& file = quest.File(owner);
        const auto section = quest.Location(number);
        const std::string title = section ? section->Value(keys::kTitle) : std::string();
        items.push_back(
            Item(std::to_string(number), CompletionKind::Location,
                 ToUtf8(title, workspace.MapOf(file).GetEncoding()) + " (" + file.name + ")"));
    }
}

// Gives one item per step letter, with the letter's summary as its detail.
void AddStepLetters(Items& items) {
    for (const char letter : kStepLetters)
        items.push_back(Item(std::string(1, letter), CompletionKind::StepLetter,
                             std::string(StepLetterSummary(letter))));
}

// What a step's text up to the cursor asks for next.
void CompleteStep(QuestWorkspace& workspace, std::string_view typed, Items& items) {
    // When nothing has been typed after the '=', the step letters themselves are offered.
    if (typed.empty())
        return AddStepLetters(items);
    const char letter = typed.front();
    const std::string_view argument = typed.substr(1);
    switch (letter) {
        case 'L':
        case '*':
        case 'R':
            // L, * and R offer locations only while the argument holds nothing but spaces, digits
            // and minus signs. So 'L 12' still completes, and 'L x' offers nothing.
            if (argument.find_first_not_of(" 0123456789-") == std::string_view::npos)
                AddLocations(workspace, items);
            return;
        case '#':
        case '$':
        case 'r':
            // #, $ and r offer variables until one of the characters + * = is typed. For example
            // '#Gold' offers them and '#Gold+' does not.
            if (argument.find_first_of("+*=") == std::string_view::npos)
                AddVariables(workspace, items);
            return;
        case 'V':
            AddVariables(workspace, items);
            return;
        // ':' expects a variable before a second colon and a whole step after it. So ':Gold:L'
        // completes as an L step through the recursive call.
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
void AddKeys(const Cursor& cursor, Items& items) {
    // Each section kind has a fixed list of key names, with numbered keys shown with the number 1.
    // A Location also gets every exit key. Other sections offer no keys.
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
    // Each key is offered and inserted together with its '='.
    for (const std::string& name : names)
        items.push_back(Item(name + "=", CompletionKind::Key, "key", name + "="));
}

// Offers the fixed section headers, then a header for the next location number, then the action
// headers of the location the cursor is in.
void AddHeaders(QuestWorkspace& workspace, const Cursor& cursor, Items& items) {
    for (const std::string_view header :
         {keys::kHeader, keys::kResFiles, keys::kVariables, keys::kEnd})
        items.push_back(Item(std::string(header), CompletionKind::Section, "section"));
    const auto& locations = workspace.Quest().location_file;
    // The next number is one above the highest existing location. For example, locations 1, 2 and
    // 9 give 10, and no locations give 1. Above 32767 no new location is offered, since headers
    // take a 16-bit number.
    const int next = locations.empty() ? 1 : locations.rbegin()->first + 1;
    if (next <= 32767)
        items.push_back(Item(keys::LocHeader(static_cast<std::int16_t>(next)),
                             CompletionKind::Section, "a new location"));
    // Action headers are offered only inside a location's section: one per its ActNum, and at most
    // 100.
    if (const auto number = shared::LocationOfHeader(cursor.header)) {
        const auto section = cursor.file->Find(cursor.header);
        const int actions =
            section ? static_cast<int>(shared::ReadNumber(section->Value(keys::kActNum))) : 0;
        for (int i = 1; i <= actions && i <= 100; ++i)
            items.push_back(Item(keys::ActHeader(*number, i), CompletionKind::Section,
                                 "the steps of action " + std::to_string(i)));
    }
}

}  // namespace

std::vector<CompletionItem> Complete(QuestWorkspace& workspace, const std::string& path,
                                     Position at) {
    // FileOf throws Refusal when `path` is not a file of the quest.
    const Cursor cursor = CursorAt(workspace, FileOf(workspace, path), at);
    Items items;
    const std::size_t equals = cursor.text.find('=');
    // Both an empty line and a header line are offered the section headers. An empty line is also
    // offered the keys of its section.
    if (cursor.text.empty() || cursor.text.front() == '<') {
        if (cursor.column <= 1 || cursor.text.front() == '<')
            AddHeaders(workspace, cursor, items);
        if (cursor.text.empty())
            AddKeys(cursor, items);
        return items;
    }
    // With no '=' yet, or with the cursor at or before the '=', the key is still being typed.
    if (equals == std::string_view::npos || cursor.column <= equals) {
        AddKeys(cursor, items);
        return items;
    }
    const std::string_view key = cursor.text.substr(0, equals);
    // typed is the value up to the cursor. For example, line 'S 1=#Go' with the cursor at column 7
    // gives '#Go'.
    const std::string_view typed = cursor.text.substr(equals + 1, cursor.column - equals - 1);
    const bool exit = std::find(std::begin(keys::kExitKeys), std::end(keys::kExitKeys), key) !=
                      std::end(keys::kExitKeys);
    // The key picks what is offered: locations for an exit key, variables for numbered YslA and
    // Ysl keys and for the header's VarShowed and VarPt, and the step completion for a numbered
    // step key of an action.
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
    // word and suffix are handed to IndexOfKey to recognise an entry key. For example, the
    // Variables section uses Var with suffix A.
    std::string_view word;
    std::string_view suffix;
};

// Only these five count keys are recognised, each within its own section kind.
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
    // kNum is tried once, but it matches Res entries or Var entries depending on the section kind.
    for (const std::string_view count : {keys::kActNum, keys::kTextNum, keys::kSteps, keys::kNum}) {
        const auto entries = EntriesOfCount(kind, count);
        if (entries && IndexOfKey(key, entries->word, entries->suffix))
            return count;
    }
    return std::nullopt;
}

TextEdit Edit(const TextMap& map, std::size_t begin, std::size_t end, const std::string& text) {
    return {map.RangeOf(begin, end), text};
}

// "Set ActNum to 4" when the entries stand numbered 1..4 and nothing else.
std::optional<CodeAction> CountFix(const Cursor& cursor, const std::string& path) {
    // Works from the count line itself and from any entry line. From an entry line, it first finds
    // the count key that counts that entry.
    const std::string_view key = cursor.Key();
    std::optional<std::string_view> count_key;
    if (EntriesOfCount(cursor.kind, key))
        count_key = key;
    else
        count_key = CountOfEntry(cursor.kind, key);
    if (!count_key)
        return std::nullopt;
    // The count line must exist in the cursor's section; without it there is no fix.
    const shared::SectionIndex& index = *cursor.file->index;
    const auto id = index.SectionId(cursor.header);
    if (!id)
        return std::nullopt;
    const auto count_line = index.FindLine(*id, *count_key);
    if (!count_line)
        return std::nullopt;
    const CountedEntries entries = *EntriesOfCount(cursor.kind, *count_key);
    std::set<long long> numbers;
    // The count line is among the lines the fix marks as fixed, along with every entry line.
    std::set<int> entry_lines{static_cast<int>(count_line->line)};
    auto lines = index.Lines(*id);
    for (shared::SectionLine line; lines.Next(line);) {
        if (const auto number = IndexOfKey(line.key, entries.word, entries.suffix)) {
            numbers.insert(*number);
            entry_lines.insert(static_cast<int>(line.line));
        }
    }
    const long long highest = numbers.empty() ? 0 : *numbers.rbegin();
    // Only an unbroken run 1..n gives a sure count. Entries 1, 2 and 4 give highest 4 but size 3,
    // so no fix. No entries at all give a count of 0.
    if (highest > 32767 || static_cast<long long>(numbers.size()) != highest ||
        (!numbers.empty() && *numbers.begin() != 1))
        return std::nullopt;  // gaps: no sure count
    // No fix when the count already reads exactly as NumberForm writes it.
    const std::string wanted = shared::NumberForm(static_cast<int>(highest));
    if (count_line->value == wanted)
        return std::nullopt;
    const std::optional<long long> now = shared::ReadWholeNumber(count_line->value);
    // Also no fix when the count already holds the same number in another plain form made only of
    // spaces and digits.
    if (now && *now == highest &&
        count_line->value.find_first_not_of(" 0123456789") == std::string_view::npos)
        return std::nullopt;
    const TextMap& map = *cursor.map;
    const int line = static_cast<int>(count_line->line);
    const std::size_t start = map.QuestLineStart(line);
    const std::string_view text = map.QuestLine(line);
    // The edit replaces everything after the count line's first '=' with the new number.
    const std::size_t value_at = start + text.find('=') + 1;
    CodeAction action;
    action.title = "Set " + std::string(*count_key) + "=" + wanted + " (" +
                   std::to_string(highest) + " entries)";
    action.edits[path].push_back(Edit(map, value_at, start + text.size(), wanted));
    // fixed_lines holds editor lines, each found from the start of an entry's quest line.
    for (const int entry : entry_lines)
        action.fixed_lines.push_back(map.PositionOf(map.QuestLineStart(entry)).line);
    action.fixed_codes = {"count-mismatch", "bad-count"};
    return action;
}

// "Close the exit" when an exit is left empty.
std::optional<CodeAction> ExitFix(const Cursor& cursor, const std::string& path) {
    // Applies only to an exit key of a location. Its value must be empty or hold only spaces and
    // tabs, and that value is replaced with "0".
    const std::string_view key = cursor.Key();
    if (cursor.kind != SectionKind::Location ||
        std::find(std::begin(keys::kExitKeys), std::end(keys::kExitKeys), key) ==
            std::end(keys::kExitKeys))
        return std::nullopt;
    const std::string_view value = cursor.text.substr(key.size() + 1);
    if (value.find_first_not_of(" \t") != std::string_view::npos)
        return std::nullopt;
    const TextMap& map = *cursor.map;
    // value_at is the byte just after the '='.
    const std::size_t value_at = cursor.line_start + key.size() + 1;
    CodeAction action;
    action.title = "Close the exit " + std::string(key) + " (\"0\": no exit)";
    action.edits[path].push_back(Edit(map, value_at, cursor.line_start + cursor.text.size(), "0"));
    action.fixed_lines = {map.PositionOf(cursor.line_start).line};
    action.fixed_codes = {"missing-location"};
    return action;
}

}  // namespace

std::vector<CodeAction> CodeActions(QuestWorkspace& workspace, const std::string& path,
                                    Range range) {
    const quest::QuestFile& file = FileOf(workspace, path);
    const TextMap& map = workspace.MapOf(file);
    // The range is widened to whole quest lines, from first to last inclusive, and at most 1000
    // lines are looked at.
    const int first = map.QuestLineAt(map.OffsetOf(range.start));
    const int last = map.QuestLineAt(map.OffsetOf(range.end));
    std::vector<CodeAction> actions;
    // Fixes are keyed by where their edit starts. A count line reached from several of its entry
    // lines therefore yields only one action.
    std::set<std::pair<int, int>> edited;  // each line's value edited once
    for (int line = first; line <= last && line - first < 1000; ++line) {
        const Cursor cursor = CursorOnLine(workspace, file, line);
        for (auto fix : {CountFix(cursor, path), ExitFix(cursor, path)}) {
            if (!fix)
                continue;
            // Each fix built above holds exactly one edit, so its start identifies the fix.
            const Range& at = fix->edits.begin()->second.front().range;
            if (edited.insert({at.start.line, at.start.character}).second)
                actions.push_back(std::move(*fix));
        }
    }
    return actions;
}

namespace {

// Location numbers are coloured as plain numbers, and file names as text.
SemanticType TypeOf(TokenKind kind) {
    switch (kind) {
        case TokenKind::Header:
            return SemanticType::Section;
        case TokenKind::Key:
            return SemanticType::Key;
        case TokenKind::Number:
        case TokenKind::Location:
            return SemanticType::Number;
        case TokenKind::Variable:
            return SemanticType::Variable;
        case TokenKind::Operator:
            return SemanticType::Operator;
        case TokenKind::StepLetter:
            return SemanticType::Keyword;
        case TokenKind::Text:
        case TokenKind::FileName:
            return SemanticType::Text;
        case TokenKind::TextMarker:
            return SemanticType::Marker;
    }
    return SemanticType::Text;
}

}  // namespace

// kNames is indexed by the SemanticType value, so the names must stay in the enum's order.
const char* SemanticTypeName(SemanticType type) {
    static const char* const kNames[kSemanticTypeCount] = {"namespace", "property", "number",
                                                           "variable",  "operator", "keyword",
                                                           "string",    "decorator"};
    return kNames[static_cast<int>(type)];
}

// On a header line the Header token itself is skipped. The gaps around the tokens inside the
// header are coloured as Section, so an inner token keeps its own colour.
std::vector<LineSemanticRun> SemanticRunsOfLine(SectionKind section, std::string_view line) {
    std::vector<LineSemanticRun> runs;
    const auto add = [&runs](std::size_t begin, std::size_t end, SemanticType type,
                             bool declaration) {
        // Empty runs are dropped, such as the zero-width gap between two adjacent tokens.
        if (end > begin)
            runs.push_back({begin, end, type, declaration});
    };
    const bool header = !line.empty() && line.front() == '<';
    std::size_t at = 0;  // the header is cut around the tokens inside it
    for (const Token& token : TokenizeLine(section, line)) {
        if (token.kind == TokenKind::Header)
            continue;
        if (header) {
            add(at, token.begin, SemanticType::Section, false);
            at = token.end;
        }
        add(token.begin, token.end, TypeOf(token.kind), token.declares);
    }
    if (header)
        add(at, line.size(), SemanticType::Section, false);
    return runs;
}

std::vector<SemanticToken> SemanticTokens(QuestWorkspace& workspace, const std::string& path) {
    const quest::QuestFile& file = FileOf(workspace, path);
    const TextMap& map = workspace.MapOf(file);
    std::vector<SemanticToken> tokens;
    ForEachLine(file, map, [&](SectionKind kind, int line, std::string_view text) {
        // Run offsets count from the start of the line. Adding the line's start gives the file
        // offsets that PositionOf expects.
        const std::size_t start = map.QuestLineStart(line);
        for (const LineSemanticRun& run : SemanticRunsOfLine(kind, text)) {
            const Position begin = map.PositionOf(start + run.begin);
            const Position end = map.PositionOf(start + run.end);
            if (end.line != begin.line)
                continue;  // runs never span lines; a lone carriage return splits one
            // A token's length is the difference between the character values of its two positions
            // on the same line.
            tokens.push_back({begin.line, begin.character, end.character - begin.character,
                              run.type, run.declaration});
        }
    });
    return tokens;
}

// There is one entry per editor line. Only a line that starts a quest line gets a kind; the others
// stay empty.
std::vector<std::optional<SectionKind>> SectionKindsByLine(QuestWorkspace& workspace,
                                                           const std::string& path) {
    const quest::QuestFile& file = FileOf(workspace, path);
    const TextMap& map = workspace.MapOf(file);
    std::vector<std::optional<SectionKind>> kinds(
        static_cast<std::size_t>(map.PositionOf(map.Bytes().size()).line) + 1);
    ForEachLine(file, map, [&](SectionKind kind, int line, std::string_view) {
        // A quest line starts an editor line too.
        kinds[static_cast<std::size_t>(map.PositionOf(map.QuestLineStart(line)).line)] = kind;
    });
    return kinds;
}

}  // namespace morvane::language
