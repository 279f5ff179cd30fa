// Conditions: the variables they name, whether they can hold or fail, and
// the parts of a joined condition that never count.
#include <algorithm>

#include "lint/lint.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"

namespace morvane::lint {

using quest::Quest;
using quest::Severity;

namespace {

constexpr std::string_view kOperators = "&@=><^";
constexpr std::string_view kComparisonOps = "=><^";

bool HasOperator(std::string_view text) {
    return text.find_first_of(kOperators) != std::string_view::npos;
}

std::string Trimmed(const std::string& name) {
    const std::size_t begin = name.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    return name.substr(begin, name.find_last_not_of(" \t") - begin + 1);
}

bool HasOuterBlank(const std::string& name) {
    return !name.empty() && (name.front() == ' ' || name.back() == ' ' || name.front() == '\t' ||
                             name.back() == '\t');
}

// Why no value makes the condition true, in the words an author needs.
std::string NeverHoldsReason(const Quest& quest, const ConditionVerdict& verdict) {
    for (const Comparison& comparison : verdict.comparisons) {
        const std::string& name = comparison.name;
        if (quest.IsDeclared(name) || !HasOperator(name))
            continue;
        return "the whole-text " + Quote(std::string(1, comparison.op)) + " test reads the name " +
               Quote(name) +
               ", everything ahead of that operator, which no variable has (0); an operator "
               "that only a later part uses tests the whole text (start with that part, or use "
               "one comparison operator in every part)";
    }
    for (const std::string& name : verdict.names) {
        if (!quest.IsDeclared(name) && HasOuterBlank(name))
            return "the name " + Quote(name) +
                   " has a blank in it, so it names no variable and reads as 0 (blanks around "
                   "\"&\" and \"@\" belong to the names)" +
                   DidYouMean(quest, name);
    }
    for (const Comparison& first : verdict.comparisons) {
        for (const Comparison& second : verdict.comparisons) {
            if (first.name == second.name && (first.op == '=' || first.op == '^') &&
                (second.op == '=' || second.op == '^') && first.number < second.number &&
                quest.IsDeclared(first.name))
                return Quote(first.name) + " cannot have two values, " + NumberText(first.number) +
                       " and " + NumberText(second.number);
        }
    }
    for (const std::string& name : verdict.names) {
        if (!quest.IsDeclared(name))
            return Quote(name) + " is no declared variable and reads as 0";
    }
    return "no values of its variables make it true";
}

// The parts between the join characters.
std::vector<std::string_view> Parts(std::string_view condition) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= condition.size(); ++i) {
        if (i == condition.size() || condition[i] == '&' || condition[i] == '@') {
            parts.push_back(condition.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// A part that the evaluation never compares cannot change the result: in
// "a=1&b=2&c=3" the right half is "b=2c=3", whose "=" test reads b against
// the number of "2c3"; c is never compared with 3.
bool CheckParts(LintContext& context, const Site& site, const std::string& condition,
                const ConditionVerdict& verdict) {
    const std::vector<std::string_view> parts = Parts(condition);
    bool reported = false;
    if (parts.size() < 2)
        return reported;
    for (const std::string_view part : parts) {
        const std::size_t at = part.find_first_of(kComparisonOps);
        if (at == std::string_view::npos)
            continue;
        const std::string_view op = part.substr(at, 1);
        const std::string name = shared::TextBefore(part, op);
        const double number = shared::ReadNumber(shared::TextAfter(part, op));
        const bool compared = std::any_of(verdict.comparisons.begin(), verdict.comparisons.end(),
                                          [&](const Comparison& comparison) {
                                              return comparison.name == name &&
                                                     comparison.op == op.front() &&
                                                     comparison.number == number;
                                          });
        if (compared)
            continue;
        reported = true;
        context.Report(site.file, site.line, Severity::Warning, "ignored-part",
                       "the part " + Quote(part) + " of the condition " + Quote(condition) +
                           " never changes its result: a join splits at its first \"&\" (or "
                           "\"@\") and drops the later ones, so " +
                           Quote(name) + " is never compared with " + NumberText(number) +
                           " (join at most three parts: one \"&\" and one \"@\")");
    }
    return reported;
}

// A name the game looks up that an author would not have written as one:
// it holds an operator or a blank.
bool IsOddName(const Quest& quest, const std::string& name) {
    return !quest.IsDeclared(name) && name.find_first_of("&@=><^ \t") != std::string::npos;
}

// Why the game reads the condition otherwise: the odd names it looks up.
std::string OddNames(const Quest& quest, const ConditionVerdict& verdict) {
    std::string why;
    for (const std::string& name : verdict.names) {
        if (!IsOddName(quest, name))
            continue;
        why += why.empty() ? "" : "; ";
        if (HasOperator(name)) {
            const auto comparison =
                std::find_if(verdict.comparisons.begin(), verdict.comparisons.end(),
                             [&name](const Comparison& c) { return c.name == name; });
            const std::string op =
                comparison != verdict.comparisons.end() ? std::string(1, comparison->op) : "?";
            why += "its whole-text " + Quote(op) + " test reads the name " + Quote(name) +
                   ", everything ahead of that operator";
        } else {
            why +=
                "it reads the name " + Quote(name) + ", blanks included" + DidYouMean(quest, name);
        }
    }
    return why;
}

std::string ValuesText(const Misreading& misreading) {
    std::string text;
    for (const auto& [name, value] : misreading.values)
        text += (text.empty() ? "" : ", ") + name + " = " + std::to_string(value);
    return text.empty() ? "any values" : text;
}

// misread-condition: the game reads a comparison on an odd name, and that
// makes the condition hold or fail otherwise than its parts say.
bool CheckMisreading(LintContext& context, const Site& site, const std::string& condition,
                     const ConditionVerdict& verdict) {
    const Quest& quest = context.quest();
    if (std::none_of(verdict.names.begin(), verdict.names.end(),
                     [&quest](const std::string& name) { return IsOddName(quest, name); }))
        return false;
    const auto misreading = FindMisreading(
        condition, [&quest](const std::string& name) { return quest.IsDeclared(name); });
    if (!misreading)
        return false;
    context.Report(
        site.file, site.line, Severity::Warning, "misread-condition",
        "the condition " + Quote(condition) + " of " + Quote(site.key) +
            " does not read as it looks: " + OddNames(quest, verdict) +
            " (no variable has it: it reads as 0); so with " + ValuesText(*misreading) + " it " +
            (misreading->looks_true ? "fails where it looks true" : "holds where it looks false"));
    return true;
}

}  // namespace

void CheckCondition(LintContext& context, const Site& site, const std::string& condition) {
    const Quest& quest = context.quest();
    const ConditionVerdict& verdict = context.Verdict(condition);
    bool misread = false;
    if (!verdict.can_hold) {
        context.Report(site.file, site.line, Severity::Warning, "never-holds",
                       "the condition " + Quote(condition) +
                           " never holds: " + NeverHoldsReason(quest, verdict));
        misread = true;  // its reason names the misread name
    } else if (!verdict.can_fail && !condition.empty()) {
        context.Report(site.file, site.line, Severity::Note, "always-holds",
                       "the condition " + Quote(condition) + " always holds" +
                           (HasOperator(condition) ? "" : ": it has no operator (= > < ^ & @)"));
    }
    // A part never compared is ignored-part's finding, which says more.
    if (!CheckParts(context, site, condition, verdict) && verdict.can_hold)
        misread = CheckMisreading(context, site, condition, verdict);
    for (const std::string& name : verdict.names) {
        // Names holding an operator come from the whole-text tests, and a
        // name with blanks around a declared one is a misreading: both are
        // told by the findings above, not as a misspelt variable.
        if (HasOperator(name))
            continue;
        const std::string bare = Trimmed(name);
        if (misread && bare != name && quest.IsDeclared(bare)) {
            context.UseVariable(site.file, site.line, bare, std::string());
            continue;
        }
        context.UseVariable(site.file, site.line, name,
                            "the condition " + Quote(condition) + " of " + Quote(site.key));
    }
}

}  // namespace morvane::lint
