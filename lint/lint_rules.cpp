// The rules file (check/rules.h) as lint sees it: lines that are no rules,
// rules at locations no file holds, and each rule's condition checked as
// every condition of the quest is (unknown variables, a condition that can
// never hold). An editor's unsaved text of the file stands in for the disk's.
#include "explore/rules.h"
#include "lint/lint.h"

namespace morvane::lint {

using explore::kRulesFileName;
using explore::ReadRulesFile;
using explore::Rule;
using explore::RuleList;
using explore::RuleProblem;
using explore::RuleTitle;
using quest::Quest;
using quest::Severity;

void CheckRules(LintContext& context) {
    const Quest& quest = context.quest();
    const RuleList list = ReadRulesFile(quest.dir, quest.rules_text);
    for (const RuleProblem& problem : list.problems)
        context.Report(kRulesFileName, problem.line, Severity::Error, "bad-rule", problem.message);
    for (const Rule& rule : list.rules) {
        if (rule.location && !quest.LocationFile(*rule.location))
            context.Report(rule.file, rule.line, Severity::Error, "bad-rule",
                           "the rule " + RuleTitle(rule) + " is at location " +
                               std::to_string(*rule.location) +
                               ", which no quest file holds: it would never be judged");
        CheckCondition(context, {rule.file, rule.line, "rule " + std::to_string(rule.line)},
                       rule.condition);
    }
}

}  // namespace morvane::lint
