// The variables: the header keys that name one, and declared variables
// that nothing names.
#include "check/lint.h"
#include "shared/quest_keys.h"

namespace morvane::check {

void CheckVariables(LintContext& context) {
    const Quest& quest = context.quest();
    // The header's VarShowed and VarPt values name variables. An empty value names none; a
    // non-empty one is recorded as a use, like a condition's names.
    if (const Section* header = quest.main.Find(shared::keys::kHeader)) {
        for (const std::string_view key : {shared::keys::kVarShowed, shared::keys::kVarPt}) {
            const auto line = header->Find(key);
            if (line && !line->value.empty())
                context.UseVariable(quest.main.name, line->line, std::string(line->value),
                                    Quote(line->key));
        }
    }
    for (const DeclaredVariable& variable : quest.variables) {
        if (variable.line == 0 || context.IsUsed(variable.name))
            continue;
        context.Report(quest.main.name, variable.line, Severity::Note, "unused-variable",
                       "the variable " + Quote(variable.name) +
                           " is declared, but no condition, step or header key names it");
    }
}

}  // namespace morvane::check
