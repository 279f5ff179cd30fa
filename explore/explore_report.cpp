/*
 * Turns a finished exploration into an ExploreReport, a summary of counts plus findings, and
 * prints that report as text or as JSON. BuildExploreReport fills the summary from the Explorer,
 * then adds findings in this order: no win, coverage gaps, soft-locks, deaths and ends, engine
 * messages, rules. SortFindings then puts them in their final order. Each finding that describes a
 * way to reach something rebuilds its path with PathTo and spells it out with PlayCommands,
 * counting the final move. Soft-lock findings also replay the last move, so they change the
 * explorer's game and need a non-const Explorer.
 */
#include "explore/explore_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "explore/walkthrough_writer.h"

namespace morvane::explore {

using quest::Finding;
using quest::JsonString;
using quest::OutlineLocation;
using quest::PrintFindingsJson;
using quest::PrintFindingsText;
using quest::Severity;
using quest::SortFindings;

namespace {

// A quest text in a one-line message: quoted, cut short when long.
std::string Quote(const std::string& text, std::size_t longest = 60) {
    // A 70-character text keeps its first 60 characters plus "...". Line breaks become spaces so
    // that the finding stays on one line.
    std::string shown = text.size() > longest ? text.substr(0, longest) + "..." : text;
    for (char& c : shown) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return "\"" + shown + "\"";
}

std::string LocationName(const Explorer& explorer, std::int16_t number) {
    const int index = explorer.Outline().IndexOf(number);
    // A location missing from the outline is still named, with an empty quoted title such as
    // location 7 "".
    const std::string title =
        index < 0 ? std::string() : explorer.Outline().Locations()[index].title;
    return "location " + std::to_string(number) + " " + Quote(title);
}

std::string ItemName(const Explorer& explorer, std::int16_t item) {
    // The item number is looked up among the outline's locations and named by that location's
    // quoted title. An unknown number is shown bare.
    const int index = explorer.Outline().IndexOf(item);
    return index < 0 ? "item " + std::to_string(item)
                     : Quote(explorer.Outline().Locations()[index].title);
}

std::string Moves(std::size_t count) {
    return Counted(count, "move");
}

// Where a finding about location `number` points: its header line.
Finding AtLocation(const Explorer& explorer, std::int16_t number, Severity severity,
                   const char* code, const std::string& message) {
    Finding finding{"", 0, severity, code, message};
    const int index = explorer.Outline().IndexOf(number);
    if (index >= 0) {
        finding.file = explorer.Outline().Locations()[index].file;
        finding.line = explorer.Outline().Locations()[index].line;
    }
    return finding;
}

// What the move from `before` to `after` changed, in words.
std::string Changes(const Explorer& explorer, const std::int16_t* before,
                    const std::int16_t* after) {
    std::vector<std::string> changes;
    if (before[0] != after[0])
        changes.push_back("moved from " + std::to_string(before[0]) + " to " +
                          std::to_string(after[0]));
    const std::size_t slots = explorer.BackpackSlots();
    for (std::size_t slot = 0; slot < slots; ++slot) {
        // Words 0 and 1 hold CurLoc and PrevLoc, so the slots start at 2 and the variables after
        // them.
        const std::int16_t was = before[2 + slot];
        const std::int16_t now = after[2 + slot];
        if (was == now)
            continue;
        // A slot whose item was replaced reports both parts: slot 0 going from 5 to 8 gives "lost
        // ..." and then "took ...".
        if (was != 0)
            changes.push_back("lost " + ItemName(explorer, was));
        if (now != 0)
            changes.push_back("took " + ItemName(explorer, now));
    }
    const std::vector<std::string> names = explorer.VariableNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::int16_t was = before[2 + slots + i];
        const std::int16_t now = after[2 + slots + i];
        if (was != now)
            changes.push_back(names[i] + " " + std::to_string(was) + " -> " + std::to_string(now));
    }
    // PrevLoc is only mentioned when nothing else changed, because a change of location already
    // implies a new way back.
    if (changes.empty() && before[1] != after[1])
        changes.push_back("the way back (PrevLoc) " + std::to_string(before[1]) + " -> " +
                          std::to_string(after[1]));
    std::string joined;
    for (const std::string& change : changes)
        joined += (joined.empty() ? "" : ", ") + change;
    return joined.empty() ? "nothing" : joined;
}

Finding EndingFinding(const Explorer& explorer, const EndingSeen& seen) {
    std::vector<PlayStep> path = PathTo(explorer, seen.from);
    // The path leads to the state before the ending, so the ending move itself is added and the
    // reported move count includes it.
    path.push_back({seen.from, seen.move, seen.choices, std::nullopt});
    const bool death = seen.kind == Ending::Death;
    const std::string message =
        std::string(death ? "death" : "end") + " reachable at " +
        LocationName(explorer, seen.location) + " after " + Moves(path.size()) + " (" +
        PlayCommands(path) + ")" +
        (seen.count > 1 ? "; " + std::to_string(seen.count) + " moves end the game here" : "");
    return AtLocation(explorer, seen.location, Severity::Note, death ? "death" : "end", message);
}

Finding MessageFinding(const Explorer& explorer, const MessageSeen& seen) {
    std::vector<PlayStep> path = PathTo(explorer, seen.from);
    path.push_back({seen.from, seen.move, seen.choices, std::nullopt});
    // The message is placed at the location the move started from, not at where it led.
    const std::int16_t location = explorer.StateRow(seen.from)[0];
    const std::string message =
        "the game reports " + Quote(seen.text, 200) + " after " + Moves(path.size()) + " (" +
        PlayCommands(path) + "), at " + LocationName(explorer, location) +
        (seen.count > 1 ? "; " + std::to_string(seen.count) + " moves lead to it" : "");
    return AtLocation(explorer, location, Severity::Warning, "engine-message", message);
}

// The variables a rule reads with their values in state `id`: name and
// value, for the declared ones.
std::vector<std::pair<std::string, std::int16_t>> RuleValues(const Explorer& explorer,
                                                             std::size_t rule, StateId id) {
    const std::vector<std::string> names = explorer.VariableNames();
    const std::int16_t* values = explorer.StateRow(id) + 2 + explorer.BackpackSlots();
    std::vector<std::pair<std::string, std::int16_t>> read;
    for (const std::string& name : NamesRead(explorer.Rules()[rule].condition)) {
        // Of two variables with one name the later one counts, as in the game.
        const auto found = std::find(names.rbegin(), names.rend(), name);
        if (found != names.rend())
            read.emplace_back(name, values[names.rend() - found - 1]);
    }
    return read;
}

Finding BrokenRuleFinding(const Explorer& explorer, std::size_t index, const BrokenRule& broken,
                          const std::string& main_file) {
    const Rule& rule = explorer.Rules()[index];
    const std::vector<PlayStep> path = PathTo(explorer, broken.state);
    const std::int16_t location = explorer.StateRow(broken.state)[0];
    std::string values;
    for (const auto& [name, value] : RuleValues(explorer, index, broken.state))
        values += (values.empty() ? "" : ", ") + name + " = " + std::to_string(value);
    std::string message = "the rule " + RuleTitle(rule) + " is broken after " + Moves(path.size()) +
                          " (" + PlayCommands(path) + "), at " + LocationName(explorer, location) +
                          (values.empty() ? "" : ", where " + values);
    if (broken.count > 1)
        message += "; " + std::to_string(broken.count) + " states explored break it";
    if (rule.file.empty())
        return {main_file, 0, Severity::Error, "broken-rule", "--always " + message};
    return {rule.file, rule.line, Severity::Error, "broken-rule", message};
}

void AddRules(const Explorer& explorer, ExploreReport& report, const std::string& main_file) {
    // Problems from reading the rules file are reported as errors at their line in the rules file,
    // even when no rule was kept.
    for (const RuleProblem& problem : explorer.RulesFile().problems)
        report.findings.push_back(
            {kRulesFileName, problem.line, Severity::Error, "bad-rule", problem.message});
    report.summary.rules = explorer.Rules().size();
    for (const auto& [index, broken] : explorer.BrokenRules()) {
        ++report.summary.broken_rules;
        report.findings.push_back(BrokenRuleFinding(explorer, index, broken, main_file));
    }
}

void AddCoverage(const Explorer& explorer, ExploreReport& report) {
    ExploreSummary& summary = report.summary;
    const auto& locations = explorer.Outline().Locations();
    for (std::size_t index = 0; index < locations.size(); ++index) {
        const OutlineLocation& place = locations[index];
        ++summary.locations;
        summary.actions += place.actions.size();
        summary.texts += place.texts.size();
        // An unreached location still adds its actions and texts to the totals, but gets only this
        // one finding and no per-entry notes.
        if (!explorer.Reached(index)) {
            report.findings.push_back({place.file, place.line, Severity::Warning,
                                       "unreachable-location",
                                       LocationName(explorer, place.number) + " is never reached"});
            continue;
        }
        ++summary.locations_reached;
        for (std::size_t i = 0; i < place.actions.size(); ++i) {
            if (explorer.Offered(index, i)) {
                ++summary.actions_offered;
                continue;
            }
            report.findings.push_back(
                {place.file, place.actions[i].line ? place.actions[i].line : place.line,
                 Severity::Warning, "never-offered",
                 "action " + std::to_string(i + 1) + " " + Quote(place.actions[i].text) + " of " +
                     LocationName(explorer, place.number) + " is never offered"});
        }
        for (std::size_t i = 0; i < place.texts.size(); ++i) {
            if (explorer.Shown(index, i)) {
                ++summary.texts_shown;
                continue;
            }
            report.findings.push_back(
                {place.file, place.texts[i].line ? place.texts[i].line : place.line,
                 Severity::Warning, "never-shown",
                 "text " + std::to_string(i + 1) + " " + Quote(place.texts[i].text) + " of " +
                     LocationName(explorer, place.number) + " is never shown"});
        }
    }
}

std::string Number(double value) {
    char text[32];
    // Three decimals, such as "1.250".
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// "stings: 1000 values, 0..999; door: 2 values, 0..1"
std::string SpreadText(const std::vector<VariableSpread>& spreads) {
    std::string text;
    for (const VariableSpread& spread : spreads)
        text += (text.empty() ? "" : "; ") + spread.name + ": " + std::to_string(spread.values) +
                " values, " + std::to_string(spread.min) + ".." + std::to_string(spread.max);
    return text;
}

}  // namespace

Finding SoftLockFinding(Explorer& explorer, const SoftLock& lock) {
    const std::vector<PlayStep> path = PathTo(explorer, lock.first);
    // back() needs at least one step, so the lock's first state must lie at least one move away
    // from New Game.
    const PlayStep& last = path.back();
    const std::int16_t* before = explorer.StateRow(last.from);
    std::string message = "soft-lock: at " + LocationName(explorer, lock.location) +
                          " no win is reachable any more, first after " + Moves(path.size()) +
                          " (" + PlayCommands(path) + "); the last move, `" +
                          MoveCommand(last.move) + "` at " + LocationName(explorer, before[0]) +
                          ", changed: " + Changes(explorer, before, explorer.StateRow(lock.first));
    // The last move is replayed only to collect the message boxes it showed, which the stored
    // states do not keep.
    const PlayedMove played = explorer.Replay(last.from, last.move, last.choices);
    for (const ShownBox& box : played.boxes)
        message += "; it said " + Quote(box.text);
    if (lock.states > 1)
        message += " (" + std::to_string(lock.states) + " states are lost this way here)";
    return AtLocation(explorer, lock.location, Severity::Error, "soft-lock", message);
}

std::string Counted(std::size_t count, const std::string& noun) {
    // Adds "s" for every count but 1, so 0 gives "0 moves".
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::vector<VariableSpread> WidestVariables(const Explorer& explorer, std::size_t most) {
    const std::vector<std::string> names = explorer.VariableNames();
    const std::size_t first_word = 2 + explorer.BackpackSlots();
    std::vector<VariableSpread> spreads;
    // One column at a time, with one table of the 65,536 values: the work is
    // one look at each word of the states explored.
    std::vector<bool> seen(65536);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::fill(seen.begin(), seen.end(), false);
        // min starts at the largest int16 and max at the smallest, so the first value replaces
        // both.
        VariableSpread spread{names[i], 0, INT16_MAX, INT16_MIN};
        for (StateId id = 0; id < explorer.StateCount(); ++id) {
            const std::int16_t value = explorer.StateRow(id)[first_word + i];
            // Adding 32768 maps the int16 range -32768..32767 onto the table's indices 0..65535.
            if (!seen[value + 32768]) {
                seen[value + 32768] = true;
                ++spread.values;
            }
            spread.min = std::min<int>(spread.min, value);
            spread.max = std::max<int>(spread.max, value);
        }
        // Variables that never change are left out, so with no states at all the list is empty.
        if (spread.values > 1)
            spreads.push_back(std::move(spread));
    }
    // The sort is stable, so variables with the same count keep their declaration order before the
    // list is cut to `most`.
    std::stable_sort(
        spreads.begin(), spreads.end(),
        [](const VariableSpread& a, const VariableSpread& b) { return a.values > b.values; });
    if (spreads.size() > most)
        spreads.resize(most);
    return spreads;
}

ExploreReport BuildExploreReport(Explorer& explorer, const WinAnalysis& analysis,
                                 const std::string& main_file) {
    ExploreReport report;
    ExploreSummary& summary = report.summary;
    summary.states = explorer.StateCount();
    summary.expanded = explorer.Expanded();
    summary.exhausted = explorer.Exhausted();
    summary.sampled = explorer.Sampled();
    summary.seconds = explorer.Seconds();
    summary.states_per_second =
        explorer.Seconds() > 0 ? static_cast<double>(explorer.Expanded()) / explorer.Seconds() : 0;
    summary.budget_spent = explorer.BudgetSpent();
    summary.max_states = explorer.MaxStates();
    // The spread is computed only when the budget ran out, since that is the only case where the
    // text report explains it.
    if (summary.budget_spent)
        summary.widest_variables = WidestVariables(explorer, 3);
    summary.win_reachable = explorer.FirstWin().has_value();
    if (summary.win_reachable) {
        const std::vector<PlayStep> win = ShortestWin(explorer);
        // The list starts with "new", so the number of moves is its size minus 1.
        summary.win_commands.push_back("new");
        for (const PlayStep& step : win)
            summary.win_commands.push_back(MoveCommand(step.move));
    } else {
        report.findings.push_back({main_file, 0, Severity::Error, "no-win",
                                   std::string("no win is reachable from New Game") +
                                       (summary.exhausted ? "" : " within the states explored")});
    }
    AddCoverage(explorer, report);
    summary.lost_states = analysis.lost_states;
    summary.soft_locks = analysis.soft_locks.size();
    for (const SoftLock& lock : analysis.soft_locks)
        report.findings.push_back(SoftLockFinding(explorer, lock));
    // Each entry of the map gives one finding, so the counts equal the number of distinct keys.
    for (const auto& [location, seen] : explorer.Deaths()) {
        ++summary.deaths;
        report.findings.push_back(EndingFinding(explorer, seen));
    }
    for (const auto& [location, seen] : explorer.Ends()) {
        ++summary.ends;
        report.findings.push_back(EndingFinding(explorer, seen));
    }
    for (const auto& [text, seen] : explorer.Messages())
        report.findings.push_back(MessageFinding(explorer, seen));
    AddRules(explorer, report, main_file);
    SortFindings(report.findings);
    return report;
}

// Gives one "expect var" line for each declared variable the rule reads, with that variable's
// value in state `id`.
std::vector<std::string> RuleExpectations(const Explorer& explorer, std::size_t rule, StateId id) {
    std::vector<std::string> lines;
    for (const auto& [name, value] : RuleValues(explorer, rule, id))
        lines.push_back("expect var " + name + " = " + std::to_string(value));
    return lines;
}

void PrintExploreText(const ExploreReport& report, std::ostream& out) {
    const ExploreSummary& s = report.summary;
    // The rate is cut down to a whole number of states per second.
    out << "Explored " << s.expanded << " states in " << Number(s.seconds) << " s ("
        << static_cast<long long>(s.states_per_second) << " states/s); the space was "
        << (s.exhausted ? "exhausted" : "not exhausted")
        << (s.sampled ? " (some random outcomes were sampled)" : "") << ".\n";
    if (s.budget_spent) {
        out << "The budget of " << s.max_states << " states ended first. ";
        if (s.widest_variables.empty())
            out << "No variable took more than one value.\n";
        else
            out << "Variables with the most values: " << SpreadText(s.widest_variables)
                << ". A variable that grows without bound (a counter that nothing stops) "
                   "makes the space endless: give it a ceiling in the quest, or raise "
                   "--max-states.\n";
        out << "For statistics over random games instead, run morvane-check randomplay.\n";
    }
    if (s.win_reachable) {
        // The size minus 1 leaves out the leading "new" command.
        out << "A win is reachable: shortest in " << Moves(s.win_commands.size() - 1) << " (";
        for (std::size_t i = 0; i < s.win_commands.size(); ++i)
            out << (i ? ", " : "") << s.win_commands[i];
        out << ").\n";
    } else {
        out << "No win is reachable.\n";
    }
    out << "Reached " << s.locations_reached << " of " << s.locations << " locations; offered "
        << s.actions_offered << " of " << s.actions << " actions; showed " << s.texts_shown
        << " of " << s.texts << " texts.\n";
    out << "Deaths reachable at " << s.deaths << " locations, ends (\"@\") at " << s.ends << ".\n";
    out << "Soft-locks: " << s.soft_locks << (s.soft_locks == 1 ? " location" : " locations")
        << ", " << s.lost_states << " lost states.\n";
    if (s.rules > 0)
        out << "Rules: " << s.broken_rules << " of " << s.rules << " broken.\n";
    // The blank line separating the summary from the findings is only written when there are
    // findings.
    if (!report.findings.empty())
        out << "\n";
    PrintFindingsText(report.findings, out);
}

void PrintExploreJson(const ExploreReport& report, std::ostream& out) {
    const ExploreSummary& s = report.summary;
    // Every text that comes from the quest is inside the findings, which
    // the finding printer escapes; the rest are numbers and commands.
    out << "{\"states\": " << s.states << ", \"expanded\": " << s.expanded
        << ", \"exhausted\": " << (s.exhausted ? "true" : "false")
        << ", \"sampled\": " << (s.sampled ? "true" : "false")
        << ", \"budget_spent\": " << (s.budget_spent ? "true" : "false")
        << ", \"max_states\": " << s.max_states << ", \"widest_variables\": [";
    for (std::size_t i = 0; i < s.widest_variables.size(); ++i) {
        const VariableSpread& spread = s.widest_variables[i];
        out << (i ? ", " : "") << "{\"name\": " << JsonString(spread.name)
            << ", \"values\": " << spread.values << ", \"min\": " << spread.min
            << ", \"max\": " << spread.max << "}";
    }
    out << "]"
        << ", \"seconds\": " << Number(s.seconds)
        << ", \"states_per_second\": " << static_cast<long long>(s.states_per_second)
        << ",\n \"win\": {\"reachable\": " << (s.win_reachable ? "true" : "false")
        << ", \"moves\": " << (s.win_reachable ? s.win_commands.size() - 1 : 0)
        << ", \"commands\": [";
    for (std::size_t i = 0; i < s.win_commands.size(); ++i)
        out << (i ? ", " : "") << "\"" << s.win_commands[i] << "\"";
    out << "]},\n \"locations\": {\"reached\": " << s.locations_reached
        << ", \"total\": " << s.locations << "}, \"actions\": {\"offered\": " << s.actions_offered
        << ", \"total\": " << s.actions << "}, \"texts\": {\"shown\": " << s.texts_shown
        << ", \"total\": " << s.texts << "},\n \"deaths\": " << s.deaths << ", \"ends\": " << s.ends
        << ", \"soft_locks\": " << s.soft_locks << ", \"lost_states\": " << s.lost_states
        << ", \"rules\": " << s.rules << ", \"broken_rules\": " << s.broken_rules
        << ",\n \"findings\": ";
    PrintFindingsJson(report.findings, out);
    out << "}\n";
}

}  // namespace morvane::explore
