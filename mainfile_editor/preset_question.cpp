/*
 * Builds the question Make Preset asks before writing over a file, or nothing when no question is
 * needed. The file is read once. A missing path or something that is not a file needs no question.
 * An unreadable or too large file gets a question saying its content is unknown. A readable file
 * that is neither empty nor the preset gets a question that sums up its lines, header values and
 * list counts, through WhatItHolds.
 */
#include "mainfile_editor/preset_question.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

#include "mainfile_editor/form1_logic.h"
#include "mainfile_editor/main_file_io.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"
#include "shared/preset.h"
#include "shared/quest_keys.h"
#include "shared/text_file.h"

namespace morvane::mainfile_editor {

namespace {

constexpr const char* kReplaceQuestion = "\n\nReplace the file with the empty preset?";

std::string Counted(long long count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Counts lines as an editor shows them: "a\nb" and "a\nb\n" both give 2, since a final break
// starts no new line.
long long LineCount(const std::string& text) {
    if (text.empty())
        return 0;
    const long long breaks = std::count(text.begin(), text.end(), '\n');
    return text.back() == '\n' ? breaks : breaks + 1;
}

// The entries that a list section's count announces, when the file has
// that section and its count is a number above 0.
std::optional<long long> ListedEntries(const std::string& text, std::string_view section) {
    if (!shared::SectionExistsInText(text, section))
        return std::nullopt;
    // A count that ToInt16 does not yield, or one of 0 or less, leaves that section out of the
    // summary.
    const auto count = shared::ToInt16(
        shared::ReadNumber(shared::GetValueInText(text, section, shared::keys::kNum)));
    if (!count || *count <= 0)
        return std::nullopt;
    return *count;
}

// "24 lines, with the header values, 3 resource files and 11 variables":
// what a main file holds, in its author's words.
std::string WhatItHolds(const std::string& text) {
    std::vector<std::string> parts;
    const HeaderValues header = HeaderValuesInText(text);
    if (std::any_of(header.begin(), header.end(), [](const auto& value) { return !value.empty(); }))
        parts.push_back("the header values");
    if (const auto files = ListedEntries(text, shared::keys::kResFiles))
        parts.push_back(Counted(*files, "resource file", "resource files"));
    if (const auto variables = ListedEntries(text, shared::keys::kVariables))
        parts.push_back(Counted(*variables, "variable", "variables"));
    std::string holds = Counted(LineCount(text), "line", "lines");
    for (std::size_t i = 0; i < parts.size(); ++i)
        holds += (i == 0 ? ", with " : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return holds;
}

}  // namespace

std::optional<std::string> PresetOverwriteQuestion(const std::string& path) {
    shared::TextFileRead read;
    try {
        read = shared::ReadTextFile(path);
    } catch (const std::bad_alloc&) {
        // A file too large to hold in memory is counted as TooLarge, so it gets the same
        // unknown-content question as an unreadable one.
        read.failure = shared::ReadFailure::TooLarge;
    }
    switch (read.failure) {
        case shared::ReadFailure::None:
            break;
        case shared::ReadFailure::Missing:
        case shared::ReadFailure::NotAFile:
            return std::nullopt;
        case shared::ReadFailure::Unreadable:
        case shared::ReadFailure::TooLarge:
            return "Make Preset writes the empty preset over the file " + QuotedName(path) +
                   ", which cannot be read, so what it holds now is unknown and would be lost." +
                   kReplaceQuestion;
    }
    const std::string& text = *read.bytes;
    if (text.empty() || text == shared::PresetText())
        return std::nullopt;
    return "Make Preset writes the empty preset over the file " + QuotedName(path) +
           ". Everything it holds now is lost: its " + WhatItHolds(text) + "." + kReplaceQuestion;
}

}  // namespace morvane::mainfile_editor
