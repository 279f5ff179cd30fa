// A quest, a walkthrough or a broken standard output cannot steer or fool
// the terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "tests/game/quest_fixture.h"
#include "tests/game/tty/run_tty.h"
#include "tests/support/terminal_steering.h"
#include "walkthrough/screen_text.h"

namespace morvane::test_support {
namespace {

using walkthrough::Printable;

// name labels the generated test, and shown is what Printable must turn text into.
struct PrintableCase {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const PrintableCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintableTable : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTable, ShowsControlsAsQuestionMarks) {
    EXPECT_EQ(Printable(GetParam().text), GetParam().shown);
}

// The rows show that C0 controls and DEL become '?' while tab stays. Each two-byte UTF-8 pair from
// "\xc2\x80" to "\xc2\x9f" becomes one '?', and other UTF-8 letters stay. Single bytes from 0x80
// to 0x9F that do not follow "\xc2" are kept, and so is a lone "\xc2" at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableTable,
    ::testing::Values(PrintableCase{"c0_and_del", "a\x1b[2Jb\a\x7f\x01", "a?[2Jb???"},
                      PrintableCase{"tab_stays", "a\tb", "a\tb"},
                      PrintableCase{"utf8_csi",
                                    "a\xc2\x9b"
                                    "31mb",
                                    "a?31mb"},
                      PrintableCase{"utf8_osc_and_st",
                                    "\xc2\x9d"
                                    "0;title\xc2\x9c",
                                    "?0;title?"},
                      PrintableCase{"utf8_first_and_last_c1", "\xc2\x80\xc2\x9f", "??"},
                      PrintableCase{"utf8_letters_stay", "caf\xc3\xa9 \xc2\xa0\xd0\x96",
                                    "caf\xc3\xa9 \xc2\xa0\xd0\x96"},
                      // Windows-1251: 0x80 to 0x9F are letters and punctuation there.
                      PrintableCase{"cp1251_bytes_stay", "\x80\x8a\x9b\x9f \xc0\xff",
                                    "\x80\x8a\x9b\x9f \xc0\xff"},
                      PrintableCase{"lone_c2_at_the_end", "x\xc2", "x\xc2"}),
    [](const ::testing::TestParamInfo<PrintableCase>& info) { return info.param.name; });

// Each of these byte pairs becomes a single '?' under Printable, as the utf8_csi and
// utf8_osc_and_st rows show.
const std::string kCsi = "\xc2\x9b";
const std::string kOsc = "\xc2\x9d";

class HostileQuest : public ::testing::Test {
  protected:
    // The quest hides control bytes in its About text, a location title, a location text, an
    // action caption and that action's message, so every route to the screen carries one.
    void SetUp() override {
        dir.Write("main.txt",
                  MainText(MainParts()
                               .Header({"About=" + kOsc + "0;owned\a", "VarShowed=gold"})
                               .Vars({{"gold", "1"}})
                               .Sections(Join({Loc(1, "Hall" + kCsi + "2J",
                                                   {"TextNum=1", "Text 1=\x1b]0;x\x07", "ActNum=1",
                                                    "Actn_ 1=Ring" + kCsi + "5m"}),
                                               Act(1, 1, {"M\x1b[31mred" + kCsi})}))));
    }
    TempDir dir;
    TtyProgram tty;
};

TEST_F(HostileQuest, PlayShowsNoControlCharacter) {
    // The typed input carries controls too, in the unknown command; the first quit ends the game
    // and the second leaves the menu.
    const TtyRun run = tty.Run({dir.path().string(), "main.txt"},
                               "new\ndo 1\nabout\n\x1b[2Jwhat\xc2\x9b\nquit\nquit\n");
    EXPECT_EQ(run.status, 0);
    // Each control becomes '?' while the letters around it stay, as in the title "Hall?2J".
    EXPECT_NE(run.out.find("Hall?2J"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("?[31mred?"), std::string::npos) << run.out;
    // SteersTerminal is run on both streams whole, so a single control left anywhere fails the
    // test.
    EXPECT_FALSE(test_support::SteersTerminal(run.out)) << run.out;
    EXPECT_FALSE(test_support::SteersTerminal(run.err)) << run.err;
}

TEST_F(HostileQuest, CheckedWalkthroughEchoesAndReportsNoControlCharacter) {
    // Even the walkthrough's file name holds an escape byte, so any report that names the file
    // must replace it too.
    const std::string walkthrough =
        dir.Write("walk\x1b.txt", "new\n\x1b[2J\a do 1\nexpect screen \x1b]0;gone\a" + kCsi + "\n");
    const TtyRun run = tty.Run({"--check", walkthrough, dir.path().string(), "main.txt"}, "");
    // The screen expectation is not met, so the check ends with status 1 and reports the failing
    // line on standard error.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("expect screen ?]0;gone??"), std::string::npos) << run.err;
    // Echoed walkthrough lines are shown with each control replaced, the leading blank of " do 1"
    // kept.
    EXPECT_NE(run.out.find("?[2J? do 1"), std::string::npos) << run.out;
    EXPECT_FALSE(test_support::SteersTerminal(run.out)) << run.out;
    EXPECT_FALSE(test_support::SteersTerminal(run.err)) << run.err;
}

// A full disk under standard output ends the game at once, and says so.
TEST_F(HostileQuest, AFailingStandardOutputEndsTheProgram) {
    const std::string input = dir.Write("input.txt", "new\ndo 1\nquit\nquit\n");
    const std::string err = dir.File("err.txt");
    // The run goes through the shell so that standard output can point at /dev/full, where every
    // write fails; the paths are quoted in case they hold blanks.
    const std::string command = std::string(MORVANE_TTY_PROGRAM) + " '" + dir.path().string() +
                                "' main.txt < '" + input + "' > /dev/full 2> '" + err + "'";
    const int result = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(result));
    // Status 3 marks the failed standard output, and the reason is written to the error file.
    EXPECT_EQ(WEXITSTATUS(result), 3);
    EXPECT_NE(ReadBytes(err).find("cannot write to standard output"), std::string::npos)
        << ReadBytes(err);
}

}  // namespace
}  // namespace morvane::test_support
