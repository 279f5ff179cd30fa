// The variables: the header keys that name one, declared variables that
// nothing names, and names declared twice.
#include <map>
#include <vector>

#include "lint/lint.h"
#include "shared/quest_keys.h"

namespace morvane::lint {

using quest::DeclaredVariable;
using quest::Quest;
using quest::Section;
using quest::Severity;

namespace {

// The start value as the main file writes it, for the message.
std::string StartValue(const Quest& quest, int index) {
    const Section* section = quest.main.Find(shared::keys::kVariables);
    const std::string value =
        section ? std::string(section->Value(shared::keys::VarValueKey(index))) : std::string();
    return value.empty() ? "empty" : Quote(value);
}

// "line 12 (start value "1")", "lines 12 ("1") and 14 ("2")".
std::string EarlierDeclarations(const Quest& quest,
                                const std::vector<const DeclaredVariable*>& all) {
    std::string text = all.size() == 2 ? "line " : "lines ";
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        if (i > 0)
            text += i + 2 == all.size() ? " and " : ", ";
        text += std::to_string(all[i]->line) + " (start value " + StartValue(quest, all[i]->index) +
                ")";
    }
    return text;
}

// The game looks a name up through every declaration and keeps the last one
// that has it: an earlier one with the same name is never read or changed,
// and its start value is lost. One finding at the last declaration.
void CheckDuplicates(LintContext& context) {
    const Quest& quest = context.quest();
    std::map<std::string, std::vector<const DeclaredVariable*>> by_name;
    for (const DeclaredVariable& variable : quest.variables) {
        if (variable.line != 0 && !variable.name.empty())
            by_name[variable.name].push_back(&variable);
    }
    for (const auto& [name, all] : by_name) {
        if (all.size() < 2)
            continue;
        const DeclaredVariable& last = *all.back();
        context.Report(quest.main.name, last.line, Severity::Warning, "duplicate-variable",
                       "the variable " + Quote(name) + " is declared again here, after " +
                           EarlierDeclarations(quest, all) +
                           ": the game reads and changes only this last one (start value " +
                           StartValue(quest, last.index) + "), the earlier never");
    }
}

}  // namespace

void CheckVariables(LintContext& context) {
    const Quest& quest = context.quest();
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
    CheckDuplicates(context);
}

}  // namespace morvane::lint
