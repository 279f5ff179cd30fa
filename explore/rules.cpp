/*
 * Reads the author's rules, from the quest folder's rules file or from text given in its place,
 * and judges them against a state's variable values. ParseRules splits the text into lines and
 * hands each one to ParseRule. ParseRule first strips a trailing location clause with
 * TakeLocation, then takes an optional name before the first colon. RuleJudge::Holds evaluates a
 * condition with the engine's CheckCondition and can keep each verdict under the values the rule
 * reads; NamesRead finds those names with a dry evaluation.
 */
#include "explore/rules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/quest_path.h"

namespace morvane::explore {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// Splits a trailing "at location N" off `text`; false with `error` set when
// the words are there and the number is not a location number.
bool TakeLocation(std::string_view& text, std::optional<std::int16_t>& location,
                  std::string& error) {
    constexpr std::string_view kWords = " at location ";
    // rfind takes the last occurrence, so earlier copies of the words stay in the condition. The
    // leading space means the words must follow some text.
    const std::size_t at = text.rfind(kWords);
    if (at == std::string_view::npos)
        return true;
    const std::string number(Trim(text.substr(at + kWords.size())));
    // Six characters fit "-32768" and keep stol from overflowing. A lone "-" passes the digit
    // test, so it is refused here. Example: "5" is accepted; "-40000" passes the digits but fails
    // the range; "5a" fails the digits.
    const bool digits =
        !number.empty() && number.size() <= 6 &&
        number.find_first_not_of("0123456789", number[0] == '-' ? 1 : 0) == std::string::npos &&
        number != "-";
    const long value = digits ? std::stol(number) : 0;
    if (!digits || value < -32768 || value > 32767) {
        error =
            "\"at location\" needs a location number from -32768 to 32767, not \"" + number + "\"";
        return false;
    }
    location = static_cast<std::int16_t>(value);
    text = Trim(text.substr(0, at));
    return true;
}

}  // namespace

std::optional<Rule> ParseRule(std::string_view text, std::string& error) {
    Rule rule;
    text = Trim(text);
    // The location comes off first, so in "gate: door=1 at location 5" the name is "gate" and the
    // condition is "door=1".
    if (!TakeLocation(text, rule.location, error))
        return std::nullopt;
    const std::size_t colon = text.find(':');
    // Only the first colon splits. Text without a colon is all condition, and the name stays
    // empty.
    if (colon != std::string_view::npos) {
        rule.name = std::string(Trim(text.substr(0, colon)));
        text = Trim(text.substr(colon + 1));
    }
    if (text.empty()) {
        error = "the rule has no condition";
        return std::nullopt;
    }
    rule.condition = std::string(text);
    return rule;
}

RuleList ParseRules(std::string_view text, const std::string& file) {
    RuleList list;
    // This is set even when no line is a rule. Only ReadRulesFile's default list, for a file that
    // cannot be opened, has it false.
    list.file_found = true;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines are counted too, so the numbers match the file's lines from 1.
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::string error;
        std::optional<Rule> rule = ParseRule(line, error);
        if (!rule) {
            list.problems.push_back({number, error});
            continue;
        }
        rule->file = file;
        rule->line = number;
        list.rules.push_back(std::move(*rule));
    }
    return list;
}

RuleList ReadRulesFile(const std::string& quest_dir, const std::optional<std::string>& overlay) {
    if (overlay)
        return ParseRules(*overlay, kRulesFileName);
    const std::string path = game::PathInQuest(quest_dir, kRulesFileName);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return ParseRules(bytes.str(), kRulesFileName);
}

std::string RuleTitle(const Rule& rule) {
    std::string title = rule.name.empty() ? "\"" + rule.condition + "\""
                                          : "\"" + rule.name + "\" (" + rule.condition + ")";
    if (rule.location)
        title += " at location " + std::to_string(*rule.location);
    return title;
}

bool RuleJudge::Holds(const Rule& rule, Known& known, const std::int16_t* values) {
    const auto value = [&known, values](std::size_t name) -> std::int16_t {
        return known.indices[name] == 0 ? 0 : values[known.indices[name] - 1];
    };
    const auto evaluate = [&] {
        return game::CheckCondition(rule.condition, [&](const std::string& name) {
            const auto at = std::find(known.names.begin(), known.names.end(), name);
            return at == known.names.end() ? std::int16_t{0} : value(at - known.names.begin());
        });
    };
    // Four 16-bit values make the key exactly; a rule reading more is
    // evaluated every time.
    if (!memo_ || known.names.size() > 4)
        return evaluate();
    // Example with two names holding 3 and -1: the key is (3 << 16) | 0xFFFF = 0x3FFFF. With no
    // names the key is 0, and one verdict serves every state.
    std::uint64_t key = 0;
    for (std::size_t name = 0; name < known.names.size(); ++name)
        key = key << 16 | static_cast<std::uint16_t>(value(name));
    const auto found = known.verdicts.find(key);
    if (found != known.verdicts.end())
        return found->second;
    return known.verdicts.emplace(key, evaluate()).first->second;
}

std::vector<std::string> NamesRead(const std::string& condition) {
    std::vector<std::string> names;
    // The lookup answers 0 for every name, and the verdict is dropped. Only the order of the first
    // lookups is kept, with each name once.
    game::CheckCondition(condition, [&names](const std::string& name) -> std::int16_t {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        return 0;
    });
    return names;
}

}  // namespace morvane::explore
