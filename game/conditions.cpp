#include "game/conditions.h"

#include "game/game.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"

namespace morvane::game {

namespace {

using shared::HasSeparator;
using shared::TextAfter;
using shared::TextBefore;

// Both halves are always evaluated, the left one first.
bool BothHalves(std::string_view condition, std::string_view join, const VarLookup& var_value) {
    const bool left = CheckCondition(TextBefore(condition, join), var_value);
    const bool right = CheckCondition(TextAfter(condition, join), var_value);
    return left && right;
}

enum class Failing { WhenDifferent, WhenNumberGreater, WhenNumberLess };

// One comparison over the whole text: the name ahead of the first `op`, the
// number read from the text behind it.
bool Fails(std::string_view condition, std::string_view op, Failing rule,
           const VarLookup& var_value) {
    const double number = shared::ReadNumber(TextAfter(condition, op));
    const double value = var_value(TextBefore(condition, op));
    switch (rule) {
        case Failing::WhenDifferent:
            return number != value;
        case Failing::WhenNumberGreater:
            return number > value;
        case Failing::WhenNumberLess:
            return number < value;
    }
    return false;
}

}  // namespace

bool CheckCondition(std::string_view condition, const VarLookup& var_value) {
    bool result = true;
    if (HasSeparator(condition, "&"))
        result = BothHalves(condition, "&", var_value);
    if (HasSeparator(condition, "@"))
        result = BothHalves(condition, "@", var_value);
    struct Comparison {
        const char* op;
        Failing rule;
    };
    static constexpr Comparison kComparisons[] = {
        {"=", Failing::WhenDifferent},
        {">", Failing::WhenNumberGreater},
        {"<", Failing::WhenNumberLess},
        {"^", Failing::WhenDifferent},
    };
    for (const auto& comparison : kComparisons) {
        if (HasSeparator(condition, comparison.op) &&
            Fails(condition, comparison.op, comparison.rule, var_value)) {
            result = false;
        }
    }
    return result;
}

bool Game::CheckCondition(const std::string& condition) const {
    const auto command = quest_.BeginCommand();
    return game::CheckCondition(condition,
                                [this](const std::string& name) { return VarValue(name); });
}

}  // namespace morvane::game
