// morvane-check lint: the quest's defects as findings. Each group of
// checks has its own file; LintQuest runs them all over one reading of the
// quest.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lint/condition_verdict.h"
#include "lint/location_lint_cache.h"
#include "quest/finding.h"
#include "quest/quest_files.h"

namespace morvane::lint {

using quest::Finding;
using quest::Quest;
using quest::QuestFile;
using quest::Section;
using quest::Severity;

// What every check shares: the quest, the findings so far, and the names
// that conditions, steps and header keys use (for unused-variable).
class LintContext {
  public:
    // `verdicts`, when given, keeps the verdicts of conditions beyond this
    // context: they depend on the declared variables only.
    explicit LintContext(const Quest& quest,
                         std::unordered_map<std::string, ConditionVerdict>* verdicts = nullptr)
        : quest_(quest), verdicts_(verdicts ? verdicts : &own_verdicts_) {}
    // Not copied: it may point at its own verdicts.
    LintContext(const LintContext&) = delete;
    LintContext& operator=(const LintContext&) = delete;

    const Quest& quest() const { return quest_; }
    void Report(const std::string& file, int line, Severity severity, const char* code,
                std::string message);
    std::vector<Finding>& findings() { return findings_; }

    // Marks a variable name as used; reports it as unknown-variable when the
    // main file does not declare it.
    void UseVariable(const std::string& file, int line, const std::string& name,
                     const std::string& where);
    bool IsUsed(const std::string& name) const { return used_.count(name) > 0; }
    // While set, every name UseVariable is given is added to `uses` too:
    // what one location's checks use, for LocationLintCache.
    void RecordUses(std::vector<std::string>* uses) { recorded_uses_ = uses; }
    std::unordered_set<std::string>& used() { return used_; }

    // The verdict of a condition, judged once per distinct text.
    const ConditionVerdict& Verdict(const std::string& condition);

  private:
    const Quest& quest_;
    std::vector<Finding> findings_;
    std::unordered_set<std::string> used_;
    std::unordered_set<std::string> declared_;
    bool declared_filled_ = false;
    std::unordered_map<std::string, ConditionVerdict> own_verdicts_;
    std::unordered_map<std::string, ConditionVerdict>* verdicts_;
    std::vector<std::string>* recorded_uses_ = nullptr;
};

// Where a condition or a step stands.
struct Site {
    std::string file;
    int line = 0;
    std::string key;  // "YslA 2", "S 3": for messages
};

// The checks, by subject (lint_*.cpp).
// The quest-wide checks: missing-file, no-start.
void CheckQuestFiles(LintContext& context);
// One file's own: shadowed-section, bad-header (`file_index` the first
// index of its name in Files()).
void CheckQuestFile(LintContext& context, std::size_t file_index);
void CheckMainFile(LintContext& context);  // the main file's counts and values
// The locations the game reads from the file named `name`, and the action
// sections in it. With `cache`, the locations whose sections stand as when
// it kept their findings are not checked again (location_lint_cache.h).
void CheckLocationsIn(LintContext& context, const std::string& name,
                      LocationLintCache* cache = nullptr);
void CheckCondition(LintContext& context, const Site& site, const std::string& condition);
void CheckStep(LintContext& context, const Site& site, const std::string& step);
void CheckVariables(LintContext& context);                       // header keys, unused variables
void CheckHeaders(LintContext& context, const QuestFile& file);  // bad-header
void CheckRules(LintContext& context);  // the rules file: bad-rule and its conditions

// The count `key` of `section`: bad-count or overflow when it is no whole
// number from 0 to 32767 (a missing key only when `required`). Returns how
// far the game walks it.
int CheckCount(LintContext& context, const std::string& file, const Section& section,
               std::string_view key, bool required);

// count-mismatch: entries `word` i `suffix` numbered outside 1..count, and
// (with `report_missing`) entries 1..count that the section lacks.
void CheckEntries(LintContext& context, const std::string& file, const Section& section,
                  std::string_view count_key, int count, std::string_view word,
                  std::string_view suffix, bool report_missing = true);

// What the checks of one quest file find: the findings in that file from
// its sections and the locations read from it, and the variable names they
// use. They depend on the file's text and on the quest's shape (the main
// file, the files listed, which file holds each location) only, so an
// editor keeps them while those stay (QuestShapeKey).
struct FileFindings {
    std::vector<Finding> findings;
    std::unordered_set<std::string> used;
};
// With `locations`, each location's findings are kept there and reused
// while its sections stay (the quest's shape must be the same as when they
// were kept).
FileFindings LintFile(const Quest& quest, std::size_t file_index,
                      std::unordered_map<std::string, ConditionVerdict>* verdicts = nullptr,
                      LocationLintCache* locations = nullptr);

// The indices in Files() of the files that LintFile checks: each readable
// file once, at the first index of its name.
std::vector<std::size_t> LintedFiles(const Quest& quest);

// What the findings of LintFile depend on beyond the file's own text:
// equal keys, equal findings for a file read the same.
struct QuestShapeKey {
    const void* main_index = nullptr;                 // the main file as read (its variables)
    std::vector<std::pair<std::string, bool>> files;  // name, readable
    std::map<std::int16_t, std::size_t> location_file;
    bool operator==(const QuestShapeKey& other) const {
        return main_index == other.main_index && files == other.files &&
               location_file == other.location_file;
    }
};
QuestShapeKey ShapeOf(const Quest& quest);

// The findings of one quest, sorted by file and line.
std::vector<Finding> LintQuest(const Quest& quest);
// The same, with each file's findings from `file_findings` (called with the
// indices of LintedFiles; LintFile gives them afresh).
std::vector<Finding> LintQuest(
    const Quest& quest, const std::function<const FileFindings&(std::size_t)>& file_findings);

// The candidate nearest in spelling to `name`: one that differs only by
// letter case or blanks, else one at most two letters apart (added, dropped
// or changed); empty when none is.
std::optional<std::string> NearestName(std::string_view name,
                                       const std::vector<std::string>& candidates);

// " (did you mean "NAME"?)" for the declared variable nearest to `name`;
// empty when there is none.
std::string DidYouMean(const Quest& quest, const std::string& name);

// A number as messages show it: 8, -3, 2.5.
std::string NumberText(double number);

// "text" in double quotes, for messages.
std::string Quote(std::string_view text);

}  // namespace morvane::lint
