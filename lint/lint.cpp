/*
 * Runs the lint checks over a quest and gathers their findings. LintContext carries the quest, the
 * findings and the used names through the check functions, along with a declared-name set built on
 * first use and a verdict cache that callers may share between contexts. LintFile checks one file
 * and hands back its findings and used names. LintQuest merges these for each file of LintedFiles
 * before running the checks that need the whole quest, then sorts the findings. The spelling
 * helpers supply the "did you mean" suggestions in messages.
 */
#include "lint/lint.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <unordered_set>

#include "game/quest_path.h"

namespace morvane::lint {

using quest::DeclaredVariable;
using quest::Finding;
using quest::Quest;
using quest::QuestFile;
using quest::Severity;
using quest::SortFindings;

void LintContext::Report(const std::string& file, int line, Severity severity, const char* code,
                         std::string message) {
    findings_.push_back({file, line, severity, code, std::move(message)});
}

void LintContext::UseVariable(const std::string& file, int line, const std::string& name,
                              const std::string& where) {
    // The declared set is built once, on the first call, from quest_.variables; later changes to
    // that list are not seen.
    if (!declared_filled_) {
        for (const DeclaredVariable& variable : quest_.variables)
            declared_.insert(variable.name);
        declared_filled_ = true;
    }
    // Every name is marked used and recorded, declared or not, before the declared test returns.
    used_.insert(name);
    if (recorded_uses_)
        recorded_uses_->push_back(name);
    if (declared_.count(name))
        return;
    Report(file, line, Severity::Warning, "unknown-variable",
           where + " names the variable " + Quote(name) +
               ", which the main file does not declare: it reads as 0" + DidYouMean(quest_, name));
}

// The returned reference stays valid after later insertions, because std::unordered_map keeps
// element references through rehashing. The key is the exact text, so conditions that differ only
// in blanks are judged separately.
const ConditionVerdict& LintContext::Verdict(const std::string& condition) {
    const auto found = verdicts_->find(condition);
    if (found != verdicts_->end())
        return found->second;
    // The lambda holds a reference to the quest and is called only inside JudgeCondition.
    const Quest& quest = quest_;
    return verdicts_
        ->emplace(condition, JudgeCondition(condition,
                                            [&quest](const std::string& name) {
                                                return quest.IsDeclared(name);
                                            }))
        .first->second;
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

namespace {

// Letter case and blanks are what authors slip on; both make another name.
std::string Loose(std::string_view name) {
    std::string loose;
    // Each byte goes through unsigned char so that std::tolower gets a valid argument for bytes
    // above 127.
    for (const unsigned char c : name) {
        if (c != ' ' && c != '\t')
            loose += static_cast<char>(std::tolower(c));
    }
    return loose;
}

// The Levenshtein distance of two short names, bytes compared exactly.
// Written here because none of the libraries the project builds on offers
// one, and the two-row table is a dozen lines.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // previous[j] holds the distance from the first i-1 bytes of a to the first j bytes of b. The
    // swap at the end of each row makes it row i, so previous[b.size()] is the answer: "cat"
    // against "cart" gives 1.
    std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, change});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

}  // namespace

std::optional<std::string> NearestName(std::string_view name,
                                       const std::vector<std::string>& candidates) {
    const std::string loose = Loose(name);
    // The first candidate in order that matches loosely wins, before any edit-distance match is
    // tried. An identical candidate is skipped, and so is every candidate when the name is only
    // blanks.
    for (const std::string& candidate : candidates) {
        if (candidate != name && !loose.empty() && Loose(candidate) == loose)
            return candidate;
    }
    // Two letters apart at most, and fewer than the shorter name has: "a"
    // is not a slip of "b".
    std::optional<std::string> nearest;
    // best = 3 admits distances 1 and 2, and the strict < keeps the first candidate at the lowest
    // distance. "hp" and "hq" are 1 apart and 1 < 2, so they match.
    std::size_t best = 3;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = EditDistance(name, candidate);
        if (distance > 0 && distance < best && distance < std::min(name.size(), candidate.size())) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

std::string DidYouMean(const Quest& quest, const std::string& name) {
    std::vector<std::string> declared;
    for (const DeclaredVariable& variable : quest.variables)
        declared.push_back(variable.name);
    const auto nearest = NearestName(name, declared);
    return nearest ? " (did you mean " + Quote(*nearest) + "?)" : std::string();
}

std::string NumberText(double number) {
    // std::to_string prints six decimals, such as "8.000000" or "2.500000". Cutting the trailing
    // zeros and then a bare point gives "8" and "2.5"; the point always survives the zero cut, so
    // the text never ends up empty.
    std::string text = std::to_string(number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

FileFindings LintFile(const Quest& quest, std::size_t file_index,
                      std::unordered_map<std::string, ConditionVerdict>* verdicts,
                      LocationLintCache* locations) {
    // Passing the same `verdicts` for every file means each distinct condition is judged once per
    // quest.
    LintContext context(quest, verdicts);
    CheckQuestFile(context, file_index);
    CheckLocationsIn(context, quest.File(file_index).name, locations);
    return {std::move(context.findings()), std::move(context.used())};
}

std::vector<std::size_t> LintedFiles(const Quest& quest) {
    std::vector<std::size_t> linted;
    if (!quest.main.readable)
        return linted;
    // A file listed twice is one file: its findings once.
    std::unordered_set<std::string> done;
    // Indices run from 0 to resources.size() inclusive, one more than the resource count; a
    // repeated name keeps only its first index.
    for (std::size_t index = 0; index <= quest.resources.size(); ++index) {
        const QuestFile& file = quest.File(index);
        if (file.readable && done.insert(file.name).second)
            linted.push_back(index);
    }
    return linted;
}

QuestShapeKey ShapeOf(const Quest& quest) {
    QuestShapeKey key;
    // The main file's index is compared by address, so a key matches only while the same index
    // object is in use.
    key.main_index = quest.main.index.get();
    for (const QuestFile* file : quest.Files())
        key.files.emplace_back(file->name, file->readable);
    key.location_file = quest.location_file;
    return key;
}

std::vector<Finding> LintQuest(const Quest& quest) {
    std::unordered_map<std::string, ConditionVerdict> verdicts;
    FileFindings latest;
    // latest is overwritten on each call; the other LintQuest copies each file's findings before
    // it asks for the next.
    return LintQuest(quest, [&](std::size_t index) -> const FileFindings& {
        latest = LintFile(quest, index, &verdicts);
        return latest;
    });
}

std::vector<Finding> LintQuest(
    const Quest& quest, const std::function<const FileFindings&(std::size_t)>& file_findings) {
    LintContext context(quest);
    // The quest-wide checks run even when the main file is unreadable; the rest need it.
    CheckQuestFiles(context);
    if (quest.main.readable) {
        for (const std::size_t index : LintedFiles(quest)) {
            const FileFindings& file = file_findings(index);
            context.findings().insert(context.findings().end(), file.findings.begin(),
                                      file.findings.end());
            // Used names from every file are merged before CheckVariables, which judges unused
            // variables through IsUsed.
            context.used().insert(file.used.begin(), file.used.end());
        }
        CheckMainFile(context);
        CheckVariables(context);
        CheckRules(context);
    }
    std::vector<Finding> findings = std::move(context.findings());
    // Findings are appended in check order, and only this sort fixes the order of the output.
    SortFindings(findings);
    return findings;
}

}  // namespace morvane::lint
