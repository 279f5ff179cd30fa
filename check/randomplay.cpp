// morvane-check randomplay: plays many whole games with random moves and
// tells how they end, how often each part of the quest is reached, and for
// each kind of finding the shortest game that showed it, which replays from
// its seed. Statistics where the explorer's space is too large to exhaust.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "check/subcommand_line.h"
#include "check/subcommands.h"
#include "explore/coverage_recorder.h"
#include "explore/random_player.h"
#include "explore/walkthrough_writer.h"
#include "game/quest_path.h"
#include "shared/atomic_file.h"
#include "shared/scratch_folder.h"

namespace morvane::check {

using explore::CoverageRecorder;
using explore::kMaxExploreJobs;
using explore::LocationEntry;
using explore::MoveCommand;
using explore::NotCovered;
using explore::RandomPlayer;
using explore::RandomRun;
using explore::ReplayCommand;
using explore::RunMove;
using explore::RunOutcome;
using explore::RunSeed;
using explore::Tally;
using explore::WalkthroughGoal;
using explore::WalkthroughMove;
using explore::WalkthroughText;
using quest::Finding;
using quest::FindingsSummary;
using quest::OutlineLocation;
using quest::PrintFindingsJson;
using quest::PrintFindingsText;
using quest::Quest;
using quest::QuestOutline;
using quest::ReadQuest;
using quest::Severity;
using quest::SortFindings;

namespace {

// Its stated defaults must match those in RandomPlayArgs; it is printed after every command-line
// error that ArgsOf reports.
constexpr const char* kUsage =
    "usage: morvane-check randomplay QUEST_DIR MAIN_FILE [--runs N] [--seed S] "
    "[--max-moves N] [--walkthroughs DIR] [--jobs N] [--json]\n"
    "Plays N whole games (1000 unless given) with moves drawn at random, each under its own\n"
    "seed derived from S (1 unless given), and reports how they ended (wins, deaths, ends,\n"
    "soft-locked games, which can do nothing more, and games that reached the move limit, 500\n"
    "unless --max-moves), the share of games that reached each location, and for each kind\n"
    "of finding the shortest game that showed it, with its seed. --walkthroughs writes each\n"
    "of those games to DIR as a morvane-tty --check walkthrough. --jobs plays N games side\n"
    "by side (default: one a core); the report is the same for any N. A progress bar shows\n"
    "on standard error when it is a terminal. Exit status 0 without errors, 1 with errors\n"
    "(a soft-locked game), 2 for a wrong command line.\n";

struct RandomPlayArgs {
    std::string quest_dir;
    std::string main_file;
    std::size_t runs = 1000;
    long long seed = 1;
    std::size_t max_moves = 500;
    // hardware_concurrency may give 0, so max keeps at least one job; RunRandomPlay later caps
    // jobs at runs.
    std::size_t jobs = std::max(1u, std::thread::hardware_concurrency());
    std::optional<std::string> walkthroughs_dir;
    bool json = false;
};

// A whole number from `least` up to `most`.
std::optional<long long> WholeNumber(const std::string& text, long long least, long long most) {
    // Only digits are accepted, so a sign or a space fails. At most 12 digits keeps atoll inside
    // long long, and the largest bound used, the seed's 999999999999, has exactly 12.
    if (text.empty() || text.size() > 12 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long long value = std::atoll(text.c_str());
    if (value < least || value > most)
        return std::nullopt;
    return value;
}

std::optional<RandomPlayArgs> ArgsOf(const shared::ParsedCommandLine& line, std::string& error) {
    RandomPlayArgs parsed;
    parsed.json = line.Has("json");
    struct Numeric {
        const char* name;
        long long least, most;
        std::function<void(long long)> set;
    };
    // Each numeric option with its range and the field it sets; an option that is not given keeps
    // the default in RandomPlayArgs.
    const Numeric numbers[] = {
        {"runs", 1, 100000000, [&](long long v) { parsed.runs = static_cast<std::size_t>(v); }},
        {"seed", 0, 999999999999, [&](long long v) { parsed.seed = v; }},
        {"max-moves", 1, 10000000,
         [&](long long v) { parsed.max_moves = static_cast<std::size_t>(v); }},
        {"jobs", 1, static_cast<long long>(kMaxExploreJobs),
         [&](long long v) { parsed.jobs = static_cast<std::size_t>(v); }},
    };
    for (const Numeric& number : numbers) {
        const auto text = line.Value(number.name);
        if (!text)
            continue;
        const auto value = WholeNumber(*text, number.least, number.most);
        // The first bad option stops parsing, e.g. --runs 0 gives "--runs needs a whole number
        // from 1 to 100000000".
        if (!value) {
            error = std::string("--") + number.name + " needs a whole number from " +
                    std::to_string(number.least) + " to " + std::to_string(number.most);
            return std::nullopt;
        }
        number.set(*value);
    }
    if (const auto dir = line.Value("walkthroughs")) {
        // Given but empty is an error; when absent, walkthroughs_dir stays unset and no
        // walkthrough files are written.
        if (dir->empty()) {
            error = "--walkthroughs needs a folder";
            return std::nullopt;
        }
        parsed.walkthroughs_dir = *dir;
    }
    // Options are checked before operands, so a bad option is reported even when the operands are
    // also wrong.
    if (line.operands.size() != 2) {
        error = "give the quest folder and the main file";
        return std::nullopt;
    }
    parsed.quest_dir = line.operands[0];
    parsed.main_file = line.operands[1];
    return parsed;
}

// The shortest game that showed one kind of finding; of two as short, the
// one played first, so the choice is the same for any number of jobs.
struct Example {
    // index is the game's number from 0 in play order; run is the whole game, and moves is how
    // much of it the finding needs.
    std::size_t index = 0;
    RandomRun run;
    std::size_t moves = 0;  // moves up to what it showed
    std::string text;       // the engine's message, for engine-message
    std::size_t count = 0;  // games that showed it
};

void Offer(std::map<std::string, Example>& examples, const std::string& key, std::size_t index,
           const RandomRun& run, std::size_t moves, const std::string& text) {
    Example& example = examples[key];
    // Fewer moves wins, then the lower index. E.g. with index 7, 12 moves and count 3 held, an
    // offer of index 4 with 12 moves replaces it, and count becomes 4.
    const bool better = example.count == 0 || moves < example.moves ||
                        (moves == example.moves && index < example.index);
    ++example.count;
    if (better) {
        // The count is saved first because assigning the whole Example overwrites it.
        const std::size_t count = example.count;
        example = {index, run, moves, text, count};
    }
}

// What a share of the games did: counts that only add up, so that the sum
// over the jobs is the same whatever game each played.
struct Totals {
    std::size_t games = 0, moves = 0;
    // Indexed by the RunOutcome value, so the five-name arrays in PrintText and PrintJson must
    // list outcomes in that enum's order.
    std::size_t outcomes[5] = {};
    std::map<std::int16_t, std::size_t> locations;
    std::map<LocationEntry, std::size_t> actions, texts;
    std::map<std::string, Example> examples;  // by kind: "death 4", "message TEXT"
    // Must point to a recorder before Add is called, since Add merges each game into it; play sets
    // it once per job.
    CoverageRecorder* all = nullptr;          // what any game reached

    void Add(std::size_t index, const RandomRun& run, const CoverageRecorder& covered) {
        ++games;
        moves += run.moves.size();
        ++outcomes[static_cast<int>(run.outcome)];
        // Each location, action and text in covered adds one, so these maps count games, which
        // Share later divides by games.
        for (const std::int16_t location : covered.locations())
            ++locations[location];
        for (const LocationEntry& action : covered.actions())
            ++actions[action];
        for (const LocationEntry& text : covered.texts())
            ++texts[text];
        all->Add(covered);
        // Keys carry the last location, so each kind keeps one example per place it happened, e.g.
        // "death 4". Wins share one key, and unfinished games offer nothing.
        const std::string at = " " + std::to_string(run.last_location);
        switch (run.outcome) {
            case RunOutcome::Death:
                Offer(examples, "death" + at, index, run, run.moves.size(), "");
                break;
            case RunOutcome::End:
                Offer(examples, "end" + at, index, run, run.moves.size(), "");
                break;
            case RunOutcome::SoftLock:
                Offer(examples, "soft-lock" + at, index, run, run.moves.size(), "");
                break;
            case RunOutcome::Win:
                Offer(examples, "win", index, run, run.moves.size(), "");
                break;
            case RunOutcome::Unfinished:
                break;
        }
        // Each warning is offered with the move count at which it appeared, so its example is cut
        // there rather than at the end of the game.
        for (const auto& [text, moves_then] : run.warnings)
            Offer(examples, "engine-message " + text, index, run, moves_then, text);
    }

    void Merge(const Totals& other) {
        games += other.games;
        moves += other.moves;
        for (int i = 0; i < 5; ++i)
            outcomes[i] += other.outcomes[i];
        for (const auto& [key, count] : other.locations)
            locations[key] += count;
        for (const auto& [key, count] : other.actions)
            actions[key] += count;
        for (const auto& [key, count] : other.texts)
            texts[key] += count;
        // This is the same choice as Offer, so merging per-job totals picks the same example
        // however the games were split. operator[] makes a new entry with count 0, which any
        // incoming example replaces.
        for (const auto& [key, example] : other.examples) {
            Example& mine = examples[key];
            const std::size_t count = mine.count + example.count;
            if (mine.count == 0 || example.moves < mine.moves ||
                (example.moves == mine.moves && example.index < mine.index))
                mine = example;
            // The count is the sum of both sides, whichever example is kept.
            mine.count = count;
        }
    }
};

// Draws "[#####.....] 512/1000 games" over itself on standard error.
void DrawProgress(std::size_t done, std::size_t total) {
    constexpr int kWidth = 30;
    // E.g. 512 of 1000 gives 30*512/1000 = 15 marks. The max guards a total of 0, and the leading
    // carriage return redraws the bar in place.
    const int filled = static_cast<int>(kWidth * done / std::max<std::size_t>(total, 1));
    std::fprintf(stderr, "\r[%s%s] %zu/%zu games", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), done, total);
    std::fflush(stderr);
}

std::string Share(std::size_t part, std::size_t whole) {
    char text[32];
    // One decimal, e.g. 3 of 8 gives 37.5%; a whole of 0 gives 0.0% rather than dividing by zero.
    std::snprintf(text, sizeof text, "%.1f%%", whole == 0 ? 0.0 : 100.0 * part / whole);
    return text;
}

std::string Number3(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string MovesText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " move" : " moves");
}

std::string Commands(const RandomRun& run, std::size_t moves) {
    std::string text = "new";
    // Lists the first `moves` moves, capped at the run's length, after the "new" that starts the
    // game; e.g. two moves give "new, " followed by both commands.
    for (std::size_t i = 0; i < moves && i < run.moves.size(); ++i)
        text += ", " + MoveCommand(run.moves[i].move);
    return text;
}

struct KindFinding {
    Finding finding;
    // Points into the examples map of the Totals given to KindFindings, so that Totals must
    // outlive this list.
    const Example* example;
    std::string file_name;  // of its walkthrough
};

// The location's file and header line, for a finding about it.
Finding AtLocation(const QuestOutline& outline, std::int16_t location, Severity severity,
                   const std::string& code, const std::string& message) {
    Finding finding{"", 0, severity, code, message};
    const int index = outline.IndexOf(location);
    if (index >= 0) {
        finding.file = outline.Locations()[index].file;
        finding.line = outline.Locations()[index].line;
    }
    return finding;
}

std::string LocationTitle(const QuestOutline& outline, std::int16_t location) {
    const int index = outline.IndexOf(location);
    return "location " + std::to_string(location) +
           (index < 0 ? "" : " \"" + outline.Locations()[index].title + "\"");
}

std::vector<KindFinding> KindFindings(const Totals& totals, const QuestOutline& outline) {
    std::vector<KindFinding> found;
    std::size_t message_number = 0;
    for (const auto& [key, example] : totals.examples) {
        // The kind is the key up to its first space, so "death 4" gives "death". Wins are left out
        // here and written as their own walkthrough.
        const std::string kind = key.substr(0, key.find(' '));
        if (kind == "win")
            continue;
        const RandomRun& run = example.run;
        const std::string seed = std::to_string(static_cast<long long>(run.seed));
        // Games are shown counted from 1, so index 0 is game 1.
        const std::string way = " in game " + std::to_string(example.index + 1) + " (seed " + seed +
                                ") after " + MovesText(example.moves) + " (" +
                                Commands(run, example.moves) + ")";
        const std::string games =
            "; " + std::to_string(example.count) + " of " + std::to_string(totals.games) + " games";
        if (kind == "engine-message") {
            // The location where the message appeared: the one after the last move it needs, or
            // the start location when it appeared before any move.
            const std::int16_t location =
                example.moves == 0 ? run.start_location : run.moves[example.moves - 1].location;
            found.push_back({AtLocation(outline, location, Severity::Warning, "engine-message",
                                        "the game reports \"" + example.text + "\"" + way + games),
                             &example, "engine-message-" + std::to_string(++message_number)});
            continue;
        }
        // Only soft locks are errors; deaths and ends are notes.
        const Severity severity = kind == "soft-lock" ? Severity::Error : Severity::Note;
        const std::string what = kind == "soft-lock" ? "a game can do nothing more at "
                                 : kind == "death"   ? "death at "
                                                     : "end at ";
        found.push_back({AtLocation(outline, run.last_location, severity, kind,
                                    what + LocationTitle(outline, run.last_location) + way + games),
                         &example, kind + "-at-" + std::to_string(run.last_location)});
    }
    return found;
}

// Writes the game of `example` up to what it showed.
bool WriteExample(const RandomPlayArgs& args, const Example& example, const std::string& name,
                  const std::string& description, std::ostream& err) {
    const std::string file =
        (std::filesystem::path(*args.walkthroughs_dir) / (name + ".txt")).string();
    std::vector<WalkthroughMove> moves;
    const RandomRun& run = example.run;
    // ended holds only when the example is the whole game and that game stopped by a win, death or
    // end.
    const bool ended = example.moves == run.moves.size() &&
                       (run.outcome == RunOutcome::Win || run.outcome == RunOutcome::Death ||
                        run.outcome == RunOutcome::End);
    for (std::size_t i = 0; i < example.moves; ++i) {
        const RunMove& move = run.moves[i];
        const bool last = i + 1 == example.moves;
        moves.push_back(
            {MoveCommand(move.move) + "\n", move.inputs,
             last && ended ? std::nullopt : std::optional<std::int16_t>(move.location)});
    }
    // The seed goes in so that the walkthrough replays this very game.
    const ReplayCommand replay{file, args.quest_dir, args.main_file, static_cast<long>(run.seed)};
    WalkthroughGoal goal;
    goal.description = description;
    const shared::WriteResult written = shared::WriteFileAtomically(
        file, WalkthroughText(moves, run.start_location, ended && run.outcome == RunOutcome::Win,
                              replay, goal));
    // A failed write is reported and returns false, which marks the run unclean.
    if (!written.ok)
        err << "morvane-check randomplay: " << file << " was not written: " << written.error
            << "\n";
    return written.ok;
}

void PrintText(const RandomPlayArgs& args, const Totals& totals, double seconds,
               const QuestOutline& outline, const Tally tallies[3],
               const std::vector<Finding>& findings, std::ostream& out) {
    const std::size_t n = totals.games;
    out << "Played " << n << " random games (seed " << args.seed << ", up to " << args.max_moves
        << " moves each), " << totals.moves << " moves in " << Number3(seconds) << " s ("
        << static_cast<long long>(seconds > 0 ? totals.moves / seconds : 0) << " moves/s).\n";
    const char* names[5] = {"wins", "deaths", "ends", "soft-locked", "at the move limit"};
    out << "Games: ";
    for (int i = 0; i < 5; ++i)
        out << (i ? ", " : "") << names[i] << " " << totals.outcomes[i] << " ("
            << Share(totals.outcomes[i], n) << ")";
    out << ".\n";
    out << "Reached " << tallies[0].reached << " of " << tallies[0].total << " locations; ran "
        << tallies[1].reached << " of " << tallies[1].total << " actions; showed "
        << tallies[2].reached << " of " << tallies[2].total << " texts.\n";
    out << "Share of games that reached each location:\n";
    // One line per outline location, in ascending number, including locations that no game reached
    // (0.0%).
    for (const OutlineLocation& location : outline.Locations()) {
        const auto found = totals.locations.find(location.number);
        out << "  " << LocationTitle(outline, location.number) << ": "
            << Share(found == totals.locations.end() ? 0 : found->second, n) << "\n";
    }
    // The blank line separates findings only when there are any.
    if (!findings.empty())
        out << "\n";
    PrintFindingsText(findings, out);
}

void PrintJson(const RandomPlayArgs& args, const Totals& totals, double seconds,
               const QuestOutline& outline, const Tally tallies[3],
               const std::vector<Finding>& findings, std::ostream& out) {
    // "unfinished" here is what the text report calls "at the move limit".
    const char* names[5] = {"wins", "deaths", "ends", "soft_locked", "unfinished"};
    out << "{\"games\": " << totals.games << ", \"seed\": " << args.seed
        << ", \"max_moves\": " << args.max_moves << ", \"moves\": " << totals.moves
        << ", \"seconds\": " << Number3(seconds);
    for (int i = 0; i < 5; ++i)
        out << ", \"" << names[i] << "\": " << totals.outcomes[i];
    out << ",\n \"locations\": {\"reached\": " << tallies[0].reached
        << ", \"total\": " << tallies[0].total << "}, \"actions\": {\"ran\": " << tallies[1].reached
        << ", \"total\": " << tallies[1].total << "}, \"texts\": {\"shown\": " << tallies[2].reached
        << ", \"total\": " << tallies[2].total << "},\n \"location_games\": [";
    bool first = true;
    for (const OutlineLocation& location : outline.Locations()) {
        const auto found = totals.locations.find(location.number);
        out << (first ? "" : ", ") << "{\"location\": " << location.number
            << ", \"games\": " << (found == totals.locations.end() ? 0 : found->second) << "}";
        first = false;
    }
    // Each call first closes the array opened before it, starting with location_games; the text
    // after the last call closes text_games.
    const auto entries = [&out](const char* name,
                                const std::map<LocationEntry, std::size_t>& counts) {
        out << "],\n \"" << name << "\": [";
        bool first_entry = true;
        for (const auto& [entry, count] : counts) {
            // A LocationEntry is printed as its location, then its index.
            out << (first_entry ? "" : ", ") << "{\"location\": " << entry.first
                << ", \"index\": " << entry.second << ", \"games\": " << count << "}";
            first_entry = false;
        }
    };
    entries("action_games", totals.actions);
    entries("text_games", totals.texts);
    out << "],\n \"findings\": ";
    PrintFindingsJson(findings, out);
    out << "}\n";
}

}  // namespace

// "randomplay QUEST_DIR MAIN_FILE [--runs N] [--seed S] [--max-moves N] ..."
int RunRandomPlay(const Args& args, std::ostream& out, std::ostream& err) {
    // ParseSubcommandLine sets this when it gives no line, and that status is returned unchanged.
    int usage_status = kExitClean;
    const auto line = ParseSubcommandLine(args,
                                          {"randomplay",
                                           kUsage,
                                           {{"runs", 'r', true},
                                            {"seed", 's', true},
                                            {"max-moves", 'm', true},
                                            {"walkthroughs", 0, true},
                                            {"jobs", 'J', true},
                                            {"json", 'j', false}}},
                                          out, err, usage_status);
    if (!line)
        return usage_status;
    std::string error;
    const std::optional<RandomPlayArgs> parsed = ArgsOf(*line, error);
    if (!parsed) {
        err << "morvane-check randomplay: " << error << "\n" << kUsage;
        return kExitUsage;
    }
    const Quest quest = ReadQuest(parsed->quest_dir, parsed->main_file);
    // An unreadable main file is treated as a command-line error and exits with kExitUsage.
    if (!quest.main.readable) {
        err << "morvane-check randomplay: there is no main file " << parsed->main_file << " in "
            << parsed->quest_dir << "\n";
        return kExitUsage;
    }
    // One scratch folder holds the saves of all players, and each player is given its path.
    const auto saves = shared::ScratchFolder::Make("morvane-randomplay-", &error);
    if (!saves) {
        err << "morvane-check randomplay: " << error << "\n";
        return kExitUsage;
    }
    // No more players than games, so no player is opened without work.
    const std::size_t jobs = std::min(parsed->jobs, parsed->runs);
    std::vector<std::unique_ptr<RandomPlayer>> players;
    for (std::size_t i = 0; i < jobs; ++i) {
        players.push_back(std::make_unique<RandomPlayer>(parsed->quest_dir, parsed->main_file,
                                                         quest, saves->Path().string()));
        // Every player must open; the first that fails ends the run with kExitFindings before any
        // game is played.
        if (!players.back()->Open()) {
            err << "morvane-check randomplay: the quest does not start, or New Game ends it at "
                   "once (morvane-check lint and explore tell why)\n";
            return kExitFindings;
        }
    }
    // Built once from the first player's game and shared by all jobs; every player read the same
    // quest.
    const QuestOutline outline(players[0]->Game());
    std::vector<CoverageRecorder> reached(jobs, CoverageRecorder(quest));
    std::vector<Totals> totals(jobs);
    std::atomic<std::size_t> next{0}, done{0};
    const auto play = [&](std::size_t job) {
        totals[job].all = &reached[job];
        // Jobs take game numbers from the shared counter until runs are used up, so each index is
        // played exactly once. Its seed depends only on the base seed and the index, not on which
        // job plays it.
        for (std::size_t index; (index = next.fetch_add(1)) < parsed->runs;) {
            const RandomRun run =
                players[job]->Play(RunSeed(parsed->seed, index), parsed->max_moves, outline);
            totals[job].Add(index, run, players[job]->Covered());
            done.fetch_add(1);
        }
    };
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    // Jobs 1 and up run in their own threads; job 0 runs on this thread below.
    for (std::size_t job = 1; job < jobs; ++job)
        threads.emplace_back(play, job);
    // The bar is for a person watching: never in a pipe or a file.
    const bool progress = &err == &std::cerr && isatty(STDERR_FILENO);
    std::thread bar;
    std::atomic<bool> finished{false};
    if (progress)
        bar = std::thread([&] {
            while (!finished.load()) {
                DrawProgress(done.load(), parsed->runs);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            DrawProgress(done.load(), parsed->runs);
            std::fputc('\n', stderr);
        });
    play(0);
    for (std::thread& thread : threads)
        thread.join();
    // Set only after all jobs are joined, so the last draw shows every game done.
    finished = true;
    if (bar.joinable())
        bar.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Totals all;
    CoverageRecorder any(quest);
    all.all = &any;
    // The sums are the same in any merge order, and Merge's tie rule picks each example by index,
    // not by job.
    for (std::size_t job = 0; job < jobs; ++job) {
        all.Merge(totals[job]);
        any.Add(reached[job]);
    }
    Tally tallies[3] = {{"locations"}, {"actions"}, {"texts"}};
    // tallies receives the reached and total counts that both printers show.
    std::vector<Finding> findings = NotCovered(quest, any, tallies);
    const std::vector<KindFinding> kinds = KindFindings(all, outline);
    for (const KindFinding& kind : kinds)
        findings.push_back(kind.finding);
    SortFindings(findings);
    if (parsed->json)
        PrintJson(*parsed, all, seconds, outline, tallies, findings, out);
    else
        PrintText(*parsed, all, seconds, outline, tallies, findings, out);
    err << "morvane-check randomplay: " << FindingsSummary(findings) << "\n";
    // Clean means no finding of Error severity; a failed walkthrough write below can still clear
    // it.
    bool clean = std::none_of(findings.begin(), findings.end(), [](const Finding& finding) {
        return finding.severity == Severity::Error;
    });
    if (parsed->walkthroughs_dir) {
        std::error_code made;
        // The error is ignored; if the folder cannot be made, each write below fails and reports
        // itself.
        std::filesystem::create_directories(*parsed->walkthroughs_dir, made);
        for (const KindFinding& kind : kinds)
            clean = WriteExample(*parsed, *kind.example, kind.file_name,
                                 "The shortest random game with this " + kind.finding.code, err) &&
                    clean;
        const auto win = all.examples.find("win");
        // The shortest win, if any game won, goes to win.txt beside the findings' walkthroughs.
        if (win != all.examples.end())
            clean =
                WriteExample(*parsed, win->second, "win", "The shortest random win", err) && clean;
    }
    return clean ? kExitClean : kExitFindings;
}

}  // namespace morvane::check
