// morvane-check lint on the fixture quests: one quest per finding code, each
// with its defect, and a clean one.
#include "lint/lint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "check/subcommands.h"
#include "game/tty/program.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::check {

using lint::LintQuest;
using quest::Finding;
using quest::PrintFindingsText;
using quest::ReadQuest;
using quest::Severity;

namespace {

using test_support::SourceDir;

std::string FixtureDir(const std::string& name) {
    return (SourceDir() / "tests" / "fixtures" / name).string();
}

// Reads the fixture's quest with main.txt as its main file and lints it, so every fixture named in
// the tests below must hold a main.txt.
std::vector<Finding> LintFixture(const std::string& name) {
    return LintQuest(ReadQuest(FixtureDir(name), "main.txt"));
}

// One finding a fixture must produce. The message is matched only by the piece in words, found as
// a substring, so the table does not pin the full wording.
struct Expected {
    const char* fixture;
    const char* file;
    int line;
    Severity severity;
    const char* code;
    const char* words;  // part of the message
};

// Names a test parameter in gtest output by fixture, file and line. Two entries can print alike
// (lint_misread_condition rooms.txt:33 twice, lint_bad_header rooms.txt:56 twice) and are told
// apart only by their words.
std::ostream& operator<<(std::ostream& out, const Expected& expected) {
    return out << expected.fixture << " " << expected.file << ":" << expected.line;
}

class FixtureFinding : public testing::TestWithParam<Expected> {};

// Each fixture shows its own defect: the expected finding is there, and
// every finding of the fixture carries the fixture's code.
TEST_P(FixtureFinding, IsReportedAtItsFileAndLine) {
    const Expected& expected = GetParam();
    // Each entry lints its fixture afresh, so a fixture listed several times in the table is read
    // and linted once per entry.
    const std::vector<Finding> findings = LintFixture(expected.fixture);
    std::ostringstream shown;
    // The text form of all findings is rendered once and attached to every failure below, so a
    // mismatch shows what the linter did report.
    PrintFindingsText(findings, shown);
    bool found = false;
    for (const Finding& finding : findings) {
        // Checked on every finding, not only the matching one. A fixture that also trips a second
        // code fails here, which keeps each fixture down to its own defect.
        EXPECT_EQ(finding.code, expected.code) << shown.str();
        // All five fields must agree on the same finding, so the right message at the wrong line
        // does not count. The match is a find(), so an empty words would accept any message.
        found |= finding.file == expected.file && finding.line == expected.line &&
                 finding.severity == expected.severity && finding.code == expected.code &&
                 finding.message.find(expected.words) != std::string::npos;
    }
    EXPECT_TRUE(found) << "expected " << expected << " [" << expected.code << "] with \""
                       << expected.words << "\"; got:\n"
                       << shown.str();
}

// One-letter aliases keep each row of the table below short.
constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;
constexpr Severity N = Severity::Note;

INSTANTIATE_TEST_SUITE_P(
    EveryCode, FixtureFinding,
    testing::Values(
        Expected{"lint_missing_file", "main.txt", 12, E, "missing-file", "\"gone.txt\""},
        Expected{"lint_bad_count", "rooms.txt", 38, E, "bad-count", "\"Steps= 2.5\""},
        Expected{"lint_count_mismatch", "rooms.txt", 37, W, "count-mismatch", "\"Ysl 2\""},
        Expected{"lint_count_mismatch", "rooms.txt", 38, W, "count-mismatch", "\"Text 2\""},
        Expected{"lint_count_mismatch", "rooms.txt", 57, W, "count-mismatch",
                 "<ACT_ 2_ 2> is numbered outside 1..1"},
        Expected{"lint_no_start", "main.txt", 0, E, "no-start", "location 1"},
        Expected{"lint_missing_location", "rooms.txt", 5, E, "missing-location",
                 "leads to location 0"},
        Expected{"lint_missing_location", "rooms.txt", 9, E, "missing-location", "location 7"},
        Expected{"lint_shadowed_section", "main.txt", 19, W, "shadowed-section",
                 "also in rooms.txt"},
        Expected{"lint_shadowed_section", "main.txt", 29, W, "shadowed-section",
                 "<ACT_ 1_ 1> is never read: location 1 is read from rooms.txt"},
        Expected{"lint_shadowed_section", "rooms.txt", 23, W, "shadowed-section",
                 "the key \"Title\""},
        Expected{"lint_shadowed_section", "rooms.txt", 42, W, "shadowed-section",
                 "<ACT_ 2_ 1> stands already at line 38"},
        Expected{"lint_unknown_variable", "main.txt", 5, W, "unknown-variable",
                 "did you mean \"gold\""},
        Expected{"lint_unknown_variable", "rooms.txt", 19, W, "unknown-variable", "\"key \""},
        Expected{"lint_unused_variable", "main.txt", 18, N, "unused-variable", "\"spare\""},
        Expected{"lint_duplicate_variable", "main.txt", 17, W, "duplicate-variable",
                 "the variable \"key\" is declared again here, after line 13 (start value "
                 "\"1\"): the game reads and changes only this last one (start value empty), "
                 "the earlier never"},
        Expected{"lint_duplicate_variable", "main.txt", 23, W, "duplicate-variable",
                 "\"lamp\" is declared again here, after lines 19 (start value \"2\") and 21 "
                 "(start value \"3\"): the game reads and changes only this last one (start "
                 "value \"4\")"},
        Expected{"lint_never_holds", "rooms.txt", 33, W, "never-holds", "whole-text \">\""},
        Expected{"lint_always_holds", "rooms.txt", 35, N, "always-holds", "gold>-32768"},
        Expected{"lint_ignored_part", "rooms.txt", 33, W, "ignored-part", "\"luck>0\""},
        Expected{"lint_duplicate_action", "rooms.txt", 16, W, "duplicate-action",
                 "\"Take the key\""},
        Expected{"lint_step_after_move", "rooms.txt", 21, W, "step-after-move",
                 "<ACT_ 2_ 1> in rooms.txt, which does not have it"},
        Expected{"lint_unknown_step", "rooms.txt", 21, W, "unknown-step", "\"l2\""},
        Expected{"lint_unknown_step", "rooms.txt", 22, W, "unknown-step", "no step behind"},
        Expected{"lint_unknown_step", "rooms.txt", 23, W, "unknown-step", "neither"},
        Expected{"lint_overflow", "main.txt", 15, E, "overflow", "\"99999\""},
        Expected{"lint_overflow", "rooms.txt", 3, E, "overflow", "\"40000\""},
        Expected{"lint_missing_file", "main.txt", 13, E, "missing-file",
                 "\"Glasshouse.txt\" does not exist or is not a readable regular file (did "
                 "you mean \"glasshouse.txt\"?)"},
        Expected{"lint_unknown_variable", "rooms.txt", 23, W, "unknown-variable",
                 "\"hony\", which the main file does not declare: it reads as 0 (did you mean "
                 "\"honey\"?)"},
        Expected{"lint_bad_header", "rooms.txt", 55, W, "bad-header",
                 "does not begin with \"<\", so it is a line of the section <LOC_ 3> above"},
        Expected{"lint_bad_header", "rooms.txt", 56, W, "bad-header",
                 "\"<LOC 9>\" looks like a location header, but the game never asks for it"},
        Expected{"lint_bad_header", "rooms.txt", 56, W, "bad-header",
                 "location 9 is missing (the game asks for <LOC_ 9>)"},
        Expected{"lint_bad_header", "rooms.txt", 58, W, "bad-header",
                 "it holds no location number written in digits"},
        Expected{"lint_bad_header", "rooms.txt", 59, W, "bad-header", "\"<LOC_ 9\""},
        Expected{"lint_bad_header", "rooms.txt", 60, W, "bad-header", "\"<loc_ 9>\""},
        Expected{"lint_bad_number", "rooms.txt", 9, W, "bad-number",
                 "the exit \"E\" leads to \"3x\", which is not written as a number: the game "
                 "reads it as location 3"},
        Expected{"lint_bad_number", "rooms.txt", 30, W, "bad-number",
                 "\"x9\", which is not written as a number: the game reads it as location 0"},
        Expected{"lint_bad_number", "rooms.txt", 21, W, "bad-number",
                 "the step \"L five\" of \"S 3\" has \" five\" where a number belongs: the "
                 "game reads it as 0"},
        Expected{"lint_bad_number", "main.txt", 15, W, "bad-number",
                 "the starting value \"ten\" is not written as a number: the game reads it as 0"},
        Expected{"lint_misread_condition", "rooms.txt", 33, W, "misread-condition",
                 "it reads the name \" gold\", blanks included (did you mean \"gold\"?)"},
        Expected{"lint_misread_condition", "rooms.txt", 33, W, "misread-condition",
                 "so with key = 1, gold = -32768 it holds where it looks false"}));

TEST(Lint, CleanFixtureHasNoFindings) {
    // The clean fixture is the baseline: any finding at all on it fails, notes included.
    EXPECT_TRUE(LintFixture("lint_clean").empty());
}

TEST(Lint, ExampleQuestHasNoErrorsOrWarnings) {
    // The example quest under examples/lantern may produce notes but no warning or error. Each
    // offending finding is printed with its file, line and message.
    for (const Finding& finding :
         LintQuest(ReadQuest((SourceDir() / "examples" / "lantern").string(), "main.txt")))
        EXPECT_EQ(finding.severity, Severity::Note)
            << finding.file << ":" << finding.line << ": " << finding.message;
}

// Outcome of one in-process run of the check program: its exit status and all it wrote to standard
// output and standard error.
struct CheckRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the command line in-process with string streams in place of the standard streams, so the
// tests compare output byte for byte.
CheckRun RunCheck(const Args& args) {
    std::ostringstream out, err;
    const int status = RunCheckProgram(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(LintCommand, PrintsCompilerStyleLinesAndExitsOneOnErrors) {
    // lint_overflow gives two errors, so the status is kExitFindings. Findings go to standard
    // output as file:line: severity: message [code] lines, main.txt before rooms.txt, and the
    // tally goes to standard error.
    const CheckRun run = RunCheck({"lint", FixtureDir("lint_overflow"), "main.txt"});
    EXPECT_EQ(run.status, kExitFindings);
    EXPECT_EQ(run.out,
              "main.txt:15: error: the starting value \"99999\" is outside -32768..32767: the "
              "variable starts at 0 [overflow]\n"
              "rooms.txt:3: error: the exit \"N\" leads to \"40000\", which is outside "
              "-32768..32767 [overflow]\n");
    EXPECT_EQ(run.err, "2 errors, 0 warnings, 0 notes\n");
}

TEST(LintCommand, WarningsAloneExitZero) {
    // The one finding this fixture is expected to give is a warning, and the status stays
    // kExitClean; only errors raise it.
    EXPECT_EQ(RunCheck({"lint", FixtureDir("lint_never_holds"), "main.txt"}).status, kExitClean);
}

TEST(LintCommand, JsonHasTheSameFindings) {
    // With --json the same finding is printed as an array of objects with the keys file, line,
    // severity, code and message. Quotes inside the message are escaped, which is why the expected
    // text carries \\\".
    const CheckRun run =
        RunCheck({"lint", "--json", FixtureDir("lint_unused_variable"), "main.txt"});
    EXPECT_EQ(run.status, kExitClean);
    EXPECT_EQ(run.out,
              "[\n  {\"file\": \"main.txt\", \"line\": 18, \"severity\": \"note\", \"code\": "
              "\"unused-variable\", \"message\": \"the variable \\\"spare\\\" is declared, but "
              "no condition, step or header key names it\"}\n]\n");
}

TEST(LintCommand, WrongCommandLineAndUnreadableQuestExitTwo) {
    // A missing main-file operand and an unknown option are usage errors. A main file that does
    // not exist also gives kExitUsage rather than kExitFindings, yet its error line still goes to
    // standard output.
    EXPECT_EQ(RunCheck({"lint", FixtureDir("lint_clean")}).status, kExitUsage);
    EXPECT_EQ(RunCheck({"lint", "--fast", FixtureDir("lint_clean"), "main.txt"}).status,
              kExitUsage);
    const CheckRun missing = RunCheck({"lint", FixtureDir("lint_clean"), "nothing.txt"});
    EXPECT_EQ(missing.status, kExitUsage);
    EXPECT_NE(missing.out.find("nothing.txt: error: the main file does not exist"),
              std::string::npos);
}

TEST(CheckCommandLines, ReadOptionsAsTheTerminalProgramsDo) {
    const std::string quest = FixtureDir("lint_unused_variable");
    const std::string clean = FixtureDir("lint_clean");
    test_support::TempDir dir;
    // Both map cases write this one file, so the check after the loop only shows that at least one
    // of them wrote it.
    const std::string dot = (dir.path() / "map.dot").string();
    const struct {
        const char* name;
        Args args;
        int status;
        const char* in_out;  // a piece of standard output, or "" for none
    } cases[] = {
        {"option behind the operands", {"lint", quest, "main.txt", "--json"}, kExitClean, "[\n"},
        {"operands behind --", {"lint", "--json", "--", quest, "main.txt"}, kExitClean, "[\n"},
        {"abbreviated option", {"lint", "--js", quest, "main.txt"}, kExitClean, "[\n"},
        {"value joined by =", {"map", "--output=" + dot, clean, "main.txt"}, kExitClean, ""},
        {"short option", {"map", "-o", dot, clean, "main.txt"}, kExitClean, ""},
        {"option missing its value", {"map", clean, "main.txt", "-o"}, kExitUsage, ""},
        {"value for an option that takes none",
         {"lint", "--json=yes", quest, "main.txt"},
         kExitUsage,
         ""},
        {"help of a subcommand", {"coverage", "--help"}, kExitClean, "usage: morvane-check"},
    };
    // For each case the status must match, in_out must appear in standard output (an empty in_out
    // is found in any output, so it checks nothing), and every usage failure must print the usage
    // text on standard error.
    for (const auto& c : cases) {
        const CheckRun run = RunCheck(c.args);
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
        EXPECT_NE(run.out.find(c.in_out), std::string::npos) << c.name << "\n" << run.out;
        if (c.status == kExitUsage) {
            EXPECT_NE(run.err.find("usage: morvane-check"), std::string::npos) << c.name;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(dot));
}

// Every entry below `dir` and the folder itself: name, size, time of the
// last change and bytes.
std::vector<std::string> FolderState(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // The folder's own modification time is recorded as well, so creating or removing an entry can
    // show even when every listed file is untouched.
    std::vector<std::string> state{
        "folder " + std::to_string(fs::last_write_time(dir).time_since_epoch().count())};
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // Paths are made relative to dir so that states taken at different times compare equal.
        // Times are raw clock ticks, and size and bytes are added only for regular files.
        std::string shown = fs::relative(entry.path(), dir).string() + " " +
                            std::to_string(entry.last_write_time().time_since_epoch().count());
        if (entry.is_regular_file())
            shown += " " + std::to_string(entry.file_size()) + " " +
                     test_support::ReadBytes(entry.path().string());
        state.push_back(shown);
    }
    // Sorted because recursive_directory_iterator gives no set order, so two reads of an unchanged
    // folder could otherwise list entries differently.
    std::sort(state.begin(), state.end());
    return state;
}

// Runs lint, map and coverage on a copy of the clean fixture, including a lint with a main file
// that does not exist. After each run the quest folder's names, times, sizes and bytes must be
// unchanged.
TEST(CheckCommands, LeaveTheQuestFolderAsItWas) {
    namespace fs = std::filesystem;
    test_support::TempDir dir;
    const fs::path quest = dir.path() / "quest";
    fs::copy(FixtureDir("lint_clean"), quest);
    // Times set an hour back: a write in the same clock tick as the copy
    // would show as well.
    const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(quest))
        fs::last_write_time(entry.path(), an_hour_ago);
    // The folder's own time is set back too, because FolderState records it alongside the files.
    fs::last_write_time(quest, an_hour_ago);
    const std::vector<std::string> before = FolderState(quest);
    ASSERT_EQ(before.size(), 5u);  // the folder and its four files

    const std::string q = quest.string();
    const std::string walkthrough = (quest / "walkthrough.txt").string();
    // Outputs are written into dir, beside the quest and not inside it, so they do not count
    // against the folder state. The map run is given both a .dot and a .svg output name.
    const Args runs[] = {
        {"lint", q, "main.txt"},
        {"lint", "--json", q, "main.txt"},
        {"lint", q, "no_such_main.txt"},
        {"map", q, "main.txt", "-o", dir.File("map.dot")},
        {"map", q, "main.txt", "-o", dir.File("map.svg")},
        {"coverage", q, "main.txt", walkthrough},
    };
    for (const Args& args : runs) {
        RunCheck(args);
        // The failure names the subcommand and the last argument, which is enough to tell these
        // runs apart.
        EXPECT_EQ(FolderState(quest), before) << args[0] << " " << args[args.size() - 1];
    }
    EXPECT_TRUE(fs::exists(dir.File("map.svg")));
}

// A quest folder copied below a fresh folder, its times set an hour back:
// a write in the same clock tick as the copy would show as well.
std::string CopiedQuest(const test_support::TempDir& dir, const std::string& fixture) {
    namespace fs = std::filesystem;
    // Same setup as at the start of LeaveTheQuestFolderAsItWas, returning the quest path as the
    // string the command lines take.
    const fs::path quest = dir.path() / "quest";
    fs::copy(FixtureDir(fixture), quest);
    const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(quest))
        fs::last_write_time(entry.path(), an_hour_ago);
    fs::last_write_time(quest, an_hour_ago);
    return quest.string();
}

// A walkthrough that saves, leaves the game and loads the save: every replay
// keeps its saved games in a scratch folder of its own, so the load finds
// the save, the quest folder stays as it was, and a second replay gives the
// same result (no "File already exists" question from the first one's save).
TEST(CheckCommands, ReplaysThatSaveAndLoadLeaveTheQuestAndRepeat) {
    test_support::TempDir dir;
    const std::string quest = CopiedQuest(dir, "replay_saves");
    const std::string walkthrough = quest + "/walkthrough.txt";
    // explore writes this file, and its bytes are compared across runs as written. It sits in dir,
    // outside the quest, so writing it does not change the quest folder state.
    const std::string win = dir.File("win.txt");
    const std::vector<std::string> before = FolderState(quest);
    // The three files are those of the replay_saves fixture; any file a replay leaves in the quest
    // folder would raise this count on the later checks.
    ASSERT_EQ(before.size(), 4u);  // the folder and its three files

    // written holds the bytes a replay wrote to a file. It stays empty for the two replays that
    // write none, so all four fields can be compared between runs.
    struct Run {
        int status;
        std::string out, err, written;
    };
    const struct {
        const char* name;
        std::function<Run()> run;
    } replays[] = {
        {"coverage",
         [&] {
             const CheckRun run = RunCheck({"coverage", quest, "main.txt", walkthrough});
             return Run{run.status, run.out, run.err, ""};
         }},
        {"explore --walkthrough",
         [&] {
             const CheckRun run =
                 RunCheck({"explore", quest, "main.txt", "--walkthrough", win, "--jobs", "1"});
             // The time it took is the one thing that may differ.
             const std::regex timing("in [0-9.]+ s \\([0-9]+ states/s\\)");
             // A timing such as "in 0.42 s (1234 states/s)" becomes "in T", so the two runs'
             // output can be compared exactly.
             return Run{run.status, std::regex_replace(run.out, timing, "in T"), run.err,
                        test_support::ReadBytes(win)};
         }},
        {"morvane-tty --check",
         [&] {
             std::istringstream in;
             std::ostringstream out, err;
             // The terminal game is run in-process with an empty input stream. A fixed --seed
             // keeps its two replays comparable.
             const int status = game::tty::RunProgram(
                 {"--check", walkthrough, "--seed", "1", quest, "main.txt"}, in, out, err, false);
             return Run{status, out.str(), err.str(), ""};
         }},
    };
    // Each replay runs twice. The folder must be unchanged after each run, and the second run must
    // match the first in status, both streams and the written file; a save left over from the
    // first run would break that.
    for (const auto& replay : replays) {
        const Run first = replay.run();
        EXPECT_EQ(first.status, 0) << replay.name << "\n" << first.out << first.err;
        EXPECT_EQ(FolderState(quest), before) << replay.name;
        const Run second = replay.run();
        EXPECT_EQ(FolderState(quest), before) << replay.name;
        EXPECT_EQ(second.status, first.status) << replay.name;
        EXPECT_EQ(second.out, first.out) << replay.name;
        EXPECT_EQ(second.err, first.err) << replay.name;
        EXPECT_EQ(second.written, first.written) << replay.name;
    }
    // The load met the save: the replay won after it.
    const CheckRun coverage = RunCheck({"coverage", quest, "main.txt", walkthrough});
    // Both totals come from the replay_saves walkthrough: its two actions were all run, and all
    // five of its expectations held.
    EXPECT_NE(coverage.out.find("actions run: 2 of 2 (100.0%)"), std::string::npos) << coverage.out;
    EXPECT_NE(coverage.err.find("all 5 expectations held"), std::string::npos) << coverage.err;
}

// Lints a main file with absurd counts: a 20-digit resource count, 32767 variables declared with
// none listed, 32767 actions, a text count in exponent form, and 20000 keyed lines before a
// repeated Title. The result must stay under 100 findings.
TEST(Lint, HostileCountsStayBounded) {
    test_support::TempDir dir;
    // A long location too: its entries are looked up by an index.
    std::string filler;
    for (int i = 0; i < 20000; ++i)
        filler += "Note " + std::to_string(i) + "=x\n";
    dir.Write("main.txt",
              "<HEADER>\nBPSlots= 1\n<RESFILES>\nNum= 99999999999999999999\n<VARIABLES>\n"
              "Num= 32767\n<END>\n<LOC_ 1>\nActNum= 32767\nTextNum=1e9\n" +
                  filler + "Title=Last\nTitle=Again\n");
    const auto findings = LintQuest(ReadQuest(dir.path().string(), "main.txt"));
    std::ostringstream shown;
    PrintFindingsText(findings, shown);
    // The 20-digit count is reported as one bad-count error at its own line rather than wrapping
    // around to some other value.
    EXPECT_NE(shown.str().find("main.txt:4: error: \"Num= 99999999999999999999\" is no whole "
                               "number from 0 to 32767 [bad-count]"),
              std::string::npos)
        << shown.str();
    // The missing variables are summarised as the first name plus a count of the rest, not as one
    // finding each.
    EXPECT_NE(shown.str().find("\"Var 1A\" and 32766 more"), std::string::npos) << shown.str();
    EXPECT_NE(shown.str().find("main.txt:20012: warning: the key \"Title\" stands already at "
                               "line 20011"),
              std::string::npos);
    // The bound holds the whole report to a readable size despite 32767 declared variables and
    // 32767 actions.
    EXPECT_LT(findings.size(), 100u);
}

}  // namespace
}  // namespace morvane::check
