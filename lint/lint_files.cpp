// The quest's files and its main file: missing files, repeated sections and
// keys, the start location, the counts and the starting values.
#include <filesystem>
#include <unordered_set>

#include "game/counts.h"
#include "lint/lint.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::lint {

using quest::LocationOfHeader;

using quest::KeyLine;
using quest::NumberFormValue;
using quest::Quest;
using quest::QuestFile;
using quest::Section;
using quest::Severity;

namespace {

// For each section, file.Find(header) gives the section the game reads for that header. Comparing
// addresses rather than headers picks out every later section with the same header as unread. The
// key check below still runs inside every section, shadowed ones included.
void CheckRepeats(LintContext& context, const QuestFile& file) {
    for (const Section& section : file.sections) {
        const Section& first = *file.Find(section.header);
        if (&first != &section) {
            context.Report(file.name, section.line, Severity::Warning, "shadowed-section",
                           "the section " + std::string(section.header) +
                               " stands already at line " + std::to_string(first.line) +
                               ": this one is never read");
        }
        // A fresh map for each section, so the same key in two different sections is no repeat. It
        // holds the line where each key first stood.
        std::unordered_map<std::string_view, int> seen;
        auto lines = section.Lines();
        for (KeyLine line; lines.Next(line);) {
            // Empty keys and keys beginning with "<" are left out of the repeat check, as lines
            // beginning with "<" are treated as headers.
            if (line.key.empty() || line.key.front() == '<')
                continue;
            const auto [earlier, fresh] = seen.emplace(line.key, line.line);
            if (!fresh)
                context.Report(file.name, line.line, Severity::Warning, "shadowed-section",
                               "the key " + Quote(line.key) + " stands already at line " +
                                   std::to_string(earlier->second) + " of " +
                                   std::string(section.header) + ": this line is never read");
        }
    }
}

// A location held by several files is read from one of them only.
void CheckHeldTwice(LintContext& context, std::size_t file_index) {
    const Quest& quest = context.quest();
    const QuestFile& file = quest.File(file_index);
    for (const Section& section : file.sections) {
        const auto number = LocationOfHeader(section.header);
        // Only location headers count, and only the section that Find resolves, since a repeated
        // header is already reported by CheckRepeats.
        if (!number || file.Find(section.header) != &section)
            continue;
        // location_file gives the index of the file the game reads each location from. at()
        // expects every location header that resolves in a file to have an entry there.
        const std::size_t owner = quest.location_file.at(*number);
        // Two list entries with the same name are one file on disk, so a location shared that way
        // is no conflict.
        if (owner == file_index || quest.File(owner).name == file.name)
            continue;
        context.Report(file.name, section.line, Severity::Warning, "shadowed-section",
                       "location " + std::to_string(*number) + " is also in " +
                           quest.File(owner).name +
                           ", which the game reads instead (the last listed resource file "
                           "that holds a location wins): this section is never read");
    }
}

// " (did you mean "NAME"?)" for the regular file beside the one named that
// is nearest in spelling; empty when there is none.
std::string NearestFile(const Quest& quest, const std::string& listed) {
    namespace fs = std::filesystem;
    // The folder searched is quest.dir joined with the folder part of the listed name, so a listed
    // "res/a.qst" is compared only with the files in quest.dir/res.
    const fs::path named(listed);
    // Filesystem errors land in `error` instead of throwing. Once one is set the loop ends, and
    // the names gathered so far are still compared.
    std::error_code error;
    fs::directory_iterator entries(fs::path(quest.dir) / named.parent_path(), error);
    std::vector<std::string> files;
    // A folder of many thousand files is no quest folder: look no further.
    for (; !error && entries != fs::directory_iterator() && files.size() < 10000;
         entries.increment(error)) {
        // Only regular files are offered, matching the missing-file message, which asks for a
        // readable regular file.
        if (entries->is_regular_file(error))
            files.push_back(entries->path().filename().string());
    }
    const auto nearest = NearestName(named.filename().string(), files);
    if (!nearest)
        return {};
    // The suggestion keeps the folder part of the listed name, so it reads the way the entry is
    // written in the main file.
    return " (did you mean " + Quote((named.parent_path() / *nearest).string()) + "?)";
}

void CheckResourceFiles(LintContext& context) {
    const Quest& quest = context.quest();
    // quest.resources and quest.listed_line are indexed together: entry i is the file named by a
    // resource line, and a listed_line of 0 means no line named it.
    for (std::size_t i = 0; i < quest.resources.size(); ++i) {
        const QuestFile& file = quest.resources[i];
        // An entry without its "Res" line is count-mismatch's finding.
        if (file.readable || (file.name.empty() && quest.listed_line[i] == 0))
            continue;
        // Entries are numbered from 1 in the message, so i = 0 is "resource file 1". The report
        // lands on the main file's line that lists the entry.
        context.Report(quest.main.name, quest.listed_line[i], Severity::Error, "missing-file",
                       file.name.empty() ? "resource file " + std::to_string(i + 1) + " has no name"
                                         : "the resource file " + Quote(file.name) +
                                               " does not exist or is not a readable regular file" +
                                               NearestFile(quest, file.name));
    }
}

}  // namespace

void CheckQuestFiles(LintContext& context) {
    const Quest& quest = context.quest();
    if (!quest.main.readable) {
        context.Report(quest.main.name, 0, Severity::Error, "missing-file",
                       "the main file does not exist or is not a readable regular file");
        return;
    }
    CheckResourceFiles(context);
    // LocationFile gives no file when no quest file holds the location. Location 1 is checked once
    // here, not once per file.
    if (!quest.LocationFile(1))
        context.Report(quest.main.name, 0, Severity::Error, "no-start",
                       "no quest file holds location 1 (" + shared::keys::LocHeader(1) +
                           "), where every new game starts");
}

// The per-file checks for one index. CheckHeaders adds the warnings for lines that only look like
// headers.
void CheckQuestFile(LintContext& context, std::size_t file_index) {
    const QuestFile& file = context.quest().File(file_index);
    CheckRepeats(context, file);
    CheckHeldTwice(context, file_index);
    CheckHeaders(context, file);
}

// The count returned is always what game::IndexLimit reads from the text, even after an error is
// reported, so callers keep checking with the value the game itself uses. A missing line gives 0,
// and is reported only when `required`.
int CheckCount(LintContext& context, const std::string& file, const Section& section,
               std::string_view key, bool required) {
    const auto line = section.Find(key);
    if (!line) {
        if (required)
            context.Report(file, section.line, Severity::Error, "bad-count",
                           std::string(section.header) + " has no " + Quote(key) +
                               " line: the game needs a whole number from 0 to 32767 there");
        return 0;
    }
    const std::string shown = Quote(std::string(line->key) + "=" + std::string(line->value));
    const auto whole = shared::ReadWholeNumber(line->value);
    // Three outcomes: "Num=40000" is an overflow, "Num=-3" and a value with no whole number are
    // bad-count, and "Num=7" passes silently.
    if (whole && (*whole < -32768 || *whole > 32767)) {
        context.Report(file, line->line, Severity::Error, "overflow",
                       shown + " is outside -32768..32767");
    } else if (!whole || *whole < 0) {
        context.Report(file, line->line, Severity::Error, "bad-count",
                       shown + " is no whole number from 0 to 32767");
    }
    return game::IndexLimit(line->value);
}

namespace {

std::optional<long long> IndexOfKey(std::string_view key, std::string_view word,
                                    std::string_view suffix) {
    // The key must begin with `word`, end with `suffix` and keep something between them, and that
    // middle text is read by NumberFormValue. With word "Var" and suffix "A", "Var3A" yields the
    // value of "3", while "VarA" is too short and yields nothing.
    if (key.size() <= word.size() + suffix.size() || key.substr(0, word.size()) != word ||
        key.substr(key.size() - suffix.size()) != suffix)
        return std::nullopt;
    return NumberFormValue(key.substr(word.size(), key.size() - word.size() - suffix.size()));
}

}  // namespace

void CheckEntries(LintContext& context, const std::string& file, const Section& section,
                  std::string_view count_key, int count, std::string_view word,
                  std::string_view suffix, bool report_missing) {
    const auto count_line = section.Find(count_key);
    // Without a count line the message quotes the key followed by " 0", as CheckCount gives 0
    // then.
    const std::string count_text =
        count_line ? Quote(std::string(count_line->key) + "=" + std::string(count_line->value))
                   : Quote(count_key) + " 0";
    auto lines = section.Lines();
    for (KeyLine line; lines.Next(line);) {
        const auto index = IndexOfKey(line.key, word, suffix);
        // Keys whose middle is not a number are ignored. With a count of 0, every numbered entry
        // lands outside the range and is flagged.
        if (index && (*index < 1 || *index > count))
            context.Report(file, line.line, Severity::Warning, "count-mismatch",
                           Quote(line.key) + " is numbered outside 1.." + std::to_string(count) +
                               " of " + count_text + ": it is never read");
    }
    if (!report_missing)
        return;
    // Only the first missing key is named and the rest are summed: a count of 5 with entries 1 to
    // 3 names the key for 4 "and 1 more".
    int missing = 0;
    std::string first;
    for (int i = 1; i <= count; ++i) {
        const std::string key = std::string(word) + shared::NumberForm(i) + std::string(suffix);
        // missing++ == 0 holds only for the first gap, so `first` keeps the lowest missing key.
        if (!section.Has(key) && missing++ == 0)
            first = key;
    }
    // The warning points at the count line, or at the section header when the count is absent.
    if (missing > 0)
        context.Report(file, count_line ? count_line->line : section.line, Severity::Warning,
                       "count-mismatch",
                       count_text + " names entries that are missing: " + Quote(first) +
                           (missing > 1 ? " and " + std::to_string(missing - 1) + " more" : ""));
}

namespace {

void CheckStartValues(LintContext& context, const Section& variables, int count) {
    for (int i = 1; i <= count; ++i) {
        const auto line = variables.Find(shared::keys::VarValueKey(i));
        // Variables without a start-value line are skipped.
        if (!line)
            continue;
        const double number = shared::ReadNumber(line->value);
        // An out-of-range start is the error, and the message says the variable starts at 0. Only
        // values that fit reach the written-number check, where an empty value passes and
        // NumberText shows what ReadNumber made of the text.
        if (!shared::ToInt16(number))
            context.Report(context.quest().main.name, line->line, Severity::Error, "overflow",
                           "the starting value " + Quote(line->value) +
                               " is outside -32768..32767: the variable starts at 0");
        else if (!line->value.empty() && !shared::IsWrittenNumber(line->value))
            context.Report(context.quest().main.name, line->line, Severity::Warning, "bad-number",
                           "the starting value " + Quote(line->value) +
                               " is not written as a number: the game reads it as " +
                               NumberText(number));
    }
}

// A main file section that the game needs: reported when it is missing.
const Section* NeededSection(LintContext& context, std::string_view header, std::string_view key) {
    const QuestFile& main = context.quest().main;
    const Section* section = main.Find(header);
    if (!section)
        context.Report(main.name, 0, Severity::Error, "bad-count",
                       "the main file has no " + std::string(header) + " section, so no " +
                           Quote(key) + ": the game will not start");
    return section;
}

}  // namespace

// The three needed sections are checked independently, so one missing section does not hide
// findings in the others.
void CheckMainFile(LintContext& context) {
    const std::string& name = context.quest().main.name;
    if (const Section* header =
            NeededSection(context, shared::keys::kHeader, shared::keys::kBPSlots))
        CheckCount(context, name, *header, shared::keys::kBPSlots, true);
    if (const Section* resources =
            NeededSection(context, shared::keys::kResFiles, shared::keys::kNum)) {
        // The count both validates and bounds the entries: "Res" followed by each number form from
        // 1 to the count must be present.
        const int count = CheckCount(context, name, *resources, shared::keys::kNum, true);
        CheckEntries(context, name, *resources, shared::keys::kNum, count, "Res", "");
    }
    if (const Section* variables =
            NeededSection(context, shared::keys::kVariables, shared::keys::kNum)) {
        const int count = CheckCount(context, name, *variables, shared::keys::kNum, true);
        // Each variable needs two entries, one ending in "A" and one ending in "N", both bounded
        // by the same count.
        CheckEntries(context, name, *variables, shared::keys::kNum, count, "Var", "A");
        CheckEntries(context, name, *variables, shared::keys::kNum, count, "Var", "N");
        CheckStartValues(context, *variables, count);
    }
}

}  // namespace morvane::lint
