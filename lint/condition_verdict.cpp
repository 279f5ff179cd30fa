/*
 * Decides by brute force whether a condition can hold or fail, and whether the engine's reading of
 * it differs from the author's. CollectNames and CollectComparisons find the names the evaluation
 * looks up and the numbers they are compared with. ValueClasses turns each declared name's numbers
 * into a few candidate values, and Search steps through every combination of them, calling
 * game::CheckCondition each time. JudgeCondition and FindMisreading share that setup; a name that
 * is not declared never becomes a free variable.
 */
#include "lint/condition_verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/conditions.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"

namespace morvane::lint {

namespace {

using shared::HasSeparator;
using shared::TextAfter;
using shared::TextBefore;

// Each character is one separator; the order here fixes the order in which the comparisons of one
// text are pushed.
constexpr char kComparisonOps[] = {'=', '>', '<', '^'};

// The texts the evaluation compares in: the condition and, for each join
// character it holds, the two halves of that join. Only used to find the
// numbers worth trying; the verdict itself always comes from the engine.
void CollectComparisons(std::string_view text, std::vector<Comparison>& out) {
    // The halves of a join are collected before the text's own comparisons, and recursion goes on
    // into any half that still holds a join; a text holding both "&" and "@" is split at each.
    for (const char* join : {"&", "@"}) {
        if (HasSeparator(text, join)) {
            CollectComparisons(TextBefore(text, join), out);
            CollectComparisons(TextAfter(text, join), out);
        }
    }
    // Each operator the text holds gives a comparison of the whole text, so a compared name may
    // itself contain other operators and joins.
    for (const char op : kComparisonOps) {
        const std::string_view separator(&op, 1);
        if (HasSeparator(text, separator))
            out.push_back(
                {TextBefore(text, separator), op, shared::ReadNumber(TextAfter(text, separator))});
    }
}

// NaN is dropped because it has no place in the clamp; every other value lands in the 16-bit
// range, so 40000 becomes 32767.
void AddClamped(std::vector<int>& values, double value) {
    if (std::isnan(value))
        return;
    const double clamped = std::clamp(value, -32768.0, 32767.0);
    values.push_back(static_cast<int>(clamped));
}

// Walks every combination of the free variables' classes, like an
// odometer; stops as soon as the verdict cannot change any more.
struct Search {
    const std::string_view condition;
    // free_names[i], classes[i] and position[i] belong together: the name, its sorted candidate
    // values, and the index of the value now tried.
    std::vector<std::string> free_names;
    std::vector<std::vector<int>> classes;
    std::vector<std::size_t> position;

    // Names outside free_names get 0; the scan is linear in the number of free names.
    std::int16_t Value(const std::string& name) const {
        for (std::size_t i = 0; i < free_names.size(); ++i) {
            if (free_names[i] == name)
                return static_cast<std::int16_t>(classes[i][position[i]]);
        }
        return 0;
    }

    // The declared names among `names`, each with the value classes of the
    // numbers it is compared with; false when their combinations number
    // more than kMaxCombinations.
    bool TakeFreeNames(const std::vector<std::string>& names,
                       const std::vector<Comparison>& comparisons,
                       const std::function<bool(const std::string&)>& is_declared) {
        // The product is checked after each name, so it stops before it can overflow. With no
        // declared names it stays 1, which means one evaluation. On false, free_names and classes
        // are left partly filled and the search is abandoned.
        long long combinations = 1;
        for (const std::string& name : names) {
            if (!is_declared(name))
                continue;
            std::vector<double> numbers;
            for (const Comparison& comparison : comparisons) {
                if (comparison.name == name)
                    numbers.push_back(comparison.number);
            }
            free_names.push_back(name);
            classes.push_back(ValueClasses(numbers));
            combinations *= static_cast<long long>(classes.back().size());
            if (combinations > kMaxCombinations)
                return false;
        }
        return true;
    }

    // The first name turns fastest and carries into the next when it wraps. With sizes {3,2} the
    // positions go (0,0),(1,0),(2,0),(0,1),(1,1),(2,1), then it returns false with every position
    // back at 0. With no free names it returns false at once.
    bool Advance() {
        for (std::size_t i = 0; i < position.size(); ++i) {
            if (++position[i] < classes[i].size())
                return true;
            position[i] = 0;
        }
        return false;
    }

    void Run(ConditionVerdict& verdict) {
        position.assign(free_names.size(), 0);
        bool held = false;
        bool failed = false;
        const game::VarLookup lookup = [this](const std::string& name) { return Value(name); };
        // The do-while evaluates the first combination even when there are no free names. It stops
        // once both outcomes have been seen, because later values cannot change the verdict.
        do {
            (game::CheckCondition(condition, lookup) ? held : failed) = true;
        } while (!(held && failed) && Advance());
        verdict.can_hold = held;
        verdict.can_fail = failed;
    }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The names the engine looks up in `text`, added to `names` once each.
void CollectNames(std::string_view text, std::vector<std::string>& names) {
    // The lookup answers 0 for every name, so the names recorded are those the engine asks for
    // with all variables at 0.
    game::CheckCondition(text, [&names](const std::string& name) -> std::int16_t {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        return 0;
    });
}

}  // namespace

std::vector<std::string> PartsAsTheyLook(std::string_view condition) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // A split also happens at i == size, so the text always gives at least one part, possibly
    // empty: "" gives one empty part, and "a=1&" gives a trailing empty one.
    for (std::size_t i = 0; i <= condition.size(); ++i) {
        if (i < condition.size() && condition[i] != '&' && condition[i] != '@')
            continue;
        std::string part(condition.substr(start, i - start));
        // Leading blanks go and trailing ones stay; when the part is all blanks, find_first_not_of
        // gives npos and the whole part is erased.
        part.erase(0, part.find_first_not_of(" \t") == std::string::npos
                          ? part.size()
                          : part.find_first_not_of(" \t"));
        // Only the blanks between the name and its first operator are dropped: " a = 1" becomes
        // "a= 1", keeping the blank behind the operator.
        const std::size_t op = part.find_first_of("=><^");
        if (op != std::string::npos) {
            std::size_t name_end = op;
            while (name_end > 0 && IsBlank(part[name_end - 1]))
                --name_end;
            part.erase(name_end, op - name_end);
        }
        parts.push_back(std::move(part));
        start = i + 1;
    }
    return parts;
}

std::optional<Misreading> FindMisreading(
    std::string_view condition, const std::function<bool(const std::string&)>& is_declared) {
    const std::vector<std::string> parts = PartsAsTheyLook(condition);
    std::vector<std::string> names;
    std::vector<Comparison> comparisons;
    // Names and comparisons come from the whole text and from each part, so the value classes
    // cover what both readings compare.
    CollectNames(condition, names);
    CollectComparisons(condition, comparisons);
    for (const std::string& part : parts) {
        CollectNames(part, names);
        CollectComparisons(part, comparisons);
    }
    Search search{condition, {}, {}, {}};
    if (!search.TakeFreeNames(names, comparisons, is_declared))
        return std::nullopt;
    // Search::Run is not used because it stops once both outcomes are seen, while this loop must
    // go on until the two readings differ.
    search.position.assign(search.free_names.size(), 0);
    const game::VarLookup lookup = [&search](const std::string& name) {
        return search.Value(name);
    };
    do {
        const bool read = game::CheckCondition(condition, lookup);
        // parts is never empty, so all_of always evaluates at least one part.
        const bool looks = std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
            return game::CheckCondition(part, lookup);
        });
        if (read != looks) {
            Misreading misreading;
            misreading.looks_true = looks;
            for (const std::string& name : search.free_names)
                misreading.values.emplace_back(name, search.Value(name));
            return misreading;
        }
    } while (search.Advance());
    return std::nullopt;
}

std::vector<int> ValueClasses(const std::vector<double>& numbers) {
    // The range ends are always tried, so a variable compared with nothing still gets two values.
    // For 2.5 the list is -32768, 1, 2, 3, 4, 32767; for 5, floor and ceil agree and give 4, 5, 6.
    std::vector<int> values{-32768, 32767};
    for (const double number : numbers) {
        const double below = std::floor(number);
        const double above = std::ceil(number);
        AddClamped(values, below - 1);
        AddClamped(values, below);
        AddClamped(values, above);
        AddClamped(values, above + 1);
    }
    std::sort(values.begin(), values.end());
    // std::unique needs the sort first; clamping and equal floor and ceil both produce repeats.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

ConditionVerdict JudgeCondition(std::string_view condition,
                                const std::function<bool(const std::string&)>& is_declared) {
    ConditionVerdict verdict;
    // The names are the same for every value: both halves of a join and
    // every comparison are always evaluated.
    CollectNames(condition, verdict.names);
    CollectComparisons(condition, verdict.comparisons);

    Search search{condition, {}, {}, {}};
    // The names and comparisons stay filled in even when the search is refused.
    if (!search.TakeFreeNames(verdict.names, verdict.comparisons, is_declared)) {
        verdict.judged = false;
        return verdict;
    }
    search.Run(verdict);
    return verdict;
}

}  // namespace morvane::lint
