// Lines that look like location or action headers but are not the ones the
// game asks for: "<LOC 9>", "<LOC_ twelve>", "<LOC_ 9" without ">",
// "<loc_ 9>", " <LOC_ 9>".
#include <cctype>

#include "lint/lint.h"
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

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// "loc" or "act" behind the "<" of a line, in any letter case and after
// blanks; empty for any other line.
std::string_view HeaderWord(std::string_view line) {
    std::string_view text = SkipBlanks(line);
    if (text.empty() || text.front() != '<')
        return {};
    text = SkipBlanks(text.substr(1));
    if (text.size() < 3)
        return {};
    std::string word;
    for (const char c : text.substr(0, 3))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "loc")
        return "location";
    if (word == "act")
        return "action";
    return {};
}

// The header the game builds for the numbers written in it, compared with it.
bool IsGameHeader(std::string_view header) {
    if (LocationOfHeader(header))
        return true;
    constexpr std::string_view kAct = "<ACT_";
    if (header.substr(0, kAct.size()) != kAct || header.back() != '>')
        return false;
    const std::string_view numbers = header.substr(kAct.size(), header.size() - kAct.size() - 1);
    const std::size_t cut = numbers.find('_');
    if (cut == std::string_view::npos)
        return false;
    const auto location = NumberFormValue(numbers.substr(0, cut));
    const auto index = NumberFormValue(numbers.substr(cut + 1));
    return location && index && *location >= -32768 && *location <= 32767 &&
           shared::keys::ActHeader(*location, *index) == header;
}

// The first whole number written in the line (the location number), if any.
std::optional<long long> FirstNumber(std::string_view line) {
    const std::size_t digit = line.find_first_of("0123456789");
    if (digit == std::string_view::npos)
        return std::nullopt;
    const bool negative = digit > 0 && line[digit - 1] == '-';
    long long value = 0;
    for (std::size_t i = digit;
         i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
        value = value * 10 + (line[i] - '0');
        if (value > 99999)
            return std::nullopt;
    }
    return negative ? -value : value;
}

// What becomes of the location the line meant to open.
std::string MeantLocation(const Quest& quest, std::string_view line) {
    const auto number = FirstNumber(line);
    if (!number)
        return "; it holds no location number written in digits";
    if (*number < -32768 || *number > 32767)
        return {};
    const std::string header = shared::keys::LocHeader(*number);
    if (quest.LocationFile(static_cast<std::int16_t>(*number)))
        return "; location " + std::to_string(*number) + " stands elsewhere as " + header;
    return "; location " + std::to_string(*number) + " is missing (the game asks for " + header +
           ")";
}

void Report(LintContext& context, const QuestFile& file, int line, std::string_view text,
            std::string_view kind, const std::string& what_happens) {
    context.Report(file.name, line, Severity::Warning, "bad-header",
                   "the line " + Quote(text) + " looks like " +
                       (kind == "action" ? "an action" : "a location") +
                       " header, but the game never asks for it: " + what_happens +
                       (kind == "location" ? MeantLocation(context.quest(), text) : ""));
}

}  // namespace

void CheckHeaders(LintContext& context, const QuestFile& file) {
    for (const Section& section : file.sections) {
        const std::string_view kind = HeaderWord(section.header);
        if (!kind.empty() && !IsGameHeader(section.header))
            Report(context, file, section.line, section.header, kind,
                   "the section above ends at it and its own lines are never read (headers "
                   "are written \"<LOC_ 9>\" and \"<ACT_ 9_ 1>\", letter case and blanks as "
                   "shown)");
        auto lines = section.Lines();
        for (KeyLine line; lines.Next(line);) {
            // A line that begins with "<" opens the next section, checked there.
            if (line.key.empty() || line.key.front() == '<')
                continue;
            const std::string_view text = line.key;
            const std::string_view kind_here = HeaderWord(text);
            if (!kind_here.empty())
                Report(context, file, line.line, text, kind_here,
                       "it does not begin with \"<\", so it is a line of the section " +
                           std::string(section.header) + " above");
        }
    }
}

}  // namespace morvane::lint
