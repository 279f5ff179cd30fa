// One finding of the author's checker: where, how bad, which rule, and what
// to tell the author. Every check and every subcommand reports through this
// one type, so one printer serves them all.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace morvane::quest {

enum class Severity { Note, Warning, Error };

struct Finding {
    std::string file;  // relative to the quest folder
    int line = 0;      // 1-based; 0 when the finding is about the file as a whole
    Severity severity = Severity::Warning;
    std::string code;  // stable, listed in docs/checker.md: "missing-file", "soft-lock", ...
    std::string message;
    bool operator==(const Finding& other) const {
        return file == other.file && line == other.line && severity == other.severity &&
               code == other.code && message == other.message;
    }
};

const char* SeverityName(Severity severity);

// Orders by file, then line, then code and message, so reports are stable.
void SortFindings(std::vector<Finding>& findings);

// `FILE:LINE: severity: message [code]`, one a line, as compilers print, so
// that editors can jump to them. A line of 0 prints as `FILE: ...`.
void PrintFindingsText(const std::vector<Finding>& findings, std::ostream& out);

// The same findings as a JSON array of objects with the members file, line,
// severity, code and message.
void PrintFindingsJson(const std::vector<Finding>& findings, std::ostream& out);

// `text` as a JSON string, quotes included: control characters escaped,
// bytes that are not UTF-8 written as \u00XX of their value.
std::string JsonString(const std::string& text);

// "N errors, N warnings, N notes": the summary line for standard error.
std::string FindingsSummary(const std::vector<Finding>& findings);

}  // namespace morvane::quest
