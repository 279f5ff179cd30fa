// Locations as the game reads them: exits, counts, conditions, actions and
// the action sections with their steps.
#include <algorithm>
#include <map>
#include <vector>

#include "lint/lint.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::lint {

using quest::ActionOfHeader;
using quest::KeyLine;
using quest::Quest;
using quest::QuestFile;
using quest::Section;
using quest::Severity;

namespace {

// The location under check and the file it is read from. CheckLocation fills `section`, and
// `reads` is set only while CheckLocationKept records.
struct LocationSite {
    std::int16_t number = 0;
    const QuestFile* file = nullptr;
    const Section* section = nullptr;
    std::vector<SectionRead>* reads = nullptr;  // what the checks look up, when kept
};

// The section of the location's file with `header`, noted as read.
const Section* FindSection(const LocationSite& site, const std::string& header) {
    // Every lookup is noted, found or not, so the list holds each header the checks depended on,
    // absent ones included.
    const Section* section = site.file->Find(header);
    if (site.reads)
        site.reads->push_back(SectionRead::Of(header, section));
    return section;
}

std::string LocationName(std::int16_t number) {
    return "location " + std::to_string(number);
}

// A value of exactly "0" is a closed exit and needs nothing. Any other value, or a missing line,
// is read as a number and must name a location that some quest file holds.
void CheckExit(LintContext& context, const LocationSite& site, std::string_view key) {
    const Quest& quest = context.quest();
    const auto line = site.section->Find(key);
    if (line && line->value == "0")
        return;  // closed
    // Findings point at the exit line, or at the location header when the key is absent.
    const int at = line ? line->line : site.section->line;
    const std::string exit = "the exit " + Quote(key);
    // A missing line is read as the empty text.
    const double number = shared::ReadNumber(line ? line->value : std::string_view());
    const auto target = shared::ToInt16(number);
    if (!target) {
        context.Report(
            site.file->name, at, Severity::Error, "overflow",
            exit + " leads to " + Quote(line->value) + ", which is outside -32768..32767");
        return;
    }
    // A value that fits but is not written as a number is only a warning. The location check below
    // still runs on what the value reads as.
    if (line && !line->value.empty() && !shared::IsWrittenNumber(line->value))
        context.Report(site.file->name, at, Severity::Warning, "bad-number",
                       exit + " leads to " + Quote(line->value) +
                           ", which is not written as a number: the game reads it as " +
                           LocationName(*target));
    if (quest.LocationFile(*target))
        return;
    // The message tells apart three roads to an unheld target: no line at all, a value that reads
    // as 0 without being the text "0", and any other number.
    std::string why;
    if (!line)
        why = " is missing: it leads to location 0, which no quest file holds";
    else if (*target == 0)
        why = " is " + Quote(line->value) + ", not exactly \"0\": it leads to location 0, " +
              "which no quest file holds";
    else
        why = " leads to " + LocationName(*target) + ", which no quest file holds";
    context.Report(site.file->name, at, Severity::Error, "missing-location", exit + why);
}

// What the steps behind a move are read from.
struct Move {
    std::optional<std::int16_t> target;  // empty: back to the location left ("P")
    // step_key and step keep the move's own key and text for the warning, and conditional marks a
    // move written behind ":".
    std::string step_key;
    std::string step;
    bool conditional = false;
};

// The move a step makes ("L", "P", or either behind a condition), if any.
std::optional<Move> MoveOf(const std::string& step, const std::string& key) {
    std::string command = step;
    bool conditional = false;
    // A step beginning with ":" is conditional. Its argument must contain a further ":", and the
    // command is the text after that separator; without one the step is no move.
    if (!step.empty() && step.front() == ':') {
        const std::string_view argument = std::string_view(step).substr(1);
        if (!shared::HasSeparator(argument, ":"))
            return std::nullopt;
        command = shared::TextAfter(argument, ":");
        conditional = true;
    }
    if (command.empty() || (command.front() != 'L' && command.front() != 'P'))
        return std::nullopt;
    Move move{std::nullopt, key, step, conditional};
    // "L" takes the rest as a target, so "L12" gives 12, and a target outside the 16-bit range
    // makes no move. "P" needs no number.
    if (command.front() == 'L') {
        const auto target =
            shared::ToInt16(shared::ReadNumber(std::string_view(command).substr(1)));
        if (!target)
            return std::nullopt;
        move.target = *target;
    }
    return move;
}

// A step behind a move is read from the step key with the same index in the destination's action
// section, so that section is named in the warning. An unconditional move back to this very
// location keeps the same section, so nothing is reported. For "P" the location left is not known
// here, so no section is looked up.
void ReportStepAfterMove(LintContext& context, const LocationSite& site, int index,
                         const Move& move, const std::string& key, int at) {
    std::string where;
    if (move.target) {
        if (*move.target == site.number && !move.conditional)
            return;  // the same section
        const std::string header = shared::keys::ActHeader(*move.target, index);
        // The destination's action section is looked up in this location's file and noted as read.
        // The message says whether it holds the step key.
        const Section* section = FindSection(site, header);
        where = header + " in " + site.file->name +
                (section && section->Has(key) ? ", which has it"
                                              : ", which does not have it (an empty "
                                                "step, which does nothing)");
    } else {
        where = "the action section of the location left before, " +
                shared::keys::ActHeader(0, index).replace(6, 1, "N") + " in " + site.file->name;
    }
    context.Report(site.file->name, at, Severity::Warning, "step-after-move",
                   Quote(key) + " comes behind the move " + Quote(move.step) + " of " +
                       Quote(move.step_key) + ": it is read from " + Quote(key) + " of " + where +
                       (move.conditional ? " when the move's condition holds" : ""));
}

void CheckAction(LintContext& context, const LocationSite& site, int index, const Section& action) {
    const std::string& file = site.file->name;
    // Steps are optional here, so an action with no step-count line gets a count of 0 and the loop
    // never runs.
    const int count = CheckCount(context, file, action, shared::keys::kSteps, false);
    CheckEntries(context, file, action, shared::keys::kSteps, count, shared::keys::kStep, "");
    const auto count_line = action.Find(shared::keys::kSteps);
    std::optional<Move> move;
    for (int j = 1; j <= count; ++j) {
        const std::string key = shared::keys::IndexedKey(shared::keys::kStep, j);
        const auto line = action.Find(key);
        // count_line is non-null inside the loop: CheckCount returns 0 when that line is missing,
        // so the loop runs only when it exists. A missing step is reported at the count line.
        const int at = line ? line->line : count_line->line;
        // Once a move has been seen, every later index is reported, present or missing, since
        // missing steps are also read from the destination.
        if (move)
            ReportStepAfterMove(context, site, index, *move, key, at);
        if (!line)
            continue;
        const std::string step(line->value);
        CheckStep(context, {file, line->line, key}, step);
        // "W" and "@" end the game, and j < count means steps follow. For example, a count of 5
        // with "W" at j = 3 reports 2 steps behind it.
        if (!step.empty() && (step.front() == 'W' || step.front() == '@') && j < count)
            context.Report(file, line->line, Severity::Warning, "unknown-step",
                           Quote(step.substr(0, 1)) + " ends the game, but the " +
                               std::to_string(count - j) +
                               " steps behind it still run and show their messages");
        // The latest move wins, so steps after a second move are traced to that move's
        // destination.
        if (auto next = MoveOf(step, key))
            move = std::move(next);
    }
}

// Action sections the game never reads: numbered outside the location's
// count, or standing in another file than the location.
void CheckStrayActions(LintContext& context, const std::string& name,
                       const std::map<std::int16_t, int>& action_counts) {
    const Quest& quest = context.quest();
    // The loop runs up to resources.size() inclusive, one index beyond the resource list, and
    // keeps only the files named `name`.
    for (std::size_t index = 0; index <= quest.resources.size(); ++index) {
        const QuestFile& file = quest.File(index);
        if (file.name != name)
            continue;
        for (const Section& section : file.sections) {
            const auto action = ActionOfHeader(section.header);
            // Only action headers are checked, and only the section Find resolves for each, since
            // repeats are reported by CheckRepeats.
            if (!action || file.Find(section.header) != &section)
                continue;
            const auto owner = quest.LocationFile(action->first);
            if (!owner)
                continue;  // no location: nothing can read it
            const std::string location = "location " + std::to_string(action->first);
            // Actions are read only from their location's own file, so an action section here for
            // a location held by another file is never read.
            if (quest.File(*owner).name != file.name) {
                context.Report(file.name, section.line, Severity::Warning, "shadowed-section",
                               "the action section " + std::string(section.header) +
                                   " is never read: " + location + " is read from " +
                                   quest.File(*owner).name +
                                   ", and its actions from the same file");
                continue;
            }
            // at() relies on CheckLocationsIn having stored a count for every location read from a
            // file of this name. For example, an ActNum of 3 makes action sections numbered 0 or 4
            // stray.
            const int count = action_counts.at(action->first);
            if (action->second < 1 || action->second > count)
                context.Report(file.name, section.line, Severity::Warning, "count-mismatch",
                               "the action section " + std::string(section.header) +
                                   " is numbered outside 1.." + std::to_string(count) +
                                   " of the \"ActNum\" of " + location + ": it never runs");
        }
    }
}

int CheckActions(LintContext& context, const LocationSite& site) {
    const std::string& file = site.file->name;
    const Section& section = *site.section;
    const int count = CheckCount(context, file, section, shared::keys::kActNum, false);
    // All action texts must be present, while conditions are only range-checked (false turns off
    // missing reports), since an action need not have a condition.
    CheckEntries(context, file, section, shared::keys::kActNum, count, shared::keys::kActn, "");
    CheckEntries(context, file, section, shared::keys::kActNum, count, shared::keys::kYslA, "",
                 false);
    std::map<std::string_view, KeyLine> texts;
    int missing = 0;
    std::pair<std::string, int> first_missing;
    for (int i = 1; i <= count; ++i) {
        if (const auto condition = section.Find(shared::keys::IndexedKey(shared::keys::kYslA, i)))
            CheckCondition(context, {file, condition->line, std::string(condition->key)},
                           std::string(condition->value));
        const auto text = section.Find(shared::keys::IndexedKey(shared::keys::kActn, i));
        if (text) {
            // texts keeps the first action for each text, so when actions 1 and 3 share a text,
            // action 3 is flagged and action 1 is cited.
            const auto [first, fresh] = texts.emplace(text->value, *text);
            if (!fresh)
                context.Report(file, text->line, Severity::Warning, "duplicate-action",
                               "the action " + Quote(text->value) + " has the same text as " +
                                   Quote(first->second.key) + " at line " +
                                   std::to_string(first->second.line) +
                                   ": Do It finds the first one, so this one never runs");
        }
        // Each action i needs its section in this location's file. The lookup goes through
        // FindSection so the cache notes it, and missing sections are gathered.
        const std::string header = shared::keys::ActHeader(site.number, i);
        if (const Section* action = FindSection(site, header))
            CheckAction(context, site, i, *action);
        else if (missing++ == 0)
            first_missing = {header, text ? text->line : section.line};
    }
    if (missing > 0)
        context.Report(file, first_missing.second, Severity::Warning, "count-mismatch",
                       "the action section " + first_missing.first + " is not in " + file +
                           (missing > 1 ? " (nor " + std::to_string(missing - 1) + " more)" : "") +
                           ": such an action runs no step");
    // Returned for CheckStrayActions, which flags action sections numbered beyond it.
    return count;
}

void CheckTexts(LintContext& context, const LocationSite& site) {
    const std::string& file = site.file->name;
    const Section& section = *site.section;
    // Follows the same pattern as actions: the count is optional, every text entry must exist,
    // conditions are only range-checked, and each condition present is parsed.
    const int count = CheckCount(context, file, section, shared::keys::kTextNum, false);
    CheckEntries(context, file, section, shared::keys::kTextNum, count, shared::keys::kText, "");
    CheckEntries(context, file, section, shared::keys::kTextNum, count, shared::keys::kYsl, "",
                 false);
    for (int i = 1; i <= count; ++i) {
        if (const auto condition = section.Find(shared::keys::IndexedKey(shared::keys::kYsl, i)))
            CheckCondition(context, {file, condition->line, std::string(condition->key)},
                           std::string(condition->value));
    }
}

}  // namespace

namespace {

// The checks of one location; returns its action count.
int CheckLocation(LintContext& context, LocationSite& site) {
    // The section is set first, because CheckExit, CheckActions and CheckTexts all read
    // site.section.
    site.section = FindSection(site, shared::keys::LocHeader(site.number));
    for (const std::string_view key : shared::keys::kExitKeys)
        CheckExit(context, site, key);
    const int count = CheckActions(context, site);
    CheckTexts(context, site);
    return count;
}

// The same, its findings and uses kept in `cache`, or taken from there when
// its sections stand as they did.
int CheckLocationKept(LintContext& context, LocationSite& site, LocationLintCache& cache) {
    // Reuse gives the earlier results for this number and file when they still hold. The kept
    // findings are appended and the kept uses merged, as if the location had been checked anew.
    if (const LocationLint* kept = cache.Reuse(site.number, *site.file)) {
        context.findings().insert(context.findings().end(), kept->findings.begin(),
                                  kept->findings.end());
        context.used().insert(kept->used.begin(), kept->used.end());
        return kept->action_count;
    }
    LocationLint fresh;
    // Findings added from here on belong to this location, and their start index lets that slice
    // be copied afterwards.
    const std::size_t first = context.findings().size();
    site.reads = &fresh.reads;
    // Uses are recorded into fresh.used only while this location runs. RecordUses(nullptr) ends
    // the recording before `fresh` leaves scope, so the context keeps no pointer into it.
    context.RecordUses(&fresh.used);
    fresh.action_count = CheckLocation(context, site);
    context.RecordUses(nullptr);
    // Sorted and made unique, so each use is stored once.
    std::sort(fresh.used.begin(), fresh.used.end());
    fresh.used.erase(std::unique(fresh.used.begin(), fresh.used.end()), fresh.used.end());
    fresh.used.shrink_to_fit();  // kept for every location of the file: no spare room
    fresh.reads.shrink_to_fit();
    site.reads = nullptr;
    // The findings are copied, not moved, so they stay in the context as well.
    fresh.findings.assign(context.findings().begin() + static_cast<std::ptrdiff_t>(first),
                          context.findings().end());
    // The count is read before `fresh` is moved into the cache.
    const int count = fresh.action_count;
    cache.Keep(site.number, std::move(fresh));
    return count;
}

}  // namespace

void CheckLocationsIn(LintContext& context, const std::string& name, LocationLintCache* cache) {
    const Quest& quest = context.quest();
    // The files of that name, by index: the names compared once, not once
    // per location.
    std::vector<bool> named;
    const QuestFile* first = nullptr;
    // named[i] belongs to the i-th file Files() lists. The file indices in location_file are
    // looked up in it, which relies on Files() listing files in index order.
    for (const QuestFile* file : quest.Files()) {
        named.push_back(file->name == name);
        if (!first && named.back())
            first = file;
    }
    // The cache is used only when a file of that name exists. Begin takes the first such file's
    // index, and End closes after all its locations.
    if (cache && first)
        cache->Begin(first->index);
    std::map<std::int16_t, int> action_counts;
    // location_file maps each location to the file it is read from, and only those read from a
    // file of this name are checked here.
    for (const auto& [number, file_index] : quest.location_file) {
        if (!named[file_index])
            continue;
        LocationSite site{number, &quest.File(file_index)};
        action_counts[number] = cache && first ? CheckLocationKept(context, site, *cache)
                                               : CheckLocation(context, site);
    }
    if (cache && first)
        cache->End();
    // Runs after every action count of the file is known, to find the action sections that are
    // never read.
    CheckStrayActions(context, name, action_counts);
}

}  // namespace morvane::lint
