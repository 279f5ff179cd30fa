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
#include <unordered_map>
#include <vector>

#include "game/conditions.h"

namespace morvane::explore {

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

// The names a condition reads, in the order the engine's evaluation first
// looks them up. The evaluation runs every test whatever the values, so the
// names depend on the text alone.
std::vector<std::string> NamesRead(const std::string& condition);

// Judges rules against one game's variables with the engine's own
// condition evaluation. Each rule's verdict is kept for the values of the
// variables it reads (up to four of them), so a rule is evaluated once for
// each combination of those values however many states share it.
class RuleJudge {
  public:
    // `memo` false evaluates every time: the reference the tests hold the
    // kept verdicts against.
    explicit RuleJudge(const std::vector<Rule>& rules, bool memo = true)
        : rules_(&rules), memo_(memo), known_(rules.size()) {}

    // Adds to `broken` the index of each rule that fails at `location` with
    // `values` (the variable values in the main file's order); `index_of`
    // gives a name's 1-based variable index, 0 for none (as the game's
    // VarIndex), asked once per name.
    template <typename IndexOf>
    void Judge(std::int16_t location, const std::int16_t* values, const IndexOf& index_of,
               std::vector<std::uint16_t>& broken) {
        for (std::size_t i = 0; i < rules_->size(); ++i) {
            const Rule& rule = (*rules_)[i];
            if (rule.location && *rule.location != location)
                continue;
            Known& known = known_[i];
            if (!known.ready)
                Learn(rule, known, index_of);
            if (!Holds(rule, known, values))
                broken.push_back(static_cast<std::uint16_t>(i));
        }
    }

  private:
    // What is known of one rule: the names it reads, their variables, and
    // its verdicts by their values.
    struct Known {
        bool ready = false;
        std::vector<std::string> names;
        std::vector<std::int16_t> indices;  // 1-based; 0: no variable has the name
        std::unordered_map<std::uint64_t, bool> verdicts;
    };

    template <typename IndexOf>
    static void Learn(const Rule& rule, Known& known, const IndexOf& index_of) {
        known.names = NamesRead(rule.condition);
        for (const std::string& name : known.names)
            known.indices.push_back(index_of(name));
        known.ready = true;
    }

    bool Holds(const Rule& rule, Known& known, const std::int16_t* values);

    const std::vector<Rule>* rules_;
    bool memo_;
    std::vector<Known> known_;
};

}  // namespace morvane::explore
