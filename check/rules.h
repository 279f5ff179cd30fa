// Rules that must hold in every state of a quest: conditions in the quest's
// own condition language, written by the author in the quest folder's rules
// file or given to `morvane-check explore --always`. The explorer judges
// each one in every state it reaches with the engine's own condition
// evaluation; lint checks the file's lines.
//
// The rules file, one rule a line:
//
//   # a comment; blank lines are skipped
//   coins>0
//   never broke: coins>0
//   door open at the gate: door=1 at location 5
//
// A rule is its condition, optionally with a name ahead of it (the text up
// to the first ":") and optionally followed by "at location N", which makes
// the rule hold only where CurLoc is N.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/conditions.h"

namespace morvane::check {

// The rules file's name in the quest folder.
inline constexpr const char* kRulesFileName = "rules.morvane";

struct Rule {
    std::string condition;
    std::string name;  // empty when none is given
    std::optional<std::int16_t> location;
    // Where it was written: the rules file (relative to the quest folder)
    // and its line, or an empty file for a rule of the command line.
    std::string file;
    int line = 0;
};

// A line of the rules file that is no rule.
struct RuleProblem {
    int line = 0;
    std::string message;
};

struct RuleList {
    std::vector<Rule> rules;
    std::vector<RuleProblem> problems;
    bool file_found = false;
};

// One rule as written ("NAME: CONDITION at location N"); empty, with the
// reason in `error`, when the text is no rule.
std::optional<Rule> ParseRule(std::string_view text, std::string& error);

// Every line of a rules file's text; `file` names it in the rules.
RuleList ParseRules(std::string_view text, const std::string& file);

// The rules file of the quest folder, read from disk; an empty list when
// the folder has none. `overlay` stands in for the file's text when given.
RuleList ReadRulesFile(const std::string& quest_dir,
                       const std::optional<std::string>& overlay = std::nullopt);

// How a rule is named in messages: "\"coins>0\"" or "\"broke\" (coins>0)",
// with " at location N" where it has one.
std::string RuleTitle(const Rule& rule);

// Judges rules against one game's variables with the engine's own
// condition evaluation. The variables' indices are learnt once per name
// (from the game's VarIndex), so each judgement only reads values.
class RuleJudge {
  public:
    explicit RuleJudge(const std::vector<Rule>& rules) : rules_(&rules) {}

    // Adds to `broken` the index of each rule that fails at `location` with
    // `values` (the variable values in the main file's order); `index_of`
    // gives a name's 1-based variable index, 0 for none.
    template <typename IndexOf>
    void Judge(std::int16_t location, const std::int16_t* values, const IndexOf& index_of,
               std::vector<std::uint16_t>& broken) {
        values_ = values;
        for (std::size_t i = 0; i < rules_->size(); ++i) {
            const Rule& rule = (*rules_)[i];
            if (rule.location && *rule.location != location)
                continue;
            if (!game::CheckCondition(rule.condition, [this, &index_of](const std::string& name) {
                    return Value(name, index_of);
                }))
                broken.push_back(static_cast<std::uint16_t>(i));
        }
    }

  private:
    template <typename IndexOf>
    std::int16_t Value(const std::string& name, const IndexOf& index_of) {
        for (const auto& known : indices_) {
            if (known.first == name)
                return known.second == 0 ? 0 : values_[known.second - 1];
        }
        indices_.emplace_back(name, index_of(name));
        return indices_.back().second == 0 ? 0 : values_[indices_.back().second - 1];
    }

    const std::vector<Rule>* rules_;
    const std::int16_t* values_ = nullptr;
    // Few names, looked up in every state: a short list beats a hash.
    std::vector<std::pair<std::string, std::int16_t>> indices_;
};

// The names a condition reads, in the order the engine's evaluation first
// looks them up.
std::vector<std::string> NamesRead(const std::string& condition);

}  // namespace morvane::check
