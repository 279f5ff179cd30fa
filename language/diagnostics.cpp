/*
 * Turns checker findings into editor diagnostics. FindingSpan takes the finding's line, and
 * SubjectColumns narrows it to the key, the value, or a name quoted in the message, chosen by the
 * finding's code and wording. DiagnosticOf turns those bytes into a range and the message into
 * UTF-8. DiagnosticsByPath first makes an empty list for every named quest file and for the rules
 * file, so each appears in the result even with no findings. It then adds the workspace's findings
 * and the extra ones.
 */
#include "language/diagnostics.h"

#include "explore/rules.h"
#include "language/line_tokens.h"

namespace morvane::language {

namespace {

// The text between `opening` and the next double quote in `message`.
std::optional<std::string> QuotedAfter(const std::string& message, const std::string& opening) {
    // Example: given the opening `names the variable "`, a message containing `names the variable
    // "Gold"` gives Gold. A missing opening or a missing closing quote gives nothing.
    const std::size_t at = message.find(opening);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t begin = at + opening.size();
    const std::size_t end = message.find('"', begin);
    if (end == std::string::npos)
        return std::nullopt;
    return message.substr(begin, end - begin);
}

// The columns of the subject within the line's text.
std::pair<std::size_t, std::size_t> SubjectColumns(const quest::Finding& finding,
                                                   std::string_view line) {
    // A header line, or a line with no '=', is underlined as a whole.
    const std::size_t equals = line.find('=');
    const std::pair<std::size_t, std::size_t> whole{0, line.size()};
    if (equals == std::string_view::npos || line.front() == '<')
        return whole;
    const std::pair<std::size_t, std::size_t> key{0, equals};
    const std::pair<std::size_t, std::size_t> value{equals + 1, line.size()};
    // Looks for the name only after the '=' and falls back to the whole value when the name is
    // absent or empty. Example: line `S 1=#Gold+1` with the name Gold gives columns 5 to 9.
    const auto within_value = [&](const std::string& text) {
        const std::size_t at = line.find(text, equals + 1);
        return at == std::string_view::npos || text.empty()
                   ? value
                   : std::pair<std::size_t, std::size_t>{at, at + text.size()};
    };
    const std::string& code = finding.code;
    if (code == "unknown-variable") {
        if (const auto name = QuotedAfter(finding.message, "names the variable \""))
            return within_value(*name);
    } else if (code == "ignored-part") {
        if (const auto part = QuotedAfter(finding.message, "the part \""))
            return within_value(*part);
    } else if (code == "shadowed-section" || finding.message.find("is numbered outside") == 0 ||
               (code == "count-mismatch" &&
                finding.message.find("\" is numbered outside") != std::string::npos)) {
        // For a finding about numbering or a shadowed section, the key is underlined.
        return key;
    }
    // An empty value has nothing to underline: the key stands for it.
    return value.first == value.second ? key : value;
}

}  // namespace

std::pair<std::size_t, std::size_t> FindingSpan(const quest::Finding& finding, const TextMap& map) {
    // The line is clamped to 1, so that QuestLineStart and QuestLine receive a real line.
    const int line = finding.line > 0 ? finding.line : 1;
    const std::size_t start = map.QuestLineStart(line);
    const std::string_view text = map.QuestLine(line);
    // A line of the rules file is one rule: the whole of it is the subject.
    if (finding.line <= 0 || text.empty() || finding.file == explore::kRulesFileName)
        return {start, start + text.size()};
    const auto [begin, end] = SubjectColumns(finding, text);
    // The columns are added to the line's start to give offsets into the file.
    return {start + begin, start + end};
}

Diagnostic DiagnosticOf(const quest::Finding& finding, const TextMap& map) {
    const auto [begin, end] = FindingSpan(finding, map);
    // The message is converted to UTF-8 using the encoding of the file the finding belongs to.
    return {map.RangeOf(begin, end), finding.severity, finding.code,
            ToUtf8(finding.message, map.GetEncoding())};
}

std::map<std::string, std::vector<Diagnostic>> DiagnosticsByPath(
    QuestWorkspace& workspace, const std::vector<quest::Finding>& more) {
    std::map<std::string, std::vector<Diagnostic>> by_path;
    // Files without a name get no entry here.
    for (const quest::QuestFile* file : workspace.Files()) {
        if (!file->name.empty())
            by_path[workspace.PathOf(file->name)];
    }
    const TextMap* rules = workspace.RulesMap();
    if (rules)
        by_path[workspace.RulesPath()];
    // The workspace's own findings come first and `more` after them, so each path's list keeps
    // that order.
    for (const std::vector<quest::Finding>* findings : {&workspace.Findings(), &more}) {
        for (const quest::Finding& finding : *findings) {
            // A finding on the rules file is dropped when the workspace has no rules map.
            if (finding.file == explore::kRulesFileName) {
                if (rules)
                    by_path[workspace.RulesPath()].push_back(DiagnosticOf(finding, *rules));
                continue;
            }
            const quest::QuestFile* file = workspace.FileNamed(finding.file);
            // A finding on a file the workspace does not hold is skipped.
            if (!file)
                continue;
            by_path[workspace.PathOf(file->name)].push_back(
                DiagnosticOf(finding, workspace.MapOf(*file)));
        }
    }
    return by_path;
}

}  // namespace morvane::language
