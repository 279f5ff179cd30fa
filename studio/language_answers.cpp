// The editor's questions, put to the language core: the answers come as
// they are, except that a question about a place where the core refuses
// (a file outside the quest) is an empty answer for an editor.
#include "studio/language_answers.h"

#include <algorithm>
#include <tuple>

#include "shared/quest_keys.h"

namespace morvane::studio {

namespace {

// The core's answer, or `empty` where it refuses.
template <typename Answer, typename Ask>
Answer Asked(Ask ask, Answer empty = {}) {
    // Only a Refusal is caught; every other exception passes through to the caller.
    try {
        return ask();
    } catch (const language::Refusal&) {
        return empty;
    }
}

}  // namespace

std::vector<std::vector<std::string>> StepMeaningsOf(language::QuestWorkspace& workspace,
                                                     const std::string& path,
                                                     const LocationModel& location) {
    namespace keys = shared::keys;
    // There is one list per action even when the file or a section is missing. In that case the
    // list stays empty rather than holding empty strings.
    std::vector<std::vector<std::string>> meanings(location.actions.size());
    const quest::QuestFile* file = workspace.FileAt(path);
    for (std::size_t a = 0; file && a < location.actions.size(); ++a) {
        // Actions are counted from 1 in the keys, so the action at index 0 is looked up under
        // header number 1. Steps follow the same rule below.
        const quest::Section* section =
            file->Find(keys::ActHeader(location.number, static_cast<long long>(a) + 1));
        const std::vector<std::string>& steps = location.actions[a].steps;
        for (std::size_t s = 0; section && s < steps.size(); ++s) {
            const auto line =
                section->Find(keys::IndexedKey(keys::kStep, static_cast<long long>(s) + 1));
            // The core is asked only when the file's line still holds the model's step text.
            // Otherwise the step gets an empty string, so it never shows the meaning of a
            // different line.
            meanings[a].push_back(line && line->value == steps[s] ? Asked<std::string>([&] {
                return language::StepMeaning(workspace, path, line->line);
            })
                                                                  : std::string());
        }
    }
    return meanings;
}

std::optional<language::HoverText> HoverAt(language::QuestWorkspace& workspace,
                                           const std::string& path, language::Position at) {
    // A refusal here, and in the questions below, becomes nullopt or an empty list, never an
    // error.
    return Asked<std::optional<language::HoverText>>(
        [&] { return language::Hover(workspace, path, at); });
}

std::optional<language::Location> DefinitionAt(language::QuestWorkspace& workspace,
                                               const std::string& path, language::Position at) {
    return Asked<std::optional<language::Location>>(
        [&] { return language::Definition(workspace, path, at); });
}

std::vector<language::Location> ReferencesAt(language::QuestWorkspace& workspace,
                                             const std::string& path, language::Position at) {
    return Asked<std::vector<language::Location>>(
        [&] { return language::References(workspace, path, at, true); });
}

std::vector<language::CompletionItem> CompletionsAt(language::QuestWorkspace& workspace,
                                                    const std::string& path,
                                                    language::Position at) {
    return Asked<std::vector<language::CompletionItem>>(
        [&] { return language::Complete(workspace, path, at); });
}

std::optional<language::RenameTarget> RenameTargetAt(language::QuestWorkspace& workspace,
                                                     const std::string& path,
                                                     language::Position at) {
    return Asked<std::optional<language::RenameTarget>>(
        [&] { return language::PrepareRename(workspace, path, at); });
}

language::FileEdits RenameEdits(language::QuestWorkspace& workspace, const std::string& path,
                                language::Position at, const std::string& new_name) {
    // This call is not wrapped in Asked, so a Refusal reaches the caller with its reason.
    return language::Rename(workspace, path, at, new_name);
}

std::optional<language::Position> VariableDeclaration(const quest::Quest& quest, int index) {
    // `index` counts from 1, so 0, a negative index or one past the list has no declaration.
    if (index < 1 || index > static_cast<int>(quest.variables.size()))
        return std::nullopt;
    const quest::DeclaredVariable& variable = quest.variables[static_cast<std::size_t>(index - 1)];
    // A line of 0 means no line declares the variable. Otherwise the 1-based line becomes 0-based,
    // and the column falls just past the key and its "=": a key of 5 characters gives column 6.
    if (variable.line == 0)
        return std::nullopt;
    // The key is ASCII: its bytes are its UTF-16 columns.
    return language::Position{variable.line - 1,
                              static_cast<int>(shared::keys::VarNameKey(index).size()) + 1};
}

std::vector<language::Location> VariableUses(language::QuestWorkspace& workspace, int index) {
    const quest::Quest& quest = workspace.Quest();
    const auto at = VariableDeclaration(quest, index);
    if (!at)
        return {};
    const std::string& name = quest.variables[static_cast<std::size_t>(index - 1)].name;
    // Names are compared exactly. Two declarations with the same name make the places ambiguous,
    // so no uses are given.
    const auto same_name = std::count_if(
        quest.variables.begin(), quest.variables.end(),
        [&name](const quest::DeclaredVariable& variable) { return variable.name == name; });
    if (same_name > 1)
        return {};
    return Asked<std::vector<language::Location>>([&] {
        // References are asked from the declaration in the main file. Passing false leaves the
        // declaration itself out of the answer.
        return language::References(workspace, workspace.PathOf(workspace.MainFile()), *at, false);
    });
}

std::vector<language::CodeAction> FixesAt(language::QuestWorkspace& workspace,
                                          const std::string& path, language::Range range) {
    return Asked<std::vector<language::CodeAction>>(
        [&] { return language::CodeActions(workspace, path, range); });
}

std::string ApplyEdits(const std::string& text, std::vector<language::TextEdit> edits) {
    // Each position's byte offset in the text, counted on its line.
    std::vector<std::size_t> line_starts{0};
    // A line ends at a line feed, or at a carriage return that no line feed follows, so a carriage
    // return plus line feed counts once. For example, "a\r\nb" gives line starts {0, 3}.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' ||
            (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n')))
            line_starts.push_back(at + 1);
    }
    const auto offset = [&](language::Position position) {
        // Positions outside the text are clamped: a negative line goes to offset 0, and a line
        // past the last one goes to the end of the text.
        if (position.line < 0)
            return std::size_t{0};
        if (static_cast<std::size_t>(position.line) >= line_starts.size())
            return text.size();
        const std::size_t start = line_starts[static_cast<std::size_t>(position.line)];
        std::size_t end = static_cast<std::size_t>(position.line) + 1 < line_starts.size()
                              ? line_starts[static_cast<std::size_t>(position.line) + 1]
                              : text.size();
        // The line break is trimmed off, so a column past the line's end stops before the break.
        // Utf8Column then turns the UTF-16 column into a byte count within the line.
        while (end > start && (text[end - 1] == '\n' || text[end - 1] == '\r'))
            --end;
        return start + language::Utf8Column(std::string_view(text).substr(start, end - start),
                                            position.character);
    };
    // Edits are applied from the last start to the first. Each replacement then changes only text
    // after the edits still to come, so their offsets stay right.
    std::sort(edits.begin(), edits.end(), [](const auto& a, const auto& b) {
        return std::tie(a.range.start.line, a.range.start.character) >
               std::tie(b.range.start.line, b.range.start.character);
    });
    std::string out = text;
    for (const language::TextEdit& edit : edits) {
        const std::size_t begin = offset(edit.range.start);
        // An end that comes before its start is treated as an empty range, so the edit becomes a
        // plain insertion.
        const std::size_t end = std::max(begin, offset(edit.range.end));
        out.replace(begin, end - begin, edit.new_text);
    }
    return out;
}

}  // namespace morvane::studio
