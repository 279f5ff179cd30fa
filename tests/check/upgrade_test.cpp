// morvane-check upgrade on two versions of a baker's shop with a diary that
// saves the game: the save format's facts with both versions' lines, old
// saves loaded into the new version and explored from there, real saved
// game files, and the old version read from a Git repository.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "check/subcommands.h"
#include "tests/check/check_command.h"
#include "tests/support/temp_dir.h"

namespace morvane::check {
namespace {

using test_support::TempDir;

// One version of the quest: the street (1) with the diary that saves and
// the bread to eat, the shop (2) east of it, and the inn (3) north of it
// unless left out.
struct Version {
    // Order matters: the expected reports show that old saved games hold variable values by
    // position, so each case changes this list to move, insert or append a variable.
    std::vector<std::pair<std::string, std::string>> vars = {{"coins", "3"}, {"bread", "0"}};
    std::string slots = " 0";
    std::string buy_when = "bread<1";
    std::string eat_when = "bread>1";
    bool inn = true;
    bool diary_in_street = true;
    bool diary_at_inn = false;

    std::string Text() const {
        std::vector<std::string> lines = {"<HEADER>",
                                          "Name=The Baker",
                                          "Author=The tests",
                                          "BPSlots=" + slots,
                                          "VarShowed=coins",
                                          "VarPt=bread",
                                          "MaxPt=2",
                                          "<RESFILES>",
                                          "Num= 0",
                                          "<VARIABLES>",
                                          "Num= " + std::to_string(vars.size())};
        for (std::size_t i = 0; i < vars.size(); ++i) {
            lines.push_back("Var " + std::to_string(i + 1) + "A=" + vars[i].first);
            lines.push_back("Var " + std::to_string(i + 1) + "N=" + vars[i].second);
        }
        // Actions come as (condition, text) pairs, so ActNum is half the vector's size; south
        // leads back to location 1 only from location 3, and each location gets one text, its
        // title with a full stop.
        const auto location = [&lines](int number, const std::string& title, int north, int east,
                                       int west, const std::vector<std::string>& actions) {
            lines.insert(
                lines.end(),
                {"<LOC_ " + std::to_string(number) + ">", "Title=" + title,
                 "N=" + std::to_string(north), "NW=0", "W=" + std::to_string(west), "SW=0",
                 "S=" + std::to_string(number == 3 ? 1 : 0), "SE=0", "E=" + std::to_string(east),
                 "NE=0", "ActNum= " + std::to_string(actions.size() / 2), "TextNum= 1",
                 "Ysl 1=", "Text 1=" + title + "."});
            for (std::size_t i = 0; i < actions.size() / 2; ++i) {
                lines.push_back("YslA " + std::to_string(i + 1) + "=" + actions[2 * i]);
                lines.push_back("Actn_ " + std::to_string(i + 1) + "=" + actions[2 * i + 1]);
            }
        };
        // The location and action sections are written after this line, in the order the calls
        // below make them.
        lines.push_back("<END>");
        // Eating is always action 1 of the street, and the diary, with an empty condition, is
        // action 2 when present, which matches the <ACT_ 1_ 2> written below.
        std::vector<std::string> street = {eat_when, "Eat the bread"};
        if (diary_in_street)
            street.insert(street.end(), {"", "Write in your diary"});
        // North reaches the inn only when it exists; east always reaches the shop.
        location(1, "Street", inn ? 3 : 0, 2, 0, street);
        // The diary's action has the single step "S", the move the reports call saving.
        lines.insert(lines.end(), {"<ACT_ 1_ 1>", "Steps= 1", "S 1=W"});
        if (diary_in_street)
            lines.insert(lines.end(), {"<ACT_ 1_ 2>", "Steps= 1", "S 1=S"});
        location(2, "Shop", 0, 0, 1, {buy_when, "Buy a loaf for 2 coins"});
        // "#coins+-2" takes two coins and "#bread+1" adds a loaf, so the default 3 coins pay for
        // one loaf and leave 1.
        lines.insert(lines.end(), {"<ACT_ 2_ 1>", "Steps= 2", "S 1=#coins+-2", "S 2=#bread+1"});
        // The inn has no exit but south, set inside the lambda, and it holds the diary only when
        // diary_at_inn is set.
        if (inn) {
            location(3, "Inn", 0, 0, 0,
                     diary_at_inn ? std::vector<std::string>{"", "Write in your diary"}
                                  : std::vector<std::string>{});
            if (diary_at_inn)
                lines.insert(lines.end(), {"<ACT_ 3_ 1>", "Steps= 1", "S 1=S"});
        }
        std::string text;
        // Every line ends in CR LF, the last one included.
        for (const std::string& line : lines)
            text += line + "\r\n";
        return text;
    }
};

// status is the exit code expected; each string in expected must appear in the report on standard
// output, and each string in absent must not appear there.
struct UpgradeCase {
    const char* name;
    Version old_version;
    Version new_version;
    int status;
    std::vector<const char*> expected;  // parts of the report
    std::vector<const char*> absent;
};

// Lets the test runner print a failing case by its name alone.
void PrintTo(const UpgradeCase& c, std::ostream* out) {
    *out << c.name;
}

class Upgrade : public testing::TestWithParam<UpgradeCase> {};

// Both versions share the file name main.txt in sibling folders old and new, so one name argument
// serves both.
TEST_P(Upgrade, ReportsWhatOldSavesMeet) {
    const UpgradeCase& c = GetParam();
    TempDir dir;
    dir.Write("old/main.txt", c.old_version.Text());
    dir.Write("new/main.txt", c.new_version.Text());
    const CommandRun run = Check({"upgrade", dir.File("old"), dir.File("new"), "main.txt"});
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    for (const char* part : c.expected)
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    for (const char* part : c.absent)
        EXPECT_EQ(run.out.find(part), std::string::npos) << part << "\n" << run.out;
}

Version Inserted() {
    Version version;
    version.vars = {{"coins", "3"}, {"torch", "0"}, {"bread", "0"}};
    return version;
}

// Coins and bread keep their positions, so old saves still line up; the new variable only earns a
// note.
Version AddedAtTheEnd() {
    Version version;
    version.vars = {{"coins", "3"}, {"bread", "0"}, {"torch", "0"}};
    return version;
}

// Without the inn, the street's north exit is 0 and location 3 is not written.
Version WithoutTheInn() {
    Version version;
    version.inn = false;
    return version;
}

// The only save point is then at the inn; taking the inn away in the new version strands every
// save made there.
Version DiaryAtTheInn() {
    Version version;
    version.diary_in_street = false;
    version.diary_at_inn = true;
    return version;
}

// Saves can then be made at the street and at the inn; only the inn's go when the inn is removed.
Version DiaryInTheStreetAndAtTheInn() {
    Version version;
    version.diary_at_inn = true;
    return version;
}

// Two loaves to eat, and a loaf only for 2 coins or more: from New Game's 4
// coins a player buys two, but an old save after one loaf (1 coin left) or
// before any (3 coins) can never have two.
Version Dearer() {
    Version version;
    version.vars = {{"coins", "4"}, {"bread", "0"}};
    version.buy_when = "coins>2&bread<1";
    version.eat_when = "bread>2";
    return version;
}

Version MoreSlots() {
    Version version;
    version.slots = " 2";
    return version;
}

// "Unchanged" shows the count the old version makes by itself, 3 save points; with the diary at
// both places the count doubles to 6.
INSTANTIATE_TEST_SUITE_P(
    Versions, Upgrade,
    testing::Values(
        UpgradeCase{"Unchanged",
                    {},
                    {},
                    0,
                    {"Checked 3 save points (3 the old version can make, 0 saved game files): 3 "
                     "still lead to a win, 0 are stranded."},
                    {"[variable-", "[stranded-save]"}},
        UpgradeCase{"InsertedInTheMiddle",
                    {},
                    Inserted(),
                    1,
                    {"main.txt:14: error: variable 2 \"torch\" is new in the middle of the list: "
                     "an old saved game's value of \"bread\" (old line 14) is read into "
                     "\"torch\" (new line 14). Old saved games hold numbers by position: add new "
                     "variables at the end of the list and keep the number of backpack slots",
                     "main.txt:16: error: \"bread\" was variable 2 (old line 14) and is variable "
                     "3 (new line 16): it gets no line of an old saved game"},
                    {}},
        UpgradeCase{"AddedAtTheEnd",
                    {},
                    AddedAtTheEnd(),
                    0,
                    {"main.txt:16: note: variable 3 \"torch\" is new at the end of the list",
                     "3 still lead to a win, 0 are stranded."},
                    {"error:"}},
        UpgradeCase{"MovedVariables",
                    Inserted(),
                    AddedAtTheEnd(),
                    1,
                    {"main.txt:14: error: \"bread\" was variable 3 (old line 16) and is variable "
                     "2 (new line 14): it gets an old saved game's value of \"torch\" (old line "
                     "14)"},
                    {}},
        UpgradeCase{"ASlotMore",
                    {},
                    MoreSlots(),
                    1,
                    {"main.txt:4: error: the backpack had 0 slots (old line 4) and has 2"},
                    {}},
        UpgradeCase{"TheLocationOfASavePointRemoved",
                    DiaryAtTheInn(),
                    WithoutTheInn(),
                    1,
                    {"error: location 3 \"Inn\" (old main.txt:",
                     "is gone from the new version, and old saved games may stand there",
                     "[stranded-save]"},
                    {}},
        // The inn's saves are stranded; the street's, kept, still win.
        UpgradeCase{"OneSaveLocationRemovedAnotherKept",
                    DiaryInTheStreetAndAtTheInn(),
                    WithoutTheInn(),
                    1,
                    {"error: location 3 \"Inn\" (old main.txt:",
                     "Checked 6 save points (6 the old version can make, 0 saved game files): 3 "
                     "still lead to a win, 3 are stranded.",
                     "a game saved at location 3 of the old version"},
                    {"location 1 \"Street\"", "[item-removed]",
                     "a game saved at location 1 of the old version"}},
        UpgradeCase{"ASaveThatCanNoLongerWin",
                    {},
                    Dearer(),
                    1,
                    {"Checked 3 save points (3 the old version can make, 0 saved game files): 1 "
                     "still lead to a win, 2 are stranded.",
                     "main.txt:17: error: a game saved at location 1 of the old version (new, do "
                     "1, the last move saving) loads into the new version at location 1, but no "
                     "win is reachable from there [stranded-save]",
                     "(new, e, do 1, w, do 2, the last move saving)"},
                    {"[variable-"}}),
    [](const testing::TestParamInfo<UpgradeCase>& info) { return std::string(info.param.name); });

// The old version is the default and the new one is Dearer; the three files join the old version's
// 3 save points, which gives 6.
TEST(UpgradeSaves, RealSavedGamesAreLoadedAndExplored) {
    TempDir dir;
    dir.Write("old/main.txt", Version{}.Text());
    dir.Write("new/main.txt", Dearer().Text());
    // Written by the game's save step: CurLoc, PrevLoc, coins, bread.
    const std::string poor = dir.Write("poor.sav", " 1\r\n 2\r\n 1\r\n 1\r\n");
    // fed has 2 loaves and gets no line of its own in the report, so it is one of the 2 that still
    // win, next to the 1 save the old version makes that still wins.
    const std::string fed = dir.Write("fed.sav", " 1\r\n 2\r\n-1\r\n 2\r\n");
    // A file of one line does not load and counts among the 4 stranded: the old version's 2, poor
    // and torn.
    const std::string torn = dir.Write("torn.sav", " 1\r\n");
    const CommandRun run = Check({"upgrade", dir.File("old"), dir.File("new"), "main.txt",
                                  "--saves", poor, "--saves", fed, "--saves", torn});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Checked 6 save points (3 the old version can make, 3 saved game "
                           "files): 2 still lead to a win, 4 are stranded."),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(poor + ": error: the saved game \"" + poor +
                           "\" loads into the new version at location 1, but no win is "
                           "reachable from there [stranded-save]"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find(fed + ":"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(torn + ": error: the saved game \"" + torn +
                           "\" does not load into the new version: "),
              std::string::npos)
        << run.out;
}

// Runs git inside repo through the shell with a name and email given on each call, so commits need
// no other set-up; output is thrown away, and 0 from system() means git succeeded.
int Git(const std::string& repo, const std::string& command) {
    return std::system(("git -C '" + repo + "' -c user.name=Author -c user.email=author@example " +
                        command + " > /dev/null 2>&1")
                           .c_str());
}

// The default quest is committed and tagged v1, then rewritten with Inserted() and left
// uncommitted, so --since v1 compares the tag with the work tree.
TEST(UpgradeSince, ReadsTheOldVersionFromGit) {
    TempDir dir;
    const std::string repo = dir.path().string();
    ASSERT_EQ(Git(repo, "init -q"), 0);
    dir.Write("quest/main.txt", Version{}.Text());
    ASSERT_EQ(Git(repo, "add quest"), 0);
    ASSERT_EQ(Git(repo, "commit -q -m v1"), 0);
    ASSERT_EQ(Git(repo, "tag v1"), 0);
    dir.Write("quest/main.txt", Inserted().Text());
    // The folder's own revision, from the repository's root and from inside.
    const CommandRun run = Check({"upgrade", "--since", "v1", dir.File("quest")});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("error: variable 2 \"torch\" is new in the middle of the list"),
              std::string::npos)
        << run.out << run.err;
    // Once the change is committed, HEAD and the work tree hold the same text, so the check passes
    // with status 0.
    ASSERT_EQ(Git(repo, "commit -q -a -m v2"), 0);
    EXPECT_EQ(Check({"upgrade", "--since", "HEAD", dir.File("quest"), "main.txt"}).status, 0);
    // A tag that does not exist and an argument that looks like an option are both refused with
    // exit code 2 and a message on standard error.
    for (const char* revision : {"v7", "--output=x"}) {
        const CommandRun wrong = Check({"upgrade", "--since", revision, dir.File("quest")});
        EXPECT_EQ(wrong.status, 2) << revision;
        EXPECT_FALSE(wrong.err.empty());
    }
    // A folder outside any repository cannot give an old version, so the check exits with 2.
    TempDir outside;
    outside.Write("main.txt", Version{}.Text());
    const CommandRun no_repo = Check({"upgrade", "--since", "v1", outside.path().string()});
    EXPECT_EQ(no_repo.status, 2);
    EXPECT_NE(no_repo.err.find("is in no Git work tree"), std::string::npos) << no_repo.err;
}

}  // namespace
}  // namespace morvane::check
