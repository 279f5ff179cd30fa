#include "language/diagnostics.h"

#include "explore/rules.h"

namespace morvane::language {

namespace {

// The columns a finding without a span of its own covers: a header line
// whole, elsewhere the value (the key when the value is empty).
std::pair<std::size_t, std::size_t> LineSubject(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.front() == '<')
        return {0, line.size()};
    if (equals + 1 == line.size())
        return {0, equals};
    return {equals + 1, line.size()};
}

}  // namespace

std::pair<std::size_t, std::size_t> FindingSpan(const quest::Finding& finding, const TextMap& map) {
    const int line = finding.line > 0 ? finding.line : 1;
    const std::size_t start = map.QuestLineStart(line);
    const std::string_view text = map.QuestLine(line);
    // A line of the rules file is one rule: the whole of it is the subject.
    if (finding.line <= 0 || text.empty() || finding.file == explore::kRulesFileName)
        return {start, start + text.size()};
    // The checker says which bytes it is about; a span the editor's text
    // has outgrown (the finding is older than the text) is not trusted.
    if (finding.span && !finding.span->empty() && finding.span->end <= text.size())
        return {start + finding.span->begin, start + finding.span->end};
    const auto [begin, end] = LineSubject(text);
    return {start + begin, start + end};
}
Diagnostic DiagnosticOf(const quest::Finding& finding, const TextMap& map) {
    const auto [begin, end] = FindingSpan(finding, map);
    return {map.RangeOf(begin, end), finding.severity, finding.code,
            ToUtf8(finding.message, map.GetEncoding())};
}

std::map<std::string, std::vector<Diagnostic>> DiagnosticsByPath(
    QuestWorkspace& workspace, const std::vector<quest::Finding>& more) {
    std::map<std::string, std::vector<Diagnostic>> by_path;
    for (const quest::QuestFile* file : workspace.Files()) {
        if (!file->name.empty())
            by_path[workspace.PathOf(file->name)];
    }
    const TextMap* rules = workspace.RulesMap();
    if (rules)
        by_path[workspace.RulesPath()];
    for (const std::vector<quest::Finding>* findings : {&workspace.Findings(), &more}) {
        for (const quest::Finding& finding : *findings) {
            if (finding.file == explore::kRulesFileName) {
                if (rules)
                    by_path[workspace.RulesPath()].push_back(DiagnosticOf(finding, *rules));
                continue;
            }
            const quest::QuestFile* file = workspace.FileNamed(finding.file);
            if (!file)
                continue;
            by_path[workspace.PathOf(file->name)].push_back(
                DiagnosticOf(finding, workspace.MapOf(*file)));
        }
    }
    return by_path;
}

}  // namespace morvane::language
