// morvane-check coverage: walkthroughs replayed by the terminal's own
// replay, and what they never reached.
#include <gtest/gtest.h>

#include <sstream>

#include "check/subcommands.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::check {
namespace {

// Gives the lint_clean fixture folder when no name is passed, which serves as the quest folder, or
// else the path of a file inside that folder.
std::string Clean(const std::string& name = "") {
    const auto dir = test_support::SourceDir() / "tests" / "fixtures" / "lint_clean";
    return (name.empty() ? dir : dir / name).string();
}

// Holds one run of the check program: its exit status, what it wrote to standard output and what
// it wrote to standard error.
struct Replay {
    int status;
    std::string out;
    std::string err;
};

// Runs "coverage <lint_clean folder> main.txt" with the walkthroughs appended after the entry
// file. An empty list therefore leaves the command line with no walkthrough, which the usage test
// relies on.
Replay Coverage(const Args& walkthroughs) {
    Args args{"coverage", Clean(), "main.txt"};
    args.insert(args.end(), walkthroughs.begin(), walkthroughs.end());
    std::ostringstream out, err;
    const int status = RunCheckProgram(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(Coverage, ReportsSharesAndWhatWasNeverReached) {
    const Replay replay = Coverage({Clean("walkthrough.txt")});
    EXPECT_EQ(replay.status, kExitClean) << replay.err;
    // Shares are printed with one decimal: 2 of 3 gives 66.7% and 1 of 2 gives 50.0%. Each
    // unreached action, location or text then gets a note at its own file and line, tagged
    // not-covered.
    EXPECT_EQ(replay.out,
              "locations shown: 2 of 3 (66.7%)\n"
              "actions run: 1 of 2 (50.0%)\n"
              "texts shown: 2 of 3 (66.7%)\n"
              "rooms.txt:34: note: action \"Dig\" of location 2 never ran [not-covered]\n"
              "rooms.txt:41: note: location 3 \"Key\" was never shown [not-covered]\n"
              "rooms.txt:54: note: Text 1 of location 3 was never shown [not-covered]\n");
    // The summary of the expectations goes to standard error, apart from the report on standard
    // output.
    EXPECT_NE(replay.err.find("all 2 expectations held"), std::string::npos) << replay.err;
}

TEST(Coverage, FailedExpectationIsReportedAsTheTerminalDoesAndExitsOne) {
    const Replay replay = Coverage({Clean("walkthrough.txt"), Clean("wrong_walkthrough.txt")});
    EXPECT_EQ(replay.status, kExitFindings);
    EXPECT_NE(replay.err.find("wrong_walkthrough.txt:2: expect location 5: saw location 1"),
              std::string::npos)
        << replay.err;
    // Both walkthroughs count: the first one's reach is kept, labelled as
    // the reach up to where the second stopped.
    EXPECT_NE(replay.out.find("locations shown (replay up to " + Clean("wrong_walkthrough.txt") +
                              ":2): 2 of 3"),
              std::string::npos)
        << replay.out;
}

// A replay that stops before the walkthrough's end is an error at the line
// where it stopped, on standard output, with the shares labelled as those
// of the replay up to there.
TEST(Coverage, ReplayStoppingEarlyIsAnErrorAtItsLine) {
    const struct {
        const char* name;
        const char* walkthrough;
        int line;
        const char* why;
    } cases[] = {
        {"expectation fails", "new\nexpect location 5\nquit\n", 2,
         "the expectation failed: expect location 5: saw location 1 (\"Potting shed\")"},
        {"question left unanswered", "new\ndo 1\n", 2,
         "the walkthrough ends while the box \"Input [Saving]: Enter filename>\" waits for its "
         "answer"},
        {"input runs out in a game", "new\nn\n", 2, "the walkthrough ends in the middle of a game"},
        {"caption not shown", "new\ndo \"Fly\"\nquit\n", 2,
         "the command failed: do \"Fly\": No action shown is captioned \"Fly\"; shown are 1. "
         "\"Write in the diary\"."},
        {"seed line malformed", "seed x\nnew\nquit\n", 1,
         "the seed line failed: seed x: \"x\" is no number: write \"seed N\""},
    };
    for (const auto& c : cases) {
        test_support::TempDir dir;
        const std::string walkthrough = dir.Write("walk.txt", c.walkthrough);
        std::ostringstream out, err;
        // The replay_saves quest is the one whose first action opens the saving box that the
        // unanswered-question case waits on.
        const auto quest = test_support::SourceDir() / "tests" / "fixtures" / "replay_saves";
        const int status =
            RunCheckProgram({"coverage", quest.string(), "main.txt", walkthrough}, out, err);
        EXPECT_EQ(status, kExitFindings) << c.name;
        // The place of the stop is the walkthrough's path, a colon and the line, for example
        // "…/walk.txt:2".
        const std::string at = walkthrough + ":" + std::to_string(c.line);
        // rfind with position 0 only matches at the start, so the error line must be the first
        // thing on standard output, before the shares.
        EXPECT_EQ(out.str().rfind(
                      at + ": error: the replay stopped here: " + c.why + " [replay-stopped]\n", 0),
                  0u)
            << c.name << "\n"
            << out.str();
        // Even after an early stop the shares are still printed, labelled with the same path and
        // line.
        EXPECT_NE(out.str().find("locations shown (replay up to " + at + "): "), std::string::npos)
            << c.name << "\n"
            << out.str();
    }
}

// The caption quest: its second text shows only once both levers are
// pulled, which the first walkthrough never does; actions chosen by caption
// count as run.
TEST(Coverage, ATextWhoseConditionNeverHeldIsNotCovered) {
    test_support::TempDir dir;
    const std::string door = dir.Write(
        "door.txt",
        "new\ndo \"Take the brass key\"\ndo \"Open the door\"\ndo \"Leave in triumph\"\n");
    const std::string levers = dir.Write("levers.txt", "new\ndo 3\ndo 4\nquit\n");
    const auto quest = test_support::SourceDir() / "tests" / "fixtures" / "caption_actions";
    // Whether this one note is present or absent is what tells the two runs apart.
    const std::string never_shown =
        "main.txt:47: note: Text 2 of location 1 was never shown [not-covered]\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunCheckProgram({"coverage", quest.string(), "main.txt", door}, out, err), kExitClean)
        << err.str();
    // The door walkthrough runs three captioned actions out of seven: 3/7 is 42.857…, printed as
    // 42.9%.
    EXPECT_NE(out.str().find("actions run: 3 of 7 (42.9%)\ntexts shown: 2 of 3 (66.7%)\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find(never_shown), std::string::npos) << out.str();
    // Fresh streams keep the second run's report apart from the first.
    std::ostringstream both, both_err;
    EXPECT_EQ(
        RunCheckProgram({"coverage", quest.string(), "main.txt", door, levers}, both, both_err),
        kExitClean)
        << both_err.str();
    // With the levers walkthrough added, both levers are pulled, so text 2's condition holds: 3 of
    // 3, and its note disappears.
    EXPECT_NE(both.str().find("texts shown: 3 of 3 (100.0%)\n"), std::string::npos) << both.str();
    EXPECT_EQ(both.str().find(never_shown), std::string::npos) << both.str();
}

TEST(Coverage, ExampleWalkthroughReachesTheWin) {
    const auto lantern = test_support::SourceDir() / "examples" / "lantern";
    std::ostringstream out, err;
    // The option comes before the folder. The location count checked below is the one this run
    // with seed 1 reports.
    const int status = RunCheckProgram({"coverage", "--seed", "1", lantern.string(), "main.txt",
                                        (lantern / "walkthrough.txt").string()},
                                       out, err);
    EXPECT_EQ(status, kExitClean) << err.str();
    // 8 of 12 is 66.666…, printed as 66.7%.
    EXPECT_NE(out.str().find("locations shown: 8 of 12 (66.7%)"), std::string::npos) << out.str();
}

// Both a command line with no walkthrough and a walkthrough file that does not exist count as
// usage errors, not as findings.
TEST(Coverage, WrongCommandLineOrMissingWalkthroughExitsTwo) {
    EXPECT_EQ(Coverage({}).status, kExitUsage);
    EXPECT_EQ(Coverage({Clean("no_such_walkthrough.txt")}).status, kExitUsage);
}

}  // namespace
}  // namespace morvane::check
