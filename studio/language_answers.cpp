// Until the language core answers these questions itself, they are put to
// the language server's own functions (check/lsp/features.h) and their
// JSON is read back into the core's types here, the one place that does.
#include "studio/language_answers.h"

#include <algorithm>

#include "check/language/diagnostics.h"
#include "check/lsp/features.h"
#include "check/lsp/protocol.h"
#include "check/lsp/uri.h"

namespace morvane::studio {

namespace {

using lsp::Json;

const check::QuestFile& FileOf(language::QuestWorkspace& workspace, const std::string& path) {
    const check::QuestFile* file = workspace.FileAt(path);
    if (!file)
        throw language::Refusal(language::Refusal::Kind::NotInQuest, path + " is not in the quest");
    return *file;
}

std::optional<language::Location> LocationFrom(const Json& json) {
    const auto path = lsp::PathOfUri(json.at("uri").get<std::string>());
    if (!path)
        return std::nullopt;
    return language::Location{*path, lsp::RangeFrom(json.at("range"))};
}

// The answer of a server function, or null when it refused.
template <typename Ask>
Json Answer(Ask ask) {
    try {
        return ask();
    } catch (const lsp::RequestError&) {
        return nullptr;
    }
}

language::FileEdits EditsFrom(const Json& edit) {
    language::FileEdits edits;
    if (!edit.is_object() || !edit.contains("changes"))
        return edits;
    for (const auto& [uri, list] : edit.at("changes").items()) {
        const auto path = lsp::PathOfUri(uri);
        if (!path)
            continue;
        for (const Json& one : list)
            edits[*path].push_back(
                {lsp::RangeFrom(one.at("range")), one.at("newText").get<std::string>()});
    }
    return edits;
}

}  // namespace

std::optional<language::HoverText> HoverAt(language::QuestWorkspace& workspace,
                                           const std::string& path, language::Position at) {
    const Json hover = Answer([&] { return lsp::HoverAt(workspace, FileOf(workspace, path), at); });
    if (!hover.is_object())
        return std::nullopt;
    return language::HoverText{hover.at("contents").at("value").get<std::string>(),
                               lsp::RangeFrom(hover.at("range"))};
}

std::optional<language::Location> DefinitionAt(language::QuestWorkspace& workspace,
                                               const std::string& path, language::Position at) {
    const Json found =
        Answer([&] { return lsp::FindDefinition(workspace, FileOf(workspace, path), at); });
    if (found.is_object())
        return LocationFrom(found);
    if (found.is_array() && !found.empty())
        return LocationFrom(found.front());
    return std::nullopt;
}

std::vector<language::Location> ReferencesAt(language::QuestWorkspace& workspace,
                                             const std::string& path, language::Position at) {
    std::vector<language::Location> places;
    const Json found =
        Answer([&] { return lsp::FindReferences(workspace, FileOf(workspace, path), at, true); });
    if (found.is_array()) {
        for (const Json& one : found) {
            if (auto place = LocationFrom(one))
                places.push_back(std::move(*place));
        }
    }
    return places;
}

std::vector<language::CompletionItem> CompletionsAt(language::QuestWorkspace& workspace,
                                                    const std::string& path,
                                                    language::Position at) {
    std::vector<language::CompletionItem> items;
    const Json found =
        Answer([&] { return lsp::CompleteAt(workspace, FileOf(workspace, path), at); });
    const Json& list = found.is_object() && found.contains("items") ? found.at("items") : found;
    if (!list.is_array())
        return items;
    for (const Json& one : list) {
        language::CompletionItem item;
        item.label = one.value("label", "");
        item.detail = one.value("detail", "");
        item.insert_text = one.value("insertText", "");
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<language::RenameTarget> RenameTargetAt(language::QuestWorkspace& workspace,
                                                     const std::string& path,
                                                     language::Position at) {
    const Json found =
        Answer([&] { return lsp::PrepareRenameAt(workspace, FileOf(workspace, path), at); });
    if (!found.is_object())
        return std::nullopt;
    return language::RenameTarget{lsp::RangeFrom(found.at("range")),
                                  found.value("placeholder", "")};
}

language::FileEdits RenameEdits(language::QuestWorkspace& workspace, const std::string& path,
                                language::Position at, const std::string& new_name) {
    try {
        return EditsFrom(lsp::RenameAt(workspace, FileOf(workspace, path), at, new_name));
    } catch (const lsp::RequestError& error) {
        throw language::Refusal(language::Refusal::Kind::CannotRename, error.message);
    }
}

std::vector<language::CodeAction> FixesAt(language::QuestWorkspace& workspace,
                                          const std::string& path, language::Range range) {
    std::vector<language::CodeAction> fixes;
    const check::QuestFile& file = FileOf(workspace, path);
    const language::TextMap& map = workspace.MapOf(file);
    Json diagnostics = Json::array();
    for (const check::Finding& finding : workspace.Findings()) {
        if (workspace.PathOf(finding.file) != path)
            continue;
        const Json diagnostic = lsp::ToJson(language::DiagnosticOf(finding, map));
        const int line = diagnostic.at("range").at("start").at("line").get<int>();
        if (line >= range.start.line && line <= range.end.line)
            diagnostics.push_back(diagnostic);
    }
    const Json found = Answer([&] {
        return lsp::CodeActionsFor(workspace, file, lsp::ToJson(range), diagnostics,
                                   lsp::UriOfPath(path));
    });
    if (!found.is_array())
        return fixes;
    for (const Json& one : found) {
        language::CodeAction fix;
        fix.title = one.value("title", "");
        fix.edits = EditsFrom(one.value("edit", Json()));
        fixes.push_back(std::move(fix));
    }
    return fixes;
}

std::string ApplyEdits(const std::string& text, std::vector<language::TextEdit> edits) {
    // Each position's byte offset in the text, counted on its line.
    std::vector<std::size_t> line_starts{0};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' ||
            (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n')))
            line_starts.push_back(at + 1);
    }
    const auto offset = [&](language::Position position) {
        if (position.line < 0)
            return std::size_t{0};
        if (static_cast<std::size_t>(position.line) >= line_starts.size())
            return text.size();
        const std::size_t start = line_starts[static_cast<std::size_t>(position.line)];
        std::size_t end = static_cast<std::size_t>(position.line) + 1 < line_starts.size()
                              ? line_starts[static_cast<std::size_t>(position.line) + 1]
                              : text.size();
        while (end > start && (text[end - 1] == '\n' || text[end - 1] == '\r'))
            --end;
        return start + language::Utf8Column(std::string_view(text).substr(start, end - start),
                                            position.character);
    };
    std::sort(edits.begin(), edits.end(), [](const auto& a, const auto& b) {
        return std::tie(a.range.start.line, a.range.start.character) >
               std::tie(b.range.start.line, b.range.start.character);
    });
    std::string out = text;
    for (const language::TextEdit& edit : edits) {
        const std::size_t begin = offset(edit.range.start);
        const std::size_t end = std::max(begin, offset(edit.range.end));
        out.replace(begin, end - begin, edit.new_text);
    }
    return out;
}

}  // namespace morvane::studio
