// morvane-tty --check: a walkthrough replayed, its expectations checked.
#include <gtest/gtest.h>

#include "tests/game/tty/run_tty.h"
#include "tests/support/example_quest.h"

namespace morvane::test_support {
namespace {

class WalkthroughCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(CopyExampleQuest("lantern", folder)) << "run through CTest";
    }
    TtyRun Check(const std::string& walkthrough) {
        return tty.Run({"--check", walkthrough, folder, "main.txt"}, "");
    }
    // The example's walkthrough with line `number` (from 1) replaced.
    std::string WithLine(int number, const std::string& line) {
        std::vector<std::string> lines = OutputLines(ReadBytes(folder + "/walkthrough.txt"));
        EXPECT_GE(static_cast<int>(lines.size()), number);
        lines[number - 1] = line;
        std::string text;
        for (const std::string& each : lines)
            text += each + "\n";
        return dir.Write("changed.txt", text);
    }
    // The number (from 1) of the first line of the example's walkthrough
    // that equals `line`.
    int LineOf(const std::string& line) {
        const std::vector<std::string> lines = OutputLines(ReadBytes(folder + "/walkthrough.txt"));
        const auto found = std::find(lines.begin(), lines.end(), line);
        EXPECT_NE(found, lines.end()) << line;
        return static_cast<int>(found - lines.begin()) + 1;
    }

    TempDir dir;
    const std::string folder = (dir.path() / "lantern").string();
    TtyProgram tty;
};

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
    EXPECT_EQ(
        run.err.rfind(
            changed + ":" + std::to_string(line) + ": expect var coins = 5: saw coins = 4\n", 0),
        0u)
        << run.err;
    EXPECT_NE(run.err.find("stopped at line " + std::to_string(line)), std::string::npos);
    // The run stops there.
    EXPECT_EQ(run.out.find("YOU WIN!"), std::string::npos);
}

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

}  // namespace
}  // namespace morvane::test_support
