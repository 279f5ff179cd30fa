// Conditions: the variables they name, whether they can hold or fail, and
// the parts of a joined condition that never count.
#include <algorithm>

#include "check/lint.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"

namespace morvane::check {

namespace {

// These are the join characters "&" and "@" plus the comparison operators. A name holding any of
// them came from a test that read the whole text, not from a variable.
constexpr std::string_view kOperators = "&@=><^";
constexpr std::string_view kComparisonOps = "=><^";

bool HasOperator(std::string_view text) {
    return text.find_first_of(kOperators) != std::string_view::npos;
}

// Only a space or a tab at either end counts; a blank in the middle of a name does not.
bool HasOuterBlank(const std::string& name) {
    return !name.empty() && (name.front() == ' ' || name.back() == ' ' || name.front() == '\t' ||
                             name.back() == '\t');
}

// std::to_string writes six decimals, so the zeros are trimmed: 2.5 gives "2.500000" then "2.5"; 3
// gives "3.000000", then "3.", then "3"; 0 gives "0.".
std::string NumberText(double number) {
    std::string text = std::to_string(number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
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
    // This looks for two "=" or "^" tests on the same declared variable. Requiring first.number <
    // second.number reports each pair once and skips equal numbers, so "x=1&x=2" gives "x cannot
    // have two values, 1 and 2".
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
    // The loop runs one past the end so the last part is pushed: "a=1&b=2@c" gives "a=1", "b=2",
    // "c". An empty condition gives one empty part, and a trailing join gives an empty last part.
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
void CheckParts(LintContext& context, const Site& site, const std::string& condition,
                const ConditionVerdict& verdict) {
    const std::vector<std::string_view> parts = Parts(condition);
    // A condition with one part has nothing that a join could drop.
    if (parts.size() < 2)
        return;
    for (const std::string_view part : parts) {
        // The first comparison operator splits the part into a name and a number; a part with no
        // operator, such as a bare name, is skipped.
        const std::size_t at = part.find_first_of(kComparisonOps);
        if (at == std::string_view::npos)
            continue;
        const std::string_view op = part.substr(at, 1);
        const std::string name = shared::TextBefore(part, op);
        const double number = shared::ReadNumber(shared::TextAfter(part, op));
        // A part counts as compared only if the verdict holds a comparison with the same name, the
        // same operator and the same number.
        const bool compared = std::any_of(verdict.comparisons.begin(), verdict.comparisons.end(),
                                          [&](const Comparison& comparison) {
                                              return comparison.name == name &&
                                                     comparison.op == op.front() &&
                                                     comparison.number == number;
                                          });
        if (compared)
            continue;
        context.Report(site.file, site.line, Severity::Warning, "ignored-part",
                       "the part " + Quote(part) + " of the condition " + Quote(condition) +
                           " never changes its result: a join splits at its first \"&\" (or "
                           "\"@\") and drops the later ones, so " +
                           Quote(name) + " is never compared with " + NumberText(number) +
                           " (join at most three parts: one \"&\" and one \"@\")");
    }
}

}  // namespace

void CheckCondition(LintContext& context, const Site& site, const std::string& condition) {
    const Quest& quest = context.quest();
    const ConditionVerdict& verdict = context.Verdict(condition);
    for (const std::string& name : verdict.names) {
        // Names holding an operator come from the whole-text tests: they
        // are never-holds' business, not a misspelt variable.
        if (!HasOperator(name))
            context.UseVariable(site.file, site.line, name,
                                "the condition " + Quote(condition) + " of " + Quote(site.key));
    }
    // A condition that can never hold is a warning. One that can never fail is only a note, and it
    // is not reported for an empty condition.
    if (!verdict.can_hold) {
        context.Report(site.file, site.line, Severity::Warning, "never-holds",
                       "the condition " + Quote(condition) +
                           " never holds: " + NeverHoldsReason(quest, verdict));
    } else if (!verdict.can_fail && !condition.empty()) {
        context.Report(site.file, site.line, Severity::Note, "always-holds",
                       "the condition " + Quote(condition) + " always holds" +
                           (HasOperator(condition) ? "" : ": it has no operator (= > < ^ & @)"));
    }
    // Dropped parts are checked whatever the verdict, so a condition can get both a holds note and
    // an ignored-part warning.
    CheckParts(context, site, condition, verdict);
}

}  // namespace morvane::check
