// morvane-check explore on fixture quests with known answers: verdicts,
// shortest paths, soft-locks and coverage, and every written walkthrough
// replayed by the terminal front end's own checker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "check/subcommands.h"
#include "explore/explore_report.h"
#include "explore/explorer.h"
#include "explore/soft_locks.h"
#include "explore/walkthrough_writer.h"
#include "game/tty/program.h"
#include "tests/check/check_command.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::check {

using explore::AnalyseWins;
using explore::BuildExploreReport;
using explore::ExploreOptions;
using explore::Explorer;
using explore::ExploreReport;
using explore::Move;
using explore::NeedsDraws;
using explore::PathTo;
using explore::PlayStep;
using explore::ShortestWin;
using explore::SoftLock;
using explore::WalkthroughCommand;
using explore::WinAnalysis;
using quest::Finding;
using quest::Severity;

namespace {

using test_support::ReadBytes;
using test_support::SourceDir;
using test_support::TempDir;

std::string Fixture(const std::string& name) {
    return (SourceDir() / "tests" / "fixtures" / name).string();
}

// Replays a walkthrough with morvane-tty --check, as it is: the seed its
// line "seed N" names, if any, fixes the dice. Returns the exit status and
// sets `seed_seen` to that N.
int Replay(const std::string& walkthrough, const std::string& quest, std::string* seed_seen) {
    const std::string text = ReadBytes(walkthrough);
    const std::string seed_word = "\nseed ";
    const std::size_t seed_at = text.find(seed_word);
    if (seed_at != std::string::npos) {
        const std::size_t start = seed_at + seed_word.size();
        *seed_seen = text.substr(start, text.find('\n', start) - start);
    }
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        game::tty::RunProgram({"--check", walkthrough, quest, "main.txt"}, in, out, err, false);
    EXPECT_EQ(status, 0) << err.str();
    return status;
}

struct ExploreCase {
    const char* fixture;
    int status;
    int win_moves;            // -1: no win is reachable
    std::size_t soft_locks;   // locations where soft-locks arise
    int first_lock_location;  // of the shortest soft-lock
    int first_lock_moves;
    bool needs_seed;
};

class ExploreFixture : public testing::TestWithParam<ExploreCase> {};

TEST_P(ExploreFixture, FindsTheKnownAnswers) {
    const ExploreCase& c = GetParam();
    Explorer explorer(Fixture(c.fixture), "main.txt", {});
    ASSERT_TRUE(explorer.Start());
    explorer.Run();
    EXPECT_TRUE(explorer.Exhausted());
    const WinAnalysis analysis = AnalyseWins(explorer);
    const std::vector<PlayStep> win = ShortestWin(explorer);
    EXPECT_EQ(static_cast<int>(win.size()), c.win_moves < 0 ? 0 : c.win_moves);
    EXPECT_EQ(explorer.FirstWin().has_value(), c.win_moves >= 0);
    EXPECT_EQ(NeedsDraws(win), c.needs_seed);
    ASSERT_EQ(analysis.soft_locks.size(), c.soft_locks);
    if (c.soft_locks > 0) {
        const SoftLock& first = analysis.soft_locks.front();
        EXPECT_EQ(first.location, c.first_lock_location);
        EXPECT_EQ(static_cast<int>(PathTo(explorer, first.first).size()), c.first_lock_moves);
    }
}

TEST_P(ExploreFixture, ExitsWithTheVerdictAndWritesAWalkthroughThatReplays) {
    const ExploreCase& c = GetParam();
    TempDir dir;
    const std::string walkthrough = dir.File("win.txt");
    const CommandRun run =
        Check({"explore", Fixture(c.fixture), "main.txt", "--walkthrough", walkthrough});
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    if (c.win_moves < 0) {
        EXPECT_FALSE(std::filesystem::exists(walkthrough));
        EXPECT_NE(run.err.find("no walkthrough was written"), std::string::npos);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(walkthrough)) << run.err;
    std::string seed;
    EXPECT_EQ(Replay(walkthrough, Fixture(c.fixture), &seed), 0);
    EXPECT_EQ(!seed.empty(), c.needs_seed);
    EXPECT_EQ(ReadBytes(walkthrough).rfind("# replay: morvane-tty --check ", 0), 0u);
}

TEST(WalkthroughCommand, ChoosesActionsByCaptionUnlessTwoShareIt) {
    const std::vector<std::string> shown{"Open the door", "Pull", "Pull", "Say \"hi\""};
    const struct {
        const char* name;
        Move move;
        const char* lines;
    } cases[] = {
        {"caption", {Move::Kind::DoAction, 0}, "# do 1\ndo \"Open the door\"\n"},
        {"quote", {Move::Kind::DoAction, 3}, "# do 4\ndo \"Say \"\"hi\"\"\"\n"},
        {"shared_caption", {Move::Kind::DoAction, 2}, "do 3\n"},
        {"beyond_the_list", {Move::Kind::DoAction, 4}, "do 5\n"},
        {"nothing_chosen", {Move::Kind::DoNothing, 0}, "do\n"},
        {"look", {Move::Kind::Look, 0}, "look 1\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WalkthroughCommand(c.move, shown), c.lines) << c.name;
}

// The die of the lucky quest shows a six one time in six: a replay gets it
// every time only when the walkthrough carries its seed. Five replays in a
// row, each seeded by the walkthrough alone, by the terminal and by the
// coverage.
TEST(LuckyWalkthrough, ReplaysFiveTimesInARowWithoutSeedOption) {
    TempDir dir;
    const std::string walkthrough = dir.File("win.txt");
    const std::string quest = Fixture("explore_lucky");
    const CommandRun run = Check({"explore", quest, "main.txt", "--walkthrough", walkthrough});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string text = ReadBytes(walkthrough);
    const std::size_t seed_line = text.find("\nseed ");
    ASSERT_NE(seed_line, std::string::npos) << text;
    EXPECT_LT(seed_line, text.find("\nnew\n")) << text;
    EXPECT_NE(run.err.find("fixes the dice"), std::string::npos) << run.err;
    EXPECT_NE(text.find("\n# do 1\ndo \"Roll the die\"\n"), std::string::npos) << text;
    for (int i = 0; i < 5; ++i) {
        std::string seed;
        EXPECT_EQ(Replay(walkthrough, quest, &seed), 0) << "replay " << i;
        const CommandRun coverage = Check({"coverage", quest, "main.txt", walkthrough});
        EXPECT_EQ(coverage.status, 0) << "coverage " << i << "\n" << coverage.out << coverage.err;
        EXPECT_EQ(coverage.out.find("[replay-stopped]"), std::string::npos) << coverage.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ExploreFixture,
                         testing::Values(ExploreCase{"explore_winnable", 0, 5, 0, 0, 0, false},
                                         // The pit east of the hall has no way out.
                                         ExploreCase{"explore_one_way", 1, 2, 1, 3, 1, false},
                                         // Striking the match for fun; it can be struck at the
                                         // shore, in the cave and with its own page open.
                                         ExploreCase{"explore_consumed", 1, 3, 3, 1, 3, false},
                                         ExploreCase{"explore_never", 1, -1, 0, 0, 0, false},
                                         // Only a six buys the crown.
                                         ExploreCase{"explore_lucky", 0, 2, 0, 0, 0, true},
                                         // A bell in the hall and one in the tower, up a
                                         // corridor with no way back.
                                         ExploreCase{"explore_corridor", 0, 1, 0, 0, 0, false}),
                         [](const testing::TestParamInfo<ExploreCase>& info) {
                             return std::string(info.param.fixture).substr(8);
                         });

// The findings of one fixture, by code.
std::vector<Finding> FindingsOf(const std::string& fixture, const ExploreOptions& options = {}) {
    Explorer explorer(Fixture(fixture), "main.txt", options);
    if (!explorer.Start()) {
        ADD_FAILURE() << fixture << " does not start";
        return {};
    }
    explorer.Run();
    return BuildExploreReport(explorer, AnalyseWins(explorer), "main.txt").findings;
}

std::vector<Finding> WithCode(const std::vector<Finding>& findings, const std::string& code) {
    std::vector<Finding> found;
    for (const Finding& finding : findings) {
        if (finding.code == code)
            found.push_back(finding);
    }
    return found;
}

TEST(ExploreReport, NamesWhatIsNeverReachedWithItsLine) {
    const std::vector<Finding> findings = FindingsOf("explore_never");
    struct Expected {
        const char* code;
        int line;
        const char* words;
    };
    for (const Expected& expected : {Expected{"no-win", 0, "no win is reachable"},
                                     Expected{"never-offered", 29, "\"Ring the bell\""},
                                     Expected{"never-shown", 33, "\"The bell is humming.\""},
                                     Expected{"unreachable-location", 51, "\"Belfry\""}}) {
        const std::vector<Finding> found = WithCode(findings, expected.code);
        ASSERT_EQ(found.size(), 1u) << expected.code;
        EXPECT_EQ(found[0].file, "main.txt");
        EXPECT_EQ(found[0].line, expected.line) << expected.code;
        EXPECT_NE(found[0].message.find(expected.words), std::string::npos) << found[0].message;
    }
    EXPECT_EQ(findings.size(), 4u);
}

TEST(ExploreReport, ASoftLockShowsTheWayInAndWhatTheLastMoveChanged) {
    const std::vector<Finding> locks = WithCode(FindingsOf("explore_consumed"), "soft-lock");
    ASSERT_EQ(locks.size(), 3u);
    const Finding& shore = locks[0];  // sorted by line: the shore comes first
    EXPECT_EQ(shore.line, 18);
    EXPECT_EQ(shore.severity, Severity::Error);
    for (const char* words : {"at location 1 \"Shore\"", "after 3 moves (new, do 1, look 1, do 1)",
                              "`do 1` at location 10 \"Match\"", "moved from 10 to 1",
                              "lost \"Match\"", "match 1 -> 0", "\"It flares and dies.\""})
        EXPECT_NE(shore.message.find(words), std::string::npos) << words << "\n" << shore.message;
}

TEST(ExploreReport, DeathsAndEndsAreNotesWithTheirShortestWay) {
    const std::vector<Finding> findings = FindingsOf("explore_one_way");
    const std::vector<Finding> deaths = WithCode(findings, "death");
    const std::vector<Finding> ends = WithCode(findings, "end");
    ASSERT_EQ(deaths.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(deaths[0].severity, Severity::Note);
    EXPECT_NE(deaths[0].message.find("location 4 \"Well\" after 1 move (new, w)"),
              std::string::npos)
        << deaths[0].message;
    EXPECT_NE(ends[0].message.find("location 2 \"Library\" after 2 moves (new, n, do 2)"),
              std::string::npos)
        << ends[0].message;
}

TEST(ExploreReport, TheEnginesOwnErrorsAreWarningsWithTheirShortestWay) {
    TempDir dir;
    // Doubling 200 twice leaves 16 bits; the save box left empty is no
    // error of the quest.
    dir.Write("main.txt",
              "<HEADER>\r\nName=Overflow\r\nBPSlots= 0\r\nVarShowed=x\r\n<RESFILES>\r\nNum= "
              "0\r\n<VARIABLES>\r\nNum= 1\r\nVar 1A=x\r\nVar 1N=200\r\n<END>\r\n<LOC_ 1>\r\n"
              "Title=Mint\r\nN=0\r\nNW=0\r\nW=0\r\nSW=0\r\nS=0\r\nSE=0\r\nE=0\r\nNE=0\r\n"
              "ActNum= 1\r\nYslA 1=\r\nActn_ 1=Double\r\n<ACT_ 1_ 1>\r\nSteps= 2\r\nS 1=#x*2\r\n"
              "S 2=S\r\n");
    Explorer explorer(dir.path().string(), "main.txt", {});
    ASSERT_TRUE(explorer.Start());
    explorer.Run();
    const std::vector<Finding> messages = WithCode(
        BuildExploreReport(explorer, AnalyseWins(explorer), "main.txt").findings, "engine-message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].severity, Severity::Warning);
    EXPECT_EQ(messages[0].line, 12);
    for (const char* words :
         {"does not fit", "after 8 moves (new, do 1, do 1, do 1, do 1, do 1, do 1, do 1, do 1)"})
        EXPECT_NE(messages[0].message.find(words), std::string::npos) << messages[0].message;
}

TEST(ExploreBudget, AStateCutOffByTheBudgetIsNeverCalledLost) {
    // Two states: the hall and the library; the pit is never met.
    const CommandRun run =
        Check({"explore", Fixture("explore_one_way"), "main.txt", "--max-states", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("the space was not exhausted"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("[soft-lock]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("A win is reachable"), std::string::npos) << run.out;
}

// A counter that nothing stops makes the space endless: when the budget
// ends first, the report names the variables that took the most values.
TEST(ExploreBudget, NamesTheVariablesThatTookTheMostValues) {
    const Args args = {"explore", Fixture("explore_endless"), "main.txt", "--max-states", "1000"};
    const CommandRun run = Check(args);
    EXPECT_EQ(run.status, 1);
    const std::string budget =
        "The budget of 1000 states ended first. Variables with the most "
        "values: stings: ";
    const std::size_t at = run.out.find(budget);
    ASSERT_NE(at, std::string::npos) << run.out;
    // Breadth-first, the door is open or shut at every count of stings.
    const long long stings = std::atoll(run.out.c_str() + at + budget.size());
    EXPECT_GE(stings, 499);
    EXPECT_NE(run.out.find("stings: " + std::to_string(stings) + " values, 0.." +
                           std::to_string(stings - 1) +
                           "; door: 2 values, 0..1. A variable "
                           "that grows without bound"),
              std::string::npos)
        << run.out;
    const CommandRun json = Check(
        {"explore", Fixture("explore_endless"), "main.txt", "--max-states", "1000", "--json"});
    EXPECT_NE(json.out.find("\"budget_spent\": true, \"max_states\": 1000, "
                            "\"widest_variables\": [{\"name\": \"stings\", \"values\": " +
                            std::to_string(stings) +
                            ", \"min\": 0, \"max\": " + std::to_string(stings - 1) +
                            "}, {\"name\": \"door\", \"values\": 2, \"min\": 0, \"max\": 1}]"),
              std::string::npos)
        << json.out;
    // An exhausted space says nothing of the kind.
    const CommandRun whole = Check({"explore", Fixture("explore_winnable"), "main.txt", "--json"});
    EXPECT_NE(whole.out.find("\"budget_spent\": false, \"max_states\": 1000000, "
                             "\"widest_variables\": []"),
              std::string::npos)
        << whole.out;
}

// The budget at its edges, on a quest of four states whose first win is
// one move from New Game: a budget that ends after that win was found keeps
// the win and writes it, calls none of the states whose future it cut off
// lost, and is still no clean verdict; a budget the space fits in is no
// budget spent.
TEST(ExploreBudget, EndsExactlyAtItsEdge) {
    struct Case {
        const char* name;
        std::size_t max_states;
        std::size_t states;
        bool exhausted;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"more than the space", 5, 4, true, 0, "the space was exhausted"},
        {"the space exactly", 4, 4, true, 0, "the space was exhausted"},
        {"one state short, the tower cut off", 3, 3, false, 1,
         "The budget of 3 states ended first. No variable took more than one value."},
        {"New Game alone", 1, 1, false, 1, "ended first"},
    };
    const std::string quest = Fixture("explore_corridor");
    for (const Case& c : cases) {
        ExploreOptions options;
        options.max_states = c.max_states;
        Explorer explorer(quest, "main.txt", options);
        ASSERT_TRUE(explorer.Start()) << c.name;
        explorer.Run();
        EXPECT_EQ(explorer.StateCount(), c.states) << c.name;
        EXPECT_EQ(explorer.Exhausted(), c.exhausted) << c.name;
        EXPECT_EQ(explorer.BudgetSpent(), !c.exhausted) << c.name;
        EXPECT_TRUE(explorer.FirstWin().has_value()) << c.name;
        const WinAnalysis analysis = AnalyseWins(explorer);
        EXPECT_EQ(analysis.lost_states, 0u) << c.name;
        EXPECT_TRUE(analysis.soft_locks.empty()) << c.name;

        TempDir dir;
        const std::string walkthrough = dir.File("win.txt");
        const CommandRun run = Check({"explore", quest, "main.txt", "--max-states",
                                      std::to_string(c.max_states), "--walkthrough", walkthrough});
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.out << run.err;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.name << "\n" << run.out;
        EXPECT_NE(run.out.find("A win is reachable: shortest in 1 move (new, do 1)."),
                  std::string::npos)
            << c.name << "\n"
            << run.out;
        EXPECT_EQ(run.out.find("[no-win]"), std::string::npos) << c.name << "\n" << run.out;
        EXPECT_EQ(run.out.find("[soft-lock]"), std::string::npos) << c.name << "\n" << run.out;
        std::string seed;
        EXPECT_EQ(Replay(walkthrough, quest, &seed), 0) << c.name;
    }
}

// "No win" says whether the whole space was explored.
TEST(ExploreBudget, NoWinSaysWhetherTheSpaceWasWhole) {
    struct Case {
        const char* fixture;
        const char* max_states;
        const char* message;
    };
    for (const Case& c : {Case{"explore_never", "1000", "no win is reachable from New Game ["},
                          Case{"explore_winnable", "1",
                               "no win is reachable from New Game within the states explored ["}}) {
        const CommandRun run =
            Check({"explore", Fixture(c.fixture), "main.txt", "--max-states", c.max_states});
        EXPECT_EQ(run.status, 1) << c.fixture;
        EXPECT_NE(run.out.find("main.txt: error: " + std::string(c.message)), std::string::npos)
            << c.fixture << "\n"
            << run.out;
    }
}

// Empty captions and texts: an action whose caption is empty or missing is
// reported where it stands (its own line, or the location's when the key is
// missing); an empty text that is shown counts as shown; a death shows the
// texts up to the one that kills, and none after it.
TEST(ExploreReport, EmptyValuesKeepTheirPlaces) {
    const std::vector<Finding> findings = FindingsOf("explore_corridor");
    struct Expected {
        const char* code;
        int line;
        const char* message;
    };
    const Expected expected[] = {
        {"never-offered", 31, "action 2 \"\" of location 1 \"Hall\" is never offered"},
        {"never-offered", 56, "action 1 \"\" of location 3 \"Stairs\" is never offered"},
        {"death", 90, "death reachable at location 5 \"Ledge\" after 4 moves (new, n, n, n, e)"},
        {"never-shown", 107, "text 3 \"The view is fine.\" of location 5 \"Ledge\" is never shown"},
    };
    ASSERT_EQ(findings.size(), std::size(expected));
    for (std::size_t i = 0; i < findings.size(); ++i) {
        EXPECT_EQ(findings[i].code, expected[i].code) << i;
        EXPECT_EQ(findings[i].line, expected[i].line) << expected[i].message;
        EXPECT_EQ(findings[i].message, expected[i].message);
    }
    const CommandRun run = Check({"explore", Fixture("explore_corridor"), "main.txt"});
    EXPECT_NE(run.out.find("Reached 5 of 5 locations; offered 2 of 4 actions; showed 7 of 8 "
                           "texts."),
              std::string::npos)
        << run.out;
}

TEST(ExploreJson, HoldsTheVerdictAndTheFindings) {
    const CommandRun run = Check({"explore", Fixture("explore_one_way"), "main.txt", "--json"});
    EXPECT_EQ(run.status, 1);
    for (const char* words : {"\"exhausted\": true",
                              "\"win\": {\"reachable\": true, \"moves\": 2, \"commands\": "
                              "[\"new\", \"n\", \"do 1\"]}",
                              "\"soft_locks\": 1", "\"code\": \"soft-lock\"", "\"line\": 69"})
        EXPECT_NE(run.out.find(words), std::string::npos) << words << "\n" << run.out;
}

TEST(ExploreCommandLine, WrongUseExitsWithTwo) {
    const std::string quest = Fixture("explore_winnable");
    struct WrongUse {
        Args args;
        const char* words;
    };
    for (const WrongUse& wrong :
         {WrongUse{{"explore"}, "give the quest folder and the main file"},
          WrongUse{{"explore", quest}, "give the quest folder and the main file"},
          WrongUse{{"explore", quest, "main.txt", "--max-states", "0"}, "--max-states"},
          WrongUse{{"explore", quest, "main.txt", "--max-states", "x"}, "--max-states"},
          WrongUse{{"explore", quest, "main.txt", "--walkthrough"}, "--walkthrough"},
          WrongUse{{"explore", quest, "main.txt", "--jobs", "0"}, "--jobs"},
          WrongUse{{"explore", quest, "main.txt", "--jobs", "65"}, "--jobs"},
          WrongUse{{"explore", quest, "main.txt", "--fast"}, "unknown option --fast"},
          WrongUse{{"explore", quest, "missing.txt"}, "there is no main file missing.txt"}}) {
        const CommandRun run = Check(wrong.args);
        EXPECT_EQ(run.status, 2) << wrong.words;
        EXPECT_NE(run.err.find(wrong.words), std::string::npos) << run.err;
    }
    EXPECT_EQ(Check({"explore", "--help"}).status, 0);
}

TEST(ExploreCommandLine, AQuestThatCannotBePlayedIsAFinding) {
    TempDir dir;
    // "BPSlots" must be a whole number; the second quest's start location
    // is missing, so New Game ends at once.
    const std::string counts = "<RESFILES>\r\nNum= 0\r\n<VARIABLES>\r\nNum= 0\r\n";
    dir.Write("bad/main.txt", "<HEADER>\r\nBPSlots=two\r\n" + counts);
    dir.Write("empty/main.txt", "<HEADER>\r\nBPSlots= 0\r\n" + counts);
    for (const char* quest : {"bad", "empty"}) {
        const CommandRun run = Check({"explore", dir.File(quest), "main.txt"});
        EXPECT_EQ(run.status, 1) << quest;
        EXPECT_NE(run.out.find("main.txt: error: "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("[no-start]"), std::string::npos) << run.out;
    }
    EXPECT_NE(Check({"explore", dir.File("bad"), "main.txt"}).out.find("BPSlots"),
              std::string::npos);
    EXPECT_NE(Check({"explore", dir.File("empty"), "main.txt"}).out.find("Location 1"),
              std::string::npos);
}

TEST(ExploreCommandLine, AWalkthroughThatCannotBeWrittenIsReported) {
    const CommandRun run = Check({"explore", Fixture("explore_winnable"), "main.txt",
                                  "--walkthrough", "/nonexistent-folder/win.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the walkthrough was not written"), std::string::npos) << run.err;
}

// Whether exploring the example quest whole is quick here: its 32,407 kinds
// of state take about a second in an optimised build and some more under
// the sanitizers; with MORVANE_QUEST_INDEX=off (every lookup reads its file
// afresh) it takes minutes. MORVANE_SLOW_TESTS runs it in any case.
bool WholeExampleIsQuick() {
    if (std::getenv("MORVANE_SLOW_TESTS"))
        return true;
    const char* index = std::getenv("MORVANE_QUEST_INDEX");
    return !(index && std::string_view(index) == "off");
}

// The example quest, explored whole: winnable, no soft-lock, and its
// shortest win replays.
TEST(ExampleQuest, IsWinnableWithoutSoftLocksAndItsWalkthroughReplays) {
    if (!WholeExampleIsQuick())
        GTEST_SKIP() << "the literal lookup takes minutes here; set MORVANE_SLOW_TESTS=1 to "
                        "explore the example quest whole";
    TempDir dir;
    const std::string quest = (SourceDir() / "examples" / "lantern").string();
    const std::string walkthrough = dir.File("lantern.txt");
    const CommandRun run = Check({"explore", quest, "main.txt", "--walkthrough", walkthrough});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("the space was exhausted"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("[soft-lock]"), std::string::npos) << run.out;
    std::string seed;
    EXPECT_EQ(Replay(walkthrough, quest, &seed), 0);
}

}  // namespace
}  // namespace morvane::check
