// Quest texts in the terminal's character set: the rule that reads them
// (UTF-8 when valid, else the legacy code page), the conversion to the
// locale's set, --raw, and walkthroughs that compare what the screen shows.
#include "game/tty/terminal_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>

#include "shared/text_encoding.h"
#include "tests/game/tty/run_tty.h"

namespace morvane::test_support {
namespace {

using game::tty::TerminalText;

// "Замок" (castle) in three encodings.
const std::string kCastleUtf8 = "\xD0\x97\xD0\xB0\xD0\xBC\xD0\xBE\xD0\xBA";
const std::string kCastle1251 = "\xC7\xE0\xEC\xEE\xEA";
const std::string kCastleKoi8 = "\xFA\xC1\xCD\xCF\xCB";

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(TerminalText, QuestBytesInTheTerminalsSet) {
    struct Case {
        const char* name;
        TerminalText terminal;
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"UTF-8 stays UTF-8", TerminalText::ForCodeset("UTF-8"), "Hall " + kCastleUtf8,
         "Hall " + kCastleUtf8},
        {"Windows-1251 becomes UTF-8", TerminalText::ForCodeset("UTF-8"), kCastle1251, kCastleUtf8},
        {"Windows-1251 to a KOI8-R terminal", TerminalText::ForCodeset("KOI8-R"), kCastle1251,
         kCastleKoi8},
        {"UTF-8 to a KOI8-R terminal", TerminalText::ForCodeset("KOI8-R"), kCastleUtf8,
         kCastleKoi8},
        {"each line by its own rule", TerminalText::ForCodeset("UTF-8"),
         kCastle1251 + "\n" + kCastleUtf8 + "\n", kCastleUtf8 + "\n" + kCastleUtf8 + "\n"},
        {"a character the set lacks", TerminalText::ForCodeset("KOI8-R"), "\xE2\x82\xAC!", "EUR!"},
        {"C1 controls are made harmless", TerminalText::ForCodeset("UTF-8"),
         "a\xC2\x9B"
         "2J",
         "a?2J"},
        {"undefined in Windows-1251: Latin-1", TerminalText::ForCodeset("UTF-8"), "\x98\xE9",
         "?\xC3\xA9"},
        {"raw keeps the bytes", TerminalText::Raw(), kCastle1251 + "\n", kCastle1251 + "\n"},
        {"ASCII stays as it is", TerminalText::ForCodeset("ANSI_X3.4-1968"), "Hall\n", "Hall\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.terminal(c.text), c.shown) << c.name;
}

TEST(TerminalText, TheNamedCodePageReadsTheQuest) {
    const ScopedEnv codepage("MORVANE_CODEPAGE", "KOI8-R");
    EXPECT_EQ(TerminalText::ForCodeset("UTF-8")(kCastleKoi8), kCastleUtf8);
}

TEST(TerminalText, AnAsciiTerminalGetsLikenessesOrQuestionMarks) {
    const std::string shown = TerminalText::ForCodeset("ANSI_X3.4-1968")(kCastle1251 + " 1");
    EXPECT_EQ(shown.size(), std::string(shown.begin(), shown.end()).size());
    for (const char c : shown)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 2), " 1");
}

// Random bytes, as a hostile or damaged quest may hold: whatever the
// terminal's set, every line stays a line, the output is valid in that set,
// and nothing that could steer the terminal (C1 controls) gets through.
TEST(TerminalText, AnyBytesGiveSafeTextInTheTerminalsSet) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 40);
    const TerminalText utf8 = TerminalText::ForCodeset("UTF-8");
    const TerminalText ascii = TerminalText::ForCodeset("ANSI_X3.4-1968");
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += static_cast<char>(byte(random));
        const auto lines = std::count(text.begin(), text.end(), '\n');
        const std::string as_utf8 = utf8(text);
        EXPECT_TRUE(shared::IsValidUtf8(as_utf8)) << round;
        EXPECT_EQ(std::count(as_utf8.begin(), as_utf8.end(), '\n'), lines) << round;
        for (std::size_t i = 0; i + 1 < as_utf8.size(); ++i) {
            const auto lead = static_cast<unsigned char>(as_utf8[i]);
            const auto next = static_cast<unsigned char>(as_utf8[i + 1]);
            EXPECT_FALSE(lead == 0xC2 && next >= 0x80 && next <= 0x9F) << round;
        }
        const std::string as_ascii = ascii(text);
        EXPECT_EQ(std::count(as_ascii.begin(), as_ascii.end(), '\n'), lines) << round;
        for (const char c : as_ascii)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << round;
        EXPECT_EQ(TerminalText::Raw()(text), text) << round;
    }
}

// The fixture quest "cp1251": a Windows-1251 quest whose start location is
// "Ворота" with the action "Постучать" (knock): "Никто не отвечает."
class TtyCharsetTest : public ::testing::Test {
  protected:
    TtyRun Play(const std::vector<std::string>& options, const std::string& input) {
        std::vector<std::string> args = options;
        args.push_back(FixtureQuest("cp1251"));
        args.push_back("main.txt");
        return tty.Run(args, input);
    }

    const ScopedEnv locale{"LC_ALL", "C.UTF-8"};
    TtyProgram tty;
};

const std::string kGateUtf8 = "\xD0\x92\xD0\xBE\xD1\x80\xD0\xBE\xD1\x82\xD0\xB0";  // Ворота
const std::string kGate1251 = "\xC2\xEE\xF0\xEE\xF2\xE0";
const std::string kNobodyUtf8 =
    "\xD0\x9D\xD0\xB8\xD0\xBA\xD1\x82\xD0\xBE \xD0\xBD\xD0\xB5 "
    "\xD0\xBE\xD1\x82\xD0\xB2\xD0\xB5\xD1\x87\xD0\xB0\xD0\xB5\xD1\x82.";  // Никто не отвечает.

TEST_F(TtyCharsetTest, AWindows1251QuestPrintsAsUtf8UnderAUtf8Locale) {
    const TtyRun run = Play({}, "new\ndo 1\nquit\nquit\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\nLocation: " + kGateUtf8 + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Message [MORVANE]: " + kNobodyUtf8 + "\n"), std::string::npos);
    EXPECT_EQ(run.out.find(kGate1251), std::string::npos);
}

TEST_F(TtyCharsetTest, RawPrintsTheQuestsBytes) {
    const TtyRun run = Play({"--raw"}, "new\nquit\nquit\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\nLocation: " + kGate1251 + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(kGateUtf8), std::string::npos);
}

TEST_F(TtyCharsetTest, ExpectationsCompareTheTextAsTheScreenShowsIt) {
    // Written in UTF-8, or in the quest's own code page: both match the
    // converted screen; under --raw the quest's bytes match.
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string location;
        int status;
    };
    const std::vector<Case> cases = {
        {"UTF-8 walkthrough", {}, kGateUtf8, 0},
        {"Windows-1251 walkthrough", {}, kGate1251, 0},
        {"raw, the quest's bytes", {"--raw"}, kGate1251, 0},
        {"raw, UTF-8 text that was never printed", {"--raw"}, kGateUtf8, 1},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string walkthrough =
            dir.Write("walk.txt", "new\nexpect screen Location: " + c.location + "\nquit\nquit\n");
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--check", walkthrough});
        const TtyRun run = Play(options, "");
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
    }
}

}  // namespace
}  // namespace morvane::test_support
