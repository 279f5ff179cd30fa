// morvane-tty --check: a walkthrough replayed, its expectations checked.
#include <gtest/gtest.h>

#include "game/random_source.h"
#include "tests/game/tty/run_tty.h"
#include "tests/support/example_quest.h"
#include "walkthrough/walkthrough_checker.h"
#include "walkthrough/walkthrough_seed.h"

namespace morvane::test_support {
namespace {

// Each test replays against a fresh copy of the "lantern" example quest inside its own temporary
// folder, so walkthroughs can be edited and saves cannot land in the source tree.
class WalkthroughCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the copied quest no check can run, so ASSERT ends the test at once; the message
        // names the usual cause.
        ASSERT_TRUE(CopyExampleQuest("lantern", folder)) << "run through CTest";
    }
    TtyRun Check(const std::string& walkthrough) {
        // Standard input stays empty because under --check the walkthrough file supplies every
        // command.
        return tty.Run({"--check", walkthrough, folder, "main.txt"}, "");
    }
    // The example's walkthrough with line `number` (from 1) replaced.
    std::string WithLine(int number, const std::string& line) {
        // OutputLines keeps empty lines but adds no entry after a final newline, so writing "\n"
        // after each entry keeps both the line count and the line numbers that the diagnostics
        // report.
        std::vector<std::string> lines = OutputLines(ReadBytes(folder + "/walkthrough.txt"));
        EXPECT_GE(static_cast<int>(lines.size()), number);
        lines[number - 1] = line;
        std::string text;
        for (const std::string& each : lines)
            text += each + "\n";
        // Every call writes the same file name, so a later WithLine replaces the walkthrough an
        // earlier call produced.
        return dir.Write("changed.txt", text);
    }
    // The number (from 1) of the first line of the example's walkthrough
    // that equals `line`.
    int LineOf(const std::string& line) {
        const std::vector<std::string> lines = OutputLines(ReadBytes(folder + "/walkthrough.txt"));
        // Tests locate lines by their text rather than by fixed numbers, so edits elsewhere in the
        // example's walkthrough do not break them.
        const auto found = std::find(lines.begin(), lines.end(), line);
        EXPECT_NE(found, lines.end()) << line;
        return static_cast<int>(found - lines.begin()) + 1;
    }

    TempDir dir;
    // Members are initialised in declaration order, so dir already exists when folder takes its
    // path from it.
    const std::string folder = (dir.path() / "lantern").string();
    TtyProgram tty;
};

// A successful replay exits 0, reports its summary on standard error and prints the game's win box
// on standard output.
TEST_F(WalkthroughCheck, TheExampleWalkthroughReachesTheWin) {
    const TtyRun run = Check(folder + "/walkthrough.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("walkthrough.txt: all "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" expectations held\n"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("Message [U WIN THIS GAME!!!]: YOU WIN! You take  100points of 100"),
              std::string::npos);
    // Replaying wrote nothing into the quest folder.
    EXPECT_FALSE(std::filesystem::exists(folder + "/tavern.sav"));
}

TEST_F(WalkthroughCheck, AWrongExpectationFailsWithItsLineNumberAndWhatWasSeen) {
    const int line = LineOf("expect var coins = 4");
    const std::string changed = WithLine(line, "expect var coins = 5");
    const TtyRun run = Check(changed);
    EXPECT_EQ(run.status, 1);
    // rfind(x, 0) == 0 holds only when standard error begins with the diagnostic, so the failing
    // expectation must be the first thing reported, in the form "file:line: expectation: saw
    // value".
    EXPECT_EQ(
        run.err.rfind(
            changed + ":" + std::to_string(line) + ": expect var coins = 5: saw coins = 4\n", 0),
        0u)
        << run.err;
    // The summary names the line the replay stopped at, and no win message appears because nothing
    // after that line ran.
    EXPECT_NE(run.err.find("stopped at line " + std::to_string(line)), std::string::npos);
    // The run stops there.
    EXPECT_EQ(run.out.find("YOU WIN!"), std::string::npos);
}

// Each case swaps one expectation of the example's walkthrough for a wrong one and checks the tail
// of the report. A failed screen expectation prints the screen indented by four spaces, starting
// with the view's leading blank line; an unknown "expect" form answers with the usage of "expect
// location N".
TEST_F(WalkthroughCheck, EveryKindOfExpectationCanFail) {
    const struct {
        std::string original;
        std::string changed;
        std::string seen;
    } cases[] = {
        {"expect location 4", "expect location 3", ": saw location 4 (\"Keeper's Cottage\")"},
        {"expect screen Location: Keeper's letter", "expect screen Location: Keeper's diary",
         ": the screen showed:\n    \n    Location: Keeper's letter\n"},
        {"expect var clue = 1", "expect var clues = 1", ": the game has no variable \"clues\""},
        {"expect var key = 1", "expect the key", ": write \"expect location N\""},
    };
    for (const auto& c : cases) {
        const int line = LineOf(c.original);
        const TtyRun run = Check(WithLine(line, c.changed));
        EXPECT_EQ(run.status, 1) << c.changed;
        EXPECT_NE(run.err.find(":" + std::to_string(line) + ": " + c.changed + c.seen),
                  std::string::npos)
            << run.err;
    }
}

// Status 2 means the replay could not run at all, unlike 1 for a failed expectation; a missing
// quest folder still prints the game's own warning box on standard output.
TEST_F(WalkthroughCheck, AWalkthroughThatCannotRunIsAnError) {
    const TtyRun missing = Check(folder + "/no-such-walkthrough.txt");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the walkthrough"), std::string::npos);
    const TtyRun no_quest =
        tty.Run({"--check", folder + "/walkthrough.txt", folder + "/nowhere", "main.txt"}, "");
    EXPECT_EQ(no_quest.status, 2);
    EXPECT_NE(no_quest.out.find("Warning [Error]: Error:file not exists."), std::string::npos);
}

TEST_F(WalkthroughCheck, ExpectationsInPlainPlayAreReportedAndPlayGoesOn) {
    const TtyRun run = tty.Run({folder, "main.txt"},
                               "new\nexpect location 2\nexpect location 1\nn\nexpect location 2\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "<stdin>:2: expect location 2: saw location 1 (\"Saltmere Harbour\")\n");
    EXPECT_NE(run.out.find("> n\n\nLocation: The Drowned Rat"), std::string::npos);
}

// Walkthroughs written by the test for a fixture quest.
class FixtureWalkthrough : public ::testing::Test {
  protected:
    // options is taken by value so the fixed arguments can follow any the caller passes, such as
    // --seed. The walkthrough is always written to "walk.txt", the name the expected messages
    // quote.
    TtyRun Check(const std::string& quest, const std::string& text,
                 std::vector<std::string> options = {}) {
        options.insert(options.end(),
                       {"--check", dir.Write("walk.txt", text), FixtureQuest(quest), "main.txt"});
        return tty.Run(options, "");
    }

    TempDir dir;
    TtyProgram tty;
};

// The lucky quest: a die, and a crown for a six. Seed 10 rolls a six at
// the first throw, seed 1 does not.
constexpr const char* kSixAtOnce = "new\ndo 1\nexpect var die = 6\n";

// Three identical runs show that the seed line makes the dice repeatable; "  SEED" shows that case
// and leading blanks do not matter. With --seed 1 the six is not rolled; --seed 10 alone works
// without any line.
TEST_F(FixtureWalkthrough, TheSeedLineFixesTheDiceAndTheCommandLineOverridesIt) {
    for (int i = 0; i < 3; ++i) {
        const TtyRun run = Check("explore_lucky", std::string("seed 10\n") + kSixAtOnce);
        EXPECT_EQ(run.status, 0) << run.err;
    }
    const TtyRun any_case = Check("explore_lucky", std::string("  SEED 10\n") + kSixAtOnce);
    EXPECT_EQ(any_case.status, 0) << any_case.err;
    const TtyRun overridden =
        Check("explore_lucky", std::string("seed 10\n") + kSixAtOnce, {"--seed", "1"});
    EXPECT_EQ(overridden.status, 1);
    EXPECT_NE(overridden.err.find(":4: expect var die = 6: saw die = "), std::string::npos)
        << overridden.err;
    EXPECT_NE(overridden.err.find("(the game drew random numbers; their seed: --seed 1, which "
                                  "overrides the walkthrough's seed 10 (line 1))"),
              std::string::npos)
        << overridden.err;
    const TtyRun option_alone = Check("explore_lucky", kSixAtOnce, {"--seed", "10"});
    EXPECT_EQ(option_alone.status, 0) << option_alone.err;
}

TEST_F(FixtureWalkthrough, AFailureInAGameWithDiceNamesTheirSeed) {
    const struct {
        const char* name;
        std::string text;
        const char* origin;
    } cases[] = {
        {"seed_line", "seed 1\n" + std::string(kSixAtOnce),
         "their seed: the walkthrough's seed 1 (line 1))"},
        {"clock", "new\ndo 1\nexpect var die = 7\n",
         "their seed: the clock, as the walkthrough carries no seed line"},
    };
    // Each failing replay must say where its seed came from: the seed line with its number, or the
    // clock when no line exists.
    for (const auto& c : cases) {
        const TtyRun run = Check("explore_lucky", c.text);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.err.find(c.origin), std::string::npos) << c.name << "\n" << run.err;
    }
    // No number drawn, no word of dice.
    const TtyRun no_draw = Check("explore_lucky", "seed 1\nnew\nexpect var die = 6\n");
    EXPECT_EQ(no_draw.status, 1);
    EXPECT_EQ(no_draw.err.find("random"), std::string::npos) << no_draw.err;
}

TEST_F(FixtureWalkthrough, AWrongSeedLineEndsTheReplayAtItsLine) {
    const struct {
        const char* name;
        const char* text;
        int line;
        const char* why;
    } cases[] = {
        {"no_number", "seed six\nnew\n", 1, "seed six: \"six\" is no number: write \"seed N\""},
        {"nothing_behind", "# dice\nseed\nnew\n", 2, "seed: write \"seed N\", with N a number"},
        {"after_new", "new\ndo 1\nseed 3\n", 3,
         "seed 3: the game of line 1 has already seeded the dice: the seed line goes before "
         "the first \"new\""},
        {"twice", "seed 3\nseed 4\nnew\n", 2,
         "seed 4: the walkthrough already carries seed 3 (line 1); give one seed line"},
    };
    for (const auto& c : cases) {
        // Every case runs with --seed 3, which shows that a bad or misplaced seed line is refused
        // even when the option would override it.
        const TtyRun run = Check("explore_lucky", c.text, {"--seed", "3"});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.err.find("walk.txt:" + std::to_string(c.line) + ": " + c.why + "\n"),
                  std::string::npos)
            << c.name << "\n"
            << run.err;
        EXPECT_NE(run.err.find("stopped at line " + std::to_string(c.line) +
                               ", where a seed line failed"),
                  std::string::npos)
            << c.name << "\n"
            << run.err;
    }
}

// The caption quest: "Take the brass key" hides itself and shows "Open the
// door", so every number behind it shifts; two actions share a caption (and
// either number runs the first of them, as Do It finds actions by caption).
struct CaptionRow {
    // Fields shared by the caption tables: name labels failures, text is the walkthrough, status
    // is the expected exit status.
    const char* name;
    const char* text;
    int status;
    // A substring that standard error must contain.
    const char* err;  // a piece of standard error
};

// A quoted caption picks the action by its shown text, a doubled quote stands for one quote, and
// "DO" works in any case. A caption that is not shown fails with the numbered list of shown
// actions; a caption two actions share is refused, while the number of either still works.
TEST_F(FixtureWalkthrough, ActionsByTheirCaption) {
    const CaptionRow rows[] = {
        {"shown",
         "new\ndo \"Take the brass key\"\nexpect var key = 1\ndo \"Open the door\"\n"
         "expect location 2\ndo \"Leave in triumph\"\n",
         0, "all 2 expectations held"},
        {"quote_and_any_case", "new\nDO \"Say \"\"hello\"\"\"\nexpect var said = 1\n", 0,
         "all 1 expectations held"},
        {"hidden", "new\ndo \"Open the door\"\nexpect location 2\n", 1,
         "walk.txt:2: do \"Open the door\": No action shown is captioned \"Open the door\"; "
         "shown are 1. \"Take the brass key\", 2. \"Say \"\"hello\"\"\", 3. \"Pull the lever\", "
         "4. \"Pull the lever\", 5. \"Rest (save)\".\n"},
        {"hidden_after_use", "new\ndo \"Take the brass key\"\ndo \"Take the brass key\"\n", 1,
         "walk.txt:3: do \"Take the brass key\": No action shown is captioned \"Take the brass "
         "key\"; shown are 1. \"Open the door\","},
        {"missing", "new\ndo \"Fly away\"\n", 1,
         "walk.txt:2: do \"Fly away\": No action shown is captioned \"Fly away\";"},
        {"twice", "new\ndo \"Pull the lever\"\n", 1,
         "walk.txt:2: do \"Pull the lever\": The actions \"do 3\" and \"do 4\" are both captioned "
         "\"Pull the lever\": choose one by its number.\n"},
        {"twice_by_number", "new\ndo 4\nexpect var lever = 1\n", 0, "all 1 expectations held"},
        // The save box answered with an empty line: nothing is saved, play
        // goes on.
        {"empty_answer",
         "new\ndo \"Rest (save)\"\n\nexpect location 1\ndo \"Take the brass key\"\n"
         "expect var key = 1\n",
         0, "all 2 expectations held"},
    };
    for (const CaptionRow& row : rows) {
        const TtyRun run = Check("caption_actions", row.text);
        EXPECT_EQ(run.status, row.status) << row.name << "\n" << run.err;
        EXPECT_NE(run.err.find(row.err), std::string::npos) << row.name << "\n" << run.err;
        // Every failing row must also report that the replay stopped at a command, not at an
        // expectation.
        if (row.status != 0) {
            EXPECT_NE(run.err.find("where a command failed"), std::string::npos) << row.name;
        }
    }
}

// In plain play the ambiguity message goes to standard output as game feedback, standard error
// stays empty, status stays 0, and the next command runs; after the key is taken, "Open the door"
// is shown as action 1.
TEST_F(FixtureWalkthrough, AWrongCaptionInPlayIsNamedAndPlayGoesOn) {
    const TtyRun run = tty.Run({FixtureQuest("caption_actions"), "main.txt"},
                               "new\ndo \"Pull the lever\"\ndo \"Take the brass key\"\n"
                               "expect var key = 1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("The actions \"do 3\" and \"do 4\" are both captioned"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Actions:\n  1. Open the door\n"), std::string::npos) << run.out;
}

// The boxes a command opens take the lines behind it as their answers: the
// save box its file name, the question before overwriting "yes" or "no".
// Expectations between them are checked and skipped.
TEST_F(FixtureWalkthrough, BoxAnswersStandOnTheLinesBehindTheirCommand) {
    const CaptionRow rows[] = {
        {"saved_then_overwritten",
         "new\ndo \"Rest (save)\"\nrest.sav\nexpect location 1\ndo \"Rest (save)\"\n"
         "expect location 1\nrest.sav\nyes\nexpect location 1\ndo \"Take the brass key\"\n"
         "expect var key = 1\n",
         0, "all 4 expectations held"},
        {"overwrite_refused",
         "new\ndo \"Rest (save)\"\nrest.sav\ndo \"Rest (save)\"\nrest.sav\nno\n"
         "expect location 1\n",
         0, "all 1 expectations held"},
        // Without its answer the next command becomes the file's name, and
        // the game goes on elsewhere than the walkthrough says.
        {"answer_left_out",
         "new\ndo \"Rest (save)\"\nexpect location 1\ndo \"Take the brass key\"\n"
         "expect var key = 1\n",
         1, "walk.txt:5: expect var key = 1: saw key = 0"},
    };
    // Only status and a piece of standard error are checked; rows that pass are recognised by
    // their expectation count.
    for (const CaptionRow& row : rows) {
        const TtyRun run = Check("caption_actions", row.text);
        EXPECT_EQ(run.status, row.status) << row.name << "\n" << run.err;
        EXPECT_NE(run.err.find(row.err), std::string::npos) << row.name << "\n" << run.err;
    }
}

// WhyNoAnswerLine gives a reason when an answer would be read back as something else: a comment (a
// "#" first after blanks), an expectation, a seed line, or text holding "\n" or "\r".
// "expected.sav", "seeds.sav" and "a#b" show that these words match only as whole words or at the
// start.
TEST(AnswerLines, AnAnswerTheReplayWouldReadAsSomethingElseIsNamed) {
    struct Row {
        const char* answer;
        const char* why;  // a piece of the reason; "" when the answer can stand
    };
    const Row rows[] = {
        {"tavern.sav", ""},
        {"", ""},
        {"  yes", ""},
        {"expected.sav", ""},
        {"seeds.sav", ""},
        {"a#b", ""},
        {"#1", "comment"},
        {"  # save", "comment"},
        {"expect 2", "expectation"},
        {"EXPECT", "expectation"},
        {"seed 4", "seed line"},
        {"two\nlines", "two lines"},
        {"cr\r", "two lines"},
    };
    for (const Row& row : rows) {
        const auto why = walkthrough::WhyNoAnswerLine(row.answer);
        if (std::string(row.why).empty()) {
            // The streamed *why is built only when the check fails, which is when why holds a
            // reason.
            EXPECT_FALSE(why) << row.answer << ": " << *why;
        } else {
            ASSERT_TRUE(why) << row.answer;
            EXPECT_NE(why->find(row.why), std::string::npos) << row.answer << ": " << *why;
        }
    }
}

// A seed printed for --seed reads back as itself; a whole one has no
// fraction.
TEST(SeedText, ReadsBackAsTheSameSeed) {
    // SeedText must read back through game::SeedFromText to exactly the same double; whole values
    // print without a fraction and 1e15 in exponent form.
    const std::pair<double, const char*> cases[] = {
        {1, "1"}, {0, "0"}, {-3, "-3"}, {45123.25, "45123.25"}, {0.1, "0.1"}, {1e15, "1e+15"}};
    for (const auto& [seed, text] : cases) {
        EXPECT_EQ(walkthrough::SeedText(seed), text);
        EXPECT_EQ(game::SeedFromText(walkthrough::SeedText(seed)), seed);
    }
}

}  // namespace
}  // namespace morvane::test_support
