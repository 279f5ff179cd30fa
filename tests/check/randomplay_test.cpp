// morvane-check randomplay on a fixture with a win, a death, an end and a
// pit with no way out: the same report for the same seed whatever the jobs,
// shares that add up, and the shortest game of each kind written as a
// walkthrough that the terminal front end replays from its seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "check/subcommands.h"
#include "explore/random_player.h"
#include "game/tty/program.h"
#include "quest/quest_files.h"
#include "quest/quest_outline.h"
#include "tests/check/check_command.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::check {

using explore::RandomPlayer;
using explore::RandomRun;
using explore::RunOutcome;
using explore::RunSeed;
using quest::Quest;
using quest::QuestOutline;
using quest::ReadQuest;

namespace {

using test_support::ReadBytes;
using test_support::SourceDir;
using test_support::TempDir;

std::string OneWay() {
    return (SourceDir() / "tests" / "fixtures" / "explore_one_way").string();
}

// The report without its first line, which tells the time it took.
std::string WithoutTiming(const std::string& report) {
    return report.substr(report.find('\n') + 1);
}

CommandRun Play(const std::string& jobs, const std::string& seed = "7",
                const std::string& max_moves = "40") {
    return Check({"randomplay", OneWay(), "main.txt", "--runs", "300", "--seed", seed, "--jobs",
                  jobs, "--max-moves", max_moves});
}

TEST(RandomPlay, TheSameSeedGivesTheSameReportForAnyJobs) {
    const CommandRun once = Play("1");
    EXPECT_EQ(once.status, 1) << once.out << once.err;  // the pit
    EXPECT_NE(once.out.find("Played 300 random games (seed 7, up to 40 moves each)"),
              std::string::npos)
        << once.out;
    for (const char* jobs : {"1", "2", "5"})
        EXPECT_EQ(WithoutTiming(Play(jobs).out), WithoutTiming(once.out)) << jobs;
    // Another seed plays other games.
    EXPECT_NE(WithoutTiming(Play("1", "8").out), WithoutTiming(once.out));
}

// Three moves at most: some games reach the limit in the library.
TEST(RandomPlay, TheOutcomesAndTheSharesAddUp) {
    const CommandRun run = Play("2", "7", "3");
    std::smatch games;
    ASSERT_TRUE(std::regex_search(
        run.out, games,
        std::regex(R"(Games: wins (\d+) \([0-9.]+%\), deaths (\d+) \([0-9.]+%\), ends (\d+) )"
                   R"(\([0-9.]+%\), soft-locked (\d+) \([0-9.]+%\), at the move limit (\d+) )")))
        << run.out;
    int sum = 0;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_GT(std::stoi(games[i]), 0) << i << "\n" << run.out;
        sum += std::stoi(games[i]);
    }
    EXPECT_EQ(sum, 300);
    // Every game starts in the hall; each way out of it is taken by a part
    // of the games, and no share is above the whole.
    EXPECT_NE(run.out.find("  location 1 \"Hall\": 100.0%\n"), std::string::npos) << run.out;
    const std::regex share(R"(  location -?\d+ "[^"]*": ([0-9.]+)%)");
    int locations = 0;
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), share), end; it != end; ++it) {
        EXPECT_LE(std::stod((*it)[1]), 100.0);
        ++locations;
    }
    EXPECT_EQ(locations, 4);
}

// Replays a walkthrough with the seed its first line names.
int Replay(const std::string& walkthrough, std::string& said) {
    const std::string text = ReadBytes(walkthrough);
    std::smatch seed;
    std::vector<std::string> args;
    const std::string first = text.substr(0, text.find('\n'));
    if (std::regex_search(first, seed, std::regex(R"(--seed (\d+))")))
        args = {"--seed", seed[1]};
    args.insert(args.end(), {"--check", walkthrough, OneWay(), "main.txt"});
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = game::tty::RunProgram(args, in, out, err, false);
    said = out.str() + err.str();
    return status;
}

TEST(RandomPlay, TheShortestGameOfEachKindReplaysFromItsSeed) {
    TempDir dir;
    const CommandRun run = Check({"randomplay", OneWay(), "main.txt", "--runs", "200", "--seed",
                                  "3", "--walkthroughs", dir.path().string()});
    for (const char* finding : {"[death]", "[end]", "[soft-lock]"})
        EXPECT_NE(run.out.find(finding), std::string::npos) << finding << "\n" << run.out;
    EXPECT_NE(run.out.find("error: a game can do nothing more at location 3 \"Pit\" in game "),
              std::string::npos)
        << run.out;
    for (const char* name : {"death-at-4.txt", "end-at-2.txt", "soft-lock-at-3.txt", "win.txt"}) {
        const std::string file = dir.File(name);
        ASSERT_TRUE(std::filesystem::exists(file)) << name << "\n" << run.err;
        std::string said;
        EXPECT_EQ(Replay(file, said), 0) << name << "\n" << ReadBytes(file) << said;
        EXPECT_NE(ReadBytes(file).find("\nseed "), std::string::npos) << ReadBytes(file);
    }
    // The death's walkthrough proves the fall: the replay ends at the menu.
    std::string said;
    Replay(dir.File("death-at-4.txt"), said);
    EXPECT_NE(said.find("You fall into the well."), std::string::npos) << said;
}

// In the casino the die can be rolled again and again: a roll that happens
// to leave everything as it was is no dead end, so no game is soft-locked.
TEST(RandomPlay, AMoveThatDrawsIsNeverADeadEnd) {
    const CommandRun run =
        Check({"randomplay", (SourceDir() / "tests" / "fixtures" / "explore_lucky").string(),
               "main.txt", "--runs", "100", "--max-moves", "60", "--jobs", "1"});
    EXPECT_NE(run.out.find(", soft-locked 0 (0.0%)"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("[soft-lock]"), std::string::npos) << run.out;
}

// Each game the report names carries the seed it was played with: game K
// of a run seeded with S has seed RunSeed(S, K - 1), and that seed alone
// plays the same game again, to the same ending after as many moves.
TEST(RandomPlay, EachGameNamedCarriesTheSeedItWasPlayedWith) {
    const CommandRun run =
        Check({"randomplay", OneWay(), "main.txt", "--runs", "200", "--seed", "3", "--jobs", "2"});
    const Quest quest = ReadQuest(OneWay(), "main.txt");
    TempDir saves;
    RandomPlayer player(OneWay(), "main.txt", quest, saves.path().string());
    ASSERT_TRUE(player.Open());
    const QuestOutline outline(player.Game());
    const std::regex named(
        R"(in game (\d+) \(seed (\d+)\) after (\d+) moves? .*\[(death|end|soft-lock)\])");
    std::size_t games = 0;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (!std::regex_search(line, found, named))
            continue;
        ++games;
        const double seed = std::stod(found[2]);
        EXPECT_EQ(seed, RunSeed(3, std::stoul(found[1]) - 1)) << line;
        const RandomRun again = player.Play(seed, 500, outline);
        const RunOutcome outcome = found[4] == "death" ? RunOutcome::Death
                                   : found[4] == "end" ? RunOutcome::End
                                                       : RunOutcome::SoftLock;
        EXPECT_EQ(again.outcome, outcome) << line;
        EXPECT_EQ(again.moves.size(), std::stoul(found[3])) << line;
    }
    EXPECT_EQ(games, 3u) << run.out;  // a death, an end and the pit
}

TEST(RandomPlay, SeedsOfGamesDifferAndStayInTheTerminalsRange) {
    for (std::size_t index = 0; index < 1000; ++index) {
        const double seed = RunSeed(7, index);
        EXPECT_GE(seed, 1.0);
        EXPECT_LE(seed, 2147483647.0);
        EXPECT_NE(seed, RunSeed(7, index + 1));
        EXPECT_EQ(seed, RunSeed(7, index));
    }
}

TEST(RandomPlay, AWrongCommandLineExitsTwo) {
    for (const Args& args :
         {Args{"randomplay", OneWay(), "main.txt", "--runs", "0"},
          Args{"randomplay", OneWay(), "main.txt", "--jobs", "65"}, Args{"randomplay", OneWay()},
          Args{"randomplay", OneWay(), "nothing.txt"}})
        EXPECT_EQ(Check(args).status, 2) << args.back();
}

}  // namespace
}  // namespace morvane::check
