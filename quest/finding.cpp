/*
 * Turns checker findings into reports: sorted into a stable order, printed as compiler-style text
 * lines or as a JSON array, and summed up as a one-line count per severity. JsonString escapes
 * every text that goes into the JSON output, and SeverityName gives the severity word both
 * printers use.
 */
#include "quest/finding.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace morvane::quest {

namespace {

// Appends "s" for any count but one: "1 error", "0 errors", "3 notes".
std::string Plural(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

// JSON wants every control character escaped and the text as UTF-8; quest
// bytes that are not UTF-8 (an 8-bit code page) are written as \u00XX of
// their byte value, so the output is always valid JSON.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c >= 0x7f) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

const char* SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Note:
            return "note";
        case Severity::Warning:
            return "warning";
        case Severity::Error:
            return "error";
    }
    // Reached only when the enum holds a value outside its three enumerators.
    return "error";
}

void SortFindings(std::vector<Finding>& findings) {
    // Severity is not part of the key, so findings that differ only in severity keep their input
    // order through the stable sort.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return std::tie(a.file, a.line, a.code, a.message) <
               std::tie(b.file, b.line, b.code, b.message);
    });
}

void PrintFindingsText(const std::vector<Finding>& findings, std::ostream& out) {
    for (const Finding& finding : findings) {
        out << finding.file;
        if (finding.line > 0)
            out << ':' << finding.line;
        out << ": " << SeverityName(finding.severity) << ": " << finding.message << " ["
            << finding.code << "]\n";
    }
}

void PrintFindingsJson(const std::vector<Finding>& findings, std::ostream& out) {
    out << '[';
    // The first object follows a bare newline and later ones a comma and newline; an empty list
    // prints "[]".
    const char* separator = "\n";
    for (const Finding& finding : findings) {
        out << separator << "  {\"file\": " << JsonString(finding.file)
            << ", \"line\": " << finding.line << ", \"severity\": \""
            << SeverityName(finding.severity) << "\", \"code\": " << JsonString(finding.code)
            << ", \"message\": " << JsonString(finding.message) << '}';
        separator = ",\n";
    }
    out << (findings.empty() ? "]\n" : "\n]\n");
}

std::string FindingsSummary(const std::vector<Finding>& findings) {
    std::size_t counts[3] = {0, 0, 0};
    for (const Finding& finding : findings)
        ++counts[static_cast<int>(finding.severity)];
    return Plural(counts[2], "error") + ", " + Plural(counts[1], "warning") + ", " +
           Plural(counts[0], "note");
}

}  // namespace morvane::quest
