// The language core: what the authoring tools know of the quest language,
// for every front end (the language server `morvane-check lsp`, the studio).
// Plain C++: no Qt, no JSON. Each function takes the workspace (the quest
// with the editor's unsaved texts, workspace.h), the path of a quest file
// and, where it asks about a place, an editor position, and returns plain
// values; a front end only carries them (JSON for the server, widgets for
// the studio).
//
// Positions and ranges (text_map.h) count lines from 0 and columns in UTF-16 code
// units of the text as the editor shows it, as the Language Server Protocol
// does. An editor widget that counts columns in bytes of UTF-8 converts
// with Utf16Column and Utf8Column (text_map.h) on the line's text.
//
// A question that cannot be answered (a file outside the quest, a name
// that cannot be renamed) throws Refusal; a place where nothing stands
// gives an empty answer (nullopt, an empty list).
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "language/line_tokens.h"
#include "language/text_map.h"
#include "language/workspace.h"
#include "quest/finding.h"

namespace morvane::language {

// A place in a quest file, by its path (as QuestWorkspace::PathOf gives it).
struct Location {
    std::string path;
    Range range;
};

// Why a question was not answered.
struct Refusal : std::runtime_error {
    enum class Kind {
        NotInQuest,    // the file is not one of the quest's (or no quest is open)
        CannotRename,  // the place holds no declared variable, or the new name is unfit
    };
    Refusal(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}
    Kind kind;
};

// ---- Diagnostics --------------------------------------------------------

// One finding of the checker, over the part of its line it is about.
struct Diagnostic {
    Range range;
    quest::Severity severity = quest::Severity::Warning;
    std::string code;     // the finding's code: "missing-location", ...
    std::string message;  // UTF-8
};

// The workspace's lint findings and `more` (an exploration's) as
// diagnostics, by path: every file of the quest has its list, an empty one
// too, and so has the rules file (rules.morvane) when it exists or is open;
// findings about files the quest does not read are left out. A finding in
// the rules file covers its whole line, one rule.
std::map<std::string, std::vector<Diagnostic>> DiagnosticsByPath(
    QuestWorkspace& workspace, const std::vector<quest::Finding>& more = {});

// ---- Navigation ---------------------------------------------------------

// Where the thing at `at` stands: a location's header, a variable's
// declaration, a resource file's start.
std::optional<Location> Definition(QuestWorkspace& workspace, const std::string& path, Position at);

// Every place that names the location or variable at `at`, in every quest
// file; with `include_declaration` its header or declaration too.
std::vector<Location> References(QuestWorkspace& workspace, const std::string& path, Position at,
                                 bool include_declaration);

struct HoverText {
    std::string text;  // plain text, UTF-8
    Range range;       // what it is about
};
std::optional<HoverText> Hover(QuestWorkspace& workspace, const std::string& path, Position at);

// What the step on quest line `line` (from 1) of `path` does, in the words
// hover gives for its parts: each condition it runs under, then its
// command. Empty when the line holds no step the game knows.
std::string StepMeaning(QuestWorkspace& workspace, const std::string& path, int line);

// ---- Completion ---------------------------------------------------------

enum class CompletionKind { Key, StepLetter, Variable, Location, Section };

struct CompletionItem {
    std::string label;
    CompletionKind kind = CompletionKind::Key;
    std::string detail;
    std::string insert_text;  // empty: the label
};
std::vector<CompletionItem> Complete(QuestWorkspace& workspace, const std::string& path,
                                     Position at);

// ---- The outline --------------------------------------------------------

enum class SymbolKind { Section, Location, Action, Variable, ResourceFile };

struct Symbol {
    std::string name;
    SymbolKind kind = SymbolKind::Section;
    Range range;      // the whole section (a location with its action sections)
    Range selection;  // its header line
    std::vector<Symbol> children;
};
std::vector<Symbol> Symbols(QuestWorkspace& workspace, const std::string& path);

// ---- Rename and fixes ---------------------------------------------------

struct TextEdit {
    Range range;
    std::string new_text;  // UTF-8
};
// Edits by path.
using FileEdits = std::map<std::string, std::vector<TextEdit>>;

struct RenameTarget {
    Range range;
    std::string placeholder;  // the name now, UTF-8
};
// The variable name at `at` that a rename would change; Refusal when none.
RenameTarget PrepareRename(QuestWorkspace& workspace, const std::string& path, Position at);
// The edits that rename the variable at `at` to `new_name` (UTF-8) in
// every quest file; none when the name stays; Refusal with the reason when
// it cannot be.
FileEdits Rename(QuestWorkspace& workspace, const std::string& path, Position at,
                 const std::string& new_name);
// Why `name` (quest bytes) cannot be a variable's name in this quest, or
// empty when it can.
std::string InvalidNameReason(const quest::Quest& quest, const std::string& name);

struct CodeAction {
    std::string title;
    bool preferred = true;
    FileEdits edits;
    // The diagnostics it mends: their lines (editor lines) and codes.
    std::vector<int> fixed_lines;
    std::vector<std::string> fixed_codes;
};
// The sure fixes for the lines of `range`: counts that disagree with their
// entries, exits left empty.
std::vector<CodeAction> CodeActions(QuestWorkspace& workspace, const std::string& path,
                                    Range range);

// ---- Colouring ----------------------------------------------------------

enum class SemanticType {
    Section,  // headers
    Key,
    Number,  // numbers and location numbers
    Variable,
    Operator,
    Keyword,  // step letters
    Text,     // texts and file names
    Marker,   // text markers
};
inline constexpr int kSemanticTypeCount = 8;
// The names the Language Server Protocol gives the types, by their order.
const char* SemanticTypeName(SemanticType type);

// One coloured run: line, start column and length in UTF-16 units.
struct SemanticToken {
    int line = 0;
    int start = 0;
    int length = 0;
    SemanticType type = SemanticType::Text;
    bool declaration = false;  // a variable's declaration
};
// In order of position; runs never span lines. Each quest line coloured
// as SemanticRunsOfLine colours it.
std::vector<SemanticToken> SemanticTokens(QuestWorkspace& workspace, const std::string& path);

// One coloured run of one line in byte columns, `end` exclusive.
struct LineSemanticRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    SemanticType type = SemanticType::Text;
    bool declaration = false;  // a variable's declaration
    bool operator==(const LineSemanticRun& other) const {
        return begin == other.begin && end == other.end && type == other.type &&
               declaration == other.declaration;
    }
};
// The runs of one line (its bytes without the break) of a section of
// `section` kind, in column order: a header line wholly Section around the
// numbers inside it, elsewhere only the parts the tokenizer names. For an
// editor that colours a line at a time and must agree with SemanticTokens.
std::vector<LineSemanticRun> SemanticRunsOfLine(SectionKind section, std::string_view line);

// The section kind of each editor line of `path`, from 0, as SemanticTokens
// reads it: nullopt where the game reads no section (ahead of the first
// header) and on the lines a lone carriage return starts inside a quest line.
std::vector<std::optional<SectionKind>> SectionKindsByLine(QuestWorkspace& workspace,
                                                           const std::string& path);

}  // namespace morvane::language
