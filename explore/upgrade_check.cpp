/*
 * Checks whether saved games from an old version of a quest still work in a new one. CheckUpgrade
 * first compares the two main files' backpack slot counts and variable orders. It then explores
 * the old version while recording its save points, reports locations and items those saves hold
 * that the new version lacks, and writes each save point out in the save format. Next it appends
 * the --saves files and loads all of them into a single exploration of the new version.
 * AnalyseWins decides each save's verdict, and ReportSaves counts the verdicts and turns stranded
 * or unloadable saves into findings. The saves list keeps save points first and files after, and
 * ReportSaves relies on that order to tell them apart.
 */
#include "explore/upgrade_check.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "explore/explorer.h"
#include "explore/soft_locks.h"
#include "explore/walkthrough_writer.h"
#include "game/counts.h"
#include "game/quest_path.h"
#include "game/saved_game_file.h"
#include "quest/git_revision.h"
#include "quest/quest_files.h"
#include "shared/quest_keys.h"
#include "shared/scratch_folder.h"
#include "shared/text_file.h"

namespace morvane::explore {

using quest::DeclaredVariable;
using quest::ExportRevision;
using quest::Finding;
using quest::KeyLine;
using quest::Quest;
using quest::ReadQuest;
using quest::Section;
using quest::Severity;
using quest::SortFindings;

namespace {

// Games side by side in each exploration: one a core.
std::size_t Jobs() {
    // hardware_concurrency may return 0 when the count is unknown, so at least one job is kept.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// ---- The save format's facts ------------------------------------------

constexpr const char* kKeepAdvice =
    " Old saved games hold numbers by position: add new variables at the end of the "
    "list and keep the number of backpack slots, and they keep loading as they were.";

// Empty when the main file has no header section or the header has no BPSlots line.
std::optional<KeyLine> SlotsLine(const Quest& quest) {
    const Section* header = quest.main.Find(shared::keys::kHeader);
    return header ? header->Find(shared::keys::kBPSlots) : std::nullopt;
}

int Slots(const Quest& quest) {
    const auto line = SlotsLine(quest);
    // A missing BPSlots line counts as 0 slots.
    return line ? game::IndexLimit(std::string(line->value)) : 0;
}

// "gold" (line 14)
std::string VariableAt(const DeclaredVariable& variable, const char* version) {
    return Quoted(variable.name) + " (" + version + " line " + std::to_string(variable.line) + ")";
}

// Returns the first variable with that name, or null when there is none.
const DeclaredVariable* Named(const Quest& quest, const std::string& name) {
    for (const DeclaredVariable& variable : quest.variables) {
        if (variable.name == name)
            return &variable;
    }
    return nullptr;
}

void CompareSlots(const Quest& old_quest, const Quest& new_quest, const std::string& main_file,
                  std::vector<Finding>& findings) {
    // For example, 4 slots before and 6 now gives "each one 2 later", because every variable line
    // sits after the backpack lines.
    const int was = Slots(old_quest);
    const int now = Slots(new_quest);
    if (was == now)
        return;
    const auto old_line = SlotsLine(old_quest);
    const auto new_line = SlotsLine(new_quest);
    findings.push_back({main_file, new_line ? new_line->line : 0, Severity::Error, "slots-changed",
                        "the backpack had " + std::to_string(was) + " slots (old line " +
                            std::to_string(old_line ? old_line->line : 0) + ") and has " +
                            std::to_string(now) +
                            ": an old saved game's variables are read from the wrong "
                            "lines, each one " +
                            std::to_string(std::abs(now - was)) +
                            (now > was ? " later." : " earlier.") + kKeepAdvice});
}

void CompareVariables(const Quest& old_quest, const Quest& new_quest, const std::string& main_file,
                      std::vector<Finding>& findings) {
    const auto& was = old_quest.variables;
    const auto& now = new_quest.variables;
    // What an old save gives the variable at new position i.
    const auto given = [&was](std::size_t i) {
        return i < was.size() ? "an old saved game's value of " + VariableAt(was[i], "old")
                              : std::string(
                                    "no line of an old saved game (it starts at its "
                                    "initial value)");
    };
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Only positions where the names differ matter. A variable with the same name at the same
        // position loads as before.
        if (i < was.size() && was[i].name == now[i].name)
            continue;
        const std::string position = "variable " + std::to_string(i + 1);
        // The name existed in the old list at another position. For example, old [gold, hp] and
        // new [hp, gold] reports hp as moved to variable 1, where it gets the old gold value.
        if (const DeclaredVariable* before = Named(old_quest, now[i].name)) {
            findings.push_back({main_file, now[i].line, Severity::Error, "variable-moved",
                                Quoted(now[i].name) + " was variable " +
                                    std::to_string(before->index) + " (old line " +
                                    std::to_string(before->line) + ") and is " + position +
                                    " (new line " + std::to_string(now[i].line) + "): it gets " +
                                    given(i) + "." + kKeepAdvice});
        } else if (i < was.size()) {
            findings.push_back(
                {main_file, now[i].line, Severity::Error, "variable-inserted",
                 position + " " + Quoted(now[i].name) + " is new in the middle of the list: " +
                     given(i) + " is read into " + VariableAt(now[i], "new") + "." + kKeepAdvice});
        } else {
            findings.push_back({main_file, now[i].line, Severity::Note, "variable-added",
                                position + " " + Quoted(now[i].name) +
                                    " is new at the end of the list: old saved games have no "
                                    "line for it, and it starts at its initial value"});
        }
    }
    // This second pass finds old names that are missing from the new list. For example, old [a, b,
    // c] and new [a, c] reports b as removed from the middle, its value read into c; the first
    // pass has already reported c as moved.
    for (std::size_t i = 0; i < was.size(); ++i) {
        if (Named(new_quest, was[i].name))
            continue;
        const bool at_end = i >= now.size();
        findings.push_back(
            {main_file, at_end ? 0 : now[i].line, at_end ? Severity::Note : Severity::Error,
             "variable-removed",
             "variable " + std::to_string(i + 1) + " " + VariableAt(was[i], "old") +
                 (at_end ? " is gone from the end of the list: old saved games keep its value, "
                           "which is no longer read"
                         : " is gone from the middle of the list: its value in old saved games "
                           "is read into " +
                               VariableAt(now[i], "new") + "." + kKeepAdvice)});
    }
}

// Empty when the location has no file or section in this quest.
std::string PlaceOf(const Quest& quest, std::int16_t location) {
    const auto file = quest.LocationFile(location);
    const Section* section = quest.Location(location);
    if (!file || !section)
        return "";
    return quest.File(*file).name + ":" + std::to_string(section->line);
}

// Locations saves stand in and items they hold, gone from the new version.
void CompareSavedPlaces(const Quest& old_quest, const Quest& new_quest, const Explorer& old_game,
                        const std::string& main_file, std::vector<Finding>& findings) {
    // Sets drop duplicates, since many save points share a location or an item. saved[0] is the
    // CurLoc word, and backpack words start at kFixedWords.
    std::set<std::int16_t> locations, items;
    const std::size_t slots = old_game.BackpackSlots();
    for (const SavePoint& point : old_game.SavePoints()) {
        locations.insert(point.saved[0]);
        for (std::size_t slot = 0; slot < slots; ++slot) {
            // Zero backpack words are skipped.
            if (point.saved[kFixedWords + slot] != 0)
                items.insert(point.saved[kFixedWords + slot]);
        }
    }
    const auto gone = [&](const std::set<std::int16_t>& numbers, const char* code,
                          const char* what) {
        for (const std::int16_t number : numbers) {
            // Only numbers the old version had as locations and the new version lacks are
            // reported.
            if (new_quest.LocationFile(number) || !old_quest.LocationFile(number))
                continue;
            const Section* section = old_quest.Location(number);
            findings.push_back(
                {main_file, 0, Severity::Error, code,
                 std::string(what) + " " + std::to_string(number) + " " +
                     Quoted(section ? section->Value(shared::keys::kTitle) : "") + " (old " +
                     PlaceOf(old_quest, number) +
                     ") is gone from the new version, and old saved games " +
                     (std::string(code) == "location-removed" ? "may stand there" : "may hold it") +
                     ": keep it, or lead it on to where the quest goes on"});
        }
    };
    gone(locations, "location-removed", "location");
    gone(items, "item-removed", "item");
}

// ---- The player's facts -----------------------------------------------

enum class Verdict { Wins, Stranded, NoLoad, Undecided };

// Verdict starts as Undecided. Location is the CurLoc the save loads into and is set only once it
// has loaded.
struct SaveCheck {
    Verdict verdict = Verdict::Undecided;
    std::string why;  // what the game said when it did not load
    std::int16_t location = 0;
};

// The saves to check: the old version's save points first, then the files
// given; the bytes of each, none when its file could not be read.
struct SaveToCheck {
    // Empty when the file could not be read.
    std::optional<std::string> bytes;
    SaveCheck check;
};

// Loads every save into the new version with the game's own Load Game and
// explores the new version once from New Game and all of them, within the
// budget; then a save wins when a win is reachable from the state it loads
// into.
void CheckSaves(const UpgradeOptions& args, const std::string& scratch,
                std::vector<SaveToCheck>& saves) {
    // Uses the same budget, job count and cancel flag as the old exploration, but does not record
    // save points.
    ExploreOptions options;
    options.saved_games_dir = scratch;
    options.read_rules_file = false;
    options.max_states = args.max_states;
    options.jobs = Jobs();
    options.cancel = args.cancel;
    Explorer explorer(args.new_dir, args.main_file, options);
    // A new version that cannot start, or that ends at once, makes every save NoLoad with the
    // start error. This replaces any read error set earlier.
    if (!explorer.Start() || explorer.StartEnding()) {
        for (SaveToCheck& save : saves)
            save.check = {Verdict::NoLoad,
                          "the new version does not start: " + explorer.StartError(), 0};
        return;
    }
    // Kept parallel to saves. An entry is empty for a save that was unread or did not load, and
    // the verdict pass skips it.
    std::vector<std::optional<StateId>> starts;
    // One save at a time in the folder: Load Game looks through the folder
    // for the saves it offers.
    const std::filesystem::path file = std::filesystem::path(scratch) / "upgrade.sav";
    for (SaveToCheck& save : saves) {
        std::string error;
        if (!save.bytes) {
            starts.push_back(std::nullopt);
            continue;
        }
        // A scratch file, read once: no need for the atomic writer's flush.
        std::ofstream(file, std::ios::binary) << *save.bytes;
        starts.push_back(explorer.AddSavedStart(file.filename().string(), error));
        if (!starts.back())
            save.check = {Verdict::NoLoad, error, 0};
    }
    // All starts are added before Run, so the single exploration covers New Game and every loaded
    // save.
    explorer.Run();
    const WinAnalysis analysis = AnalyseWins(explorer);
    for (std::size_t i = 0; i < saves.size(); ++i) {
        if (!starts[i])
            continue;
        const StateId id = *starts[i];
        // The first word of a state row is CurLoc.
        saves[i].check.location = explorer.StateRow(id)[0];
        // Wins when a win is reachable, Undecided when the budget left the future unknown, and
        // Stranded otherwise.
        saves[i].check.verdict = analysis.wins[id]      ? Verdict::Wins
                                 : analysis.may_win[id] ? Verdict::Undecided
                                                        : Verdict::Stranded;
    }
}

Finding StrandedFinding(const Quest& new_quest, const std::string& file, const SaveCheck& check,
                        const std::string& what) {
    std::string message = what;
    if (check.verdict == Verdict::NoLoad)
        message += " does not load into the new version: " + check.why;
    else
        message += " loads into the new version at location " + std::to_string(check.location) +
                   ", but no win is reachable from there";
    Finding finding{file, 0, Severity::Error, "stranded-save", message};
    // Only a save point (given with no file name) that loaded is placed at the new version's
    // location line, and only if the new version has that location.
    if (check.verdict != Verdict::NoLoad && file.empty()) {
        if (const Section* section = new_quest.Location(check.location)) {
            finding.file = new_quest.File(*new_quest.LocationFile(check.location)).name;
            finding.line = section->line;
        }
    }
    return finding;
}

// Stranded and NoLoad both count as stranded.
void CountVerdict(UpgradeSummary& summary, const SaveCheck& check) {
    if (check.verdict == Verdict::Wins)
        ++summary.wins;
    else if (check.verdict == Verdict::Undecided)
        ++summary.undecided;
    else
        ++summary.stranded;
}

bool IsStranded(const SaveCheck& check) {
    return check.verdict == Verdict::Stranded || check.verdict == Verdict::NoLoad;
}

// Writes each save point of the old version as the old version's save
// step writes it.
void WriteSavePoints(const Explorer& old_game, std::vector<SaveToCheck>& saves) {
    // A save point's words are CurLoc, PrevLoc, the backpack from kFixedWords on, and then the
    // variable values to the end.
    const std::size_t slots = old_game.BackpackSlots();
    for (const SavePoint& point : old_game.SavePoints()) {
        game::SavedGame saved;
        saved.CurLoc = point.saved[0];
        saved.PrevLoc = point.saved[1];
        saved.Backpack.assign(point.saved.begin() + kFixedWords,
                              point.saved.begin() + kFixedWords + slots);
        saved.Values.assign(point.saved.begin() + kFixedWords + slots, point.saved.end());
        // Its check stays at the default until CheckSaves runs.
        saves.push_back({game::FormatSavedGame(saved), {}});
    }
}

// Reads the --saves files; one that cannot be read does not load.
void ReadSaveFiles(const UpgradeOptions& args, std::vector<SaveToCheck>& saves) {
    for (const std::string& file : args.saves) {
        shared::TextFileRead read = shared::ReadTextFile(file);
        // Each file gets one entry even when unreadable, which keeps ReportSaves' index into
        // args.saves aligned.
        saves.push_back({std::move(read.bytes), {}});
        if (!saves.back().bytes)
            saves.back().check = {Verdict::NoLoad, read.error, 0};
    }
}

void ReportSaves(const UpgradeOptions& args, const Quest& new_quest, const Explorer* old_game,
                 const std::vector<SaveToCheck>& saves, UpgradeSummary& summary,
                 std::vector<Finding>& findings) {
    // Entries below `points` are save points and the rest are --saves files in order, as
    // CheckUpgrade built the list. With no old game there are no save points.
    const std::size_t points = old_game ? old_game->SavePoints().size() : 0;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        const SaveCheck& check = saves[i].check;
        ++(i < points ? summary.points : summary.files);
        CountVerdict(summary, check);
        if (!IsStranded(check))
            continue;
        if (i >= points) {
            // For example, with 5 save points, entry 7 is the third --saves file.
            const std::string& file = args.saves[i - points];
            findings.push_back(
                StrandedFinding(new_quest, file, check, "the saved game " + Quoted(file)));
            continue;
        }
        const SavePoint& point = old_game->SavePoints()[i];
        // The route from New Game to the state the save was made from, plus the saving move. That
        // move leads to no stored state, so its target is empty.
        std::vector<PlayStep> path = PathTo(*old_game, point.from);
        path.push_back({point.from, point.move, point.choices, std::nullopt});
        findings.push_back(StrandedFinding(
            new_quest, "", check,
            "a game saved at location " + std::to_string(point.saved[0]) + " of the old version (" +
                PlayCommands(path) + ", the last move saving)"));
        // A save point whose location is not in the new version falls back to the main file.
        if (findings.back().file.empty())
            findings.back().file = args.main_file;
    }
}

}  // namespace

UpgradeReport CheckUpgrade(const UpgradeOptions& given) {
    // Copied because `since` rewrites old_dir.
    UpgradeOptions args = given;
    UpgradeReport report;
    // On failure the folder maker fills report.error, and the report goes back holding only that
    // error.
    const auto scratch = shared::ScratchFolder::Make("morvane-upgrade-", &report.error);
    if (!scratch)
        return report;
    const std::filesystem::path old_copy = scratch->Path() / "old";
    const std::filesystem::path saves = scratch->Path() / "saves";
    std::filesystem::create_directories(old_copy);
    std::filesystem::create_directories(saves);
    if (args.since) {
        if (!ExportRevision(args.new_dir, *args.since, old_copy, report.error))
            return report;
        args.old_dir = old_copy.string();
    }
    // Both main files must exist before anything is read or compared.
    for (const std::string& dir : {args.old_dir, args.new_dir}) {
        if (!game::IsExistingFile(game::PathInQuest(game::AbsoluteDir(dir), args.main_file))) {
            report.error = "there is no main file " + args.main_file + " in " + dir;
            return report;
        }
    }
    const Quest old_quest = ReadQuest(args.old_dir, args.main_file);
    const Quest new_quest = ReadQuest(args.new_dir, args.main_file);
    std::vector<Finding>& findings = report.findings;
    // The save format comparisons run whether or not the old version starts.
    CompareSlots(old_quest, new_quest, args.main_file, findings);
    CompareVariables(old_quest, new_quest, args.main_file, findings);

    UpgradeSummary& summary = report.summary;
    ExploreOptions options;
    options.saved_games_dir = saves.string();
    // Recording saves is what fills SavePoints for CompareSavedPlaces and WriteSavePoints.
    options.record_saves = true;
    options.read_rules_file = false;
    options.max_states = args.max_states;
    options.jobs = Jobs();
    options.cancel = args.cancel;
    Explorer old_game(args.old_dir, args.main_file, options);
    std::vector<SaveToCheck> to_check;
    // A quest that ends at once counts as not starting, and then no save points exist to check.
    const bool old_starts = old_game.Start() && !old_game.StartEnding();
    if (old_starts) {
        old_game.Run();
        summary.old_explored = true;
        // When the run was not exhausted, the budget cut it off; the summary text then says
        // "within the budget".
        summary.old_exhausted = old_game.Exhausted();
        CompareSavedPlaces(old_quest, new_quest, old_game, args.main_file, findings);
        WriteSavePoints(old_game, to_check);
    } else {
        findings.push_back({args.main_file, 0, Severity::Warning, "no-start",
                            "the old version does not start, so none of its save points was "
                            "checked: " +
                                old_game.StartError()});
    }
    ReadSaveFiles(args, to_check);
    CheckSaves(args, saves.string(), to_check);
    // With no old game, ReportSaves treats every entry as a file, which matches because
    // WriteSavePoints never ran.
    ReportSaves(args, new_quest, old_starts ? &old_game : nullptr, to_check, summary, findings);
    SortFindings(findings);
    return report;
}

std::string UpgradeSummaryText(const UpgradeSummary& s) {
    // Only save points get the budget remark, because only they came from the old exploration.
    // Undecided saves are mentioned only when there are any.
    std::string text = "Checked " + std::to_string(s.points + s.files) + " save points (" +
                       std::to_string(s.points) + " the old version can make" +
                       (s.old_explored && !s.old_exhausted ? ", within the budget" : "") + ", " +
                       std::to_string(s.files) + " saved game files): " + std::to_string(s.wins) +
                       " still lead to a win, " + std::to_string(s.stranded) + " are stranded";
    if (s.undecided > 0)
        text += ", " + std::to_string(s.undecided) + " undecided within the budget";
    return text + ".";
}

}  // namespace morvane::explore
