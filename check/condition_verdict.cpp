/*
 * Decides whether a condition can be true and whether it can be false for some values of its
 * declared variables. The engine's CheckCondition first runs once with a lookup that only collects
 * the names it asks for. The text is then split at join characters and comparison operators to
 * gather the numbers each name is compared with. ValueClasses turns those numbers into a few trial
 * values per declared name, and Search evaluates every combination with the engine itself,
 * stopping once both outcomes have appeared. When there are too many combinations, the verdict is
 * left unjudged.
 */
#include "check/condition_verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/conditions.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"

namespace morvane::check {

namespace {

using shared::HasSeparator;
using shared::TextAfter;
using shared::TextBefore;

// Each is tried as a one-character separator, and every one found in a text adds a comparison.
constexpr char kComparisonOps[] = {'=', '>', '<', '^'};

// The texts the evaluation compares in: the condition and, for each join
// character it holds, the two halves of that join. Only used to find the
// numbers worth trying; the verdict itself always comes from the engine.
void CollectComparisons(std::string_view text, std::vector<Comparison>& out) {
    // Both loops run on every text, so a joined condition also gives comparisons split out of the
    // whole text; extra entries only add trial values.
    for (const char* join : {"&", "@"}) {
        if (HasSeparator(text, join)) {
            CollectComparisons(TextBefore(text, join), out);
            CollectComparisons(TextAfter(text, join), out);
        }
    }
    for (const char op : kComparisonOps) {
        // Views the loop's own copy of the character, so it is only used within this iteration.
        const std::string_view separator(&op, 1);
        if (HasSeparator(text, separator))
            out.push_back(
                {TextBefore(text, separator), op, shared::ReadNumber(TextAfter(text, separator))});
    }
}

void AddClamped(std::vector<int>& values, double value) {
    // A NaN has no integer to try, so it adds no class.
    if (std::isnan(value))
        return;
    // Kept within the int16 range because Value narrows each class to std::int16_t; for example,
    // 40000 becomes 32767.
    const double clamped = std::clamp(value, -32768.0, 32767.0);
    values.push_back(static_cast<int>(clamped));
}

// Walks every combination of the free variables' classes, like an
// odometer; stops as soon as the verdict cannot change any more.
struct Search {
    const std::string_view condition;
    std::vector<std::string> free_names;
    // classes[i] holds the trial values of free_names[i], and position[i] holds the index of the
    // one in use.
    std::vector<std::vector<int>> classes;
    std::vector<std::size_t> position;

    std::int16_t Value(const std::string& name) const {
        for (std::size_t i = 0; i < free_names.size(); ++i) {
            if (free_names[i] == name)
                return static_cast<std::int16_t>(classes[i][position[i]]);
        }
        // Names that are not free, such as undeclared ones, read as 0.
        return 0;
    }

    // The first position turns fastest. With class sizes 2 and 3 the steps are (1,0), (0,1),
    // (1,1), (0,2), (1,2); then every position wraps to 0 and false ends the walk after six
    // combinations.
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
        // The do-while evaluates a condition with no free names once; Advance then returns false
        // at once on the empty position list.
        do {
            (game::CheckCondition(condition, lookup) ? held : failed) = true;
        } while (!(held && failed) && Advance());
        verdict.can_hold = held;
        verdict.can_fail = failed;
    }
};

}  // namespace

// Each compared number adds the integers just below and above its floor and ceiling: 2.5 adds 1,
// 2, 3 and 4, and 5 adds 4, 5 and 6. With no numbers, only the two extremes remain.
std::vector<int> ValueClasses(const std::vector<double>& numbers) {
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
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

ConditionVerdict JudgeCondition(std::string_view condition,
                                const std::function<bool(const std::string&)>& is_declared) {
    ConditionVerdict verdict;
    // The names are the same for every value: both halves of a join and
    // every comparison are always evaluated.
    game::CheckCondition(condition, [&verdict](const std::string& name) -> std::int16_t {
        if (std::find(verdict.names.begin(), verdict.names.end(), name) == verdict.names.end())
            verdict.names.push_back(name);
        return 0;
    });
    CollectComparisons(condition, verdict.comparisons);

    Search search{condition, {}, {}, {}};
    long long combinations = 1;
    for (const std::string& name : verdict.names) {
        // Undeclared names get no classes and read as 0 throughout the search.
        if (!is_declared(name))
            continue;
        std::vector<double> numbers;
        for (const Comparison& comparison : verdict.comparisons) {
            if (comparison.name == name)
                numbers.push_back(comparison.number);
        }
        search.free_names.push_back(name);
        search.classes.push_back(ValueClasses(numbers));
        combinations *= static_cast<long long>(search.classes.back().size());
        // The product is checked after each multiplication, so it stops growing once past the
        // limit; the search is then skipped and the verdict is marked unjudged.
        if (combinations > kMaxCombinations) {
            verdict.judged = false;
            return verdict;
        }
    }
    search.Run(verdict);
    return verdict;
}

}  // namespace morvane::check
