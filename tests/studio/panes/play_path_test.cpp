// The path the Play pane keeps: commands with where they led, cut back when
// the author plays on from where a replay stopped, dropped by undo.
#include "studio/panes/play_path.h"

#include <gtest/gtest.h>

namespace morvane::studio::panes {
namespace {

using Lines = std::vector<std::string>;

PlayPath ThreeCommands() {
    PlayPath path;
    path.StartNew();
    path.Add("n", 2);
    path.Add("do 1", 2);
    path.Add("s", 1);
    return path;
}

TEST(PlayPath, CommandsAreWalkthroughLinesWithTheirPlace) {
    EXPECT_EQ(ThreeCommands().Lines(), (Lines{"new", "n", "expect location 2", "do 1",
                                              "expect location 2", "s", "expect location 1"}));
    const Lines shown = {"Take the key", "Say \"hello\"", "Wait", "Wait"};
    EXPECT_EQ(PlayPath::DoItLine(std::nullopt, shown), "do");
    EXPECT_EQ(PlayPath::DoItLine(0, shown), "do \"Take the key\"");
    EXPECT_EQ(PlayPath::DoItLine(1, shown), "do \"Say \"\"hello\"\"\"");
    // Two actions with one caption: the number tells them apart.
    EXPECT_EQ(PlayPath::DoItLine(3, shown), "do 4");
    EXPECT_EQ(PlayPath::DoItLine(7, shown), "do 8");
    EXPECT_EQ(PlayPath::MoveLine(game::Direction::NW), "nw");
    EXPECT_EQ(PlayPath::LookLine(2), "look 3");
}

TEST(PlayPath, ACommandThatEndsTheGameExpectsNoPlace) {
    PlayPath path;
    path.Add("do 1", std::nullopt);
    EXPECT_EQ(path.Lines(), (Lines{"new", "do 1"}));
}

// The answers to a command's boxes stand behind it, before where it led,
// and belong to it: undo drops them with it, and a stop on one names it.
TEST(PlayPath, TheAnswersToACommandsBoxesStandBehindIt) {
    PlayPath path;
    path.StartNew();
    path.Add("n", 2);
    path.Add("do \"Doze\"", 2, {"tavern.sav", "yes"});
    path.Add("s", 1);
    EXPECT_EQ(path.Lines(), (Lines{"new", "n", "expect location 2", "do \"Doze\"", "tavern.sav",
                                   "yes", "expect location 2", "s", "expect location 1"}));
    EXPECT_EQ(path.Commands(), 3u);
    EXPECT_EQ(path.CommandAt(6), (std::pair<std::size_t, std::string>{2, "do \"Doze\""}));
    EXPECT_EQ(path.CommandAt(8).second, "s");
    EXPECT_TRUE(path.DropLast());
    EXPECT_TRUE(path.DropLast());
    EXPECT_EQ(path.Lines(), (Lines{"new", "n", "expect location 2"}));
}

TEST(PlayPath, CommandAtNamesTheCommandOfALine) {
    const PlayPath path = ThreeCommands();
    struct Case {
        const char* name;
        int line;
        std::size_t number;
        const char* command;
    };
    const Case cases[] = {
        {"the start", 1, 0, ""},        {"a command's own line", 2, 1, "n"},
        {"its expectation", 3, 1, "n"}, {"the second", 5, 2, "do 1"},
        {"the last", 7, 3, "s"},
    };
    for (const Case& c : cases) {
        const auto [number, command] = path.CommandAt(c.line);
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_EQ(command, c.command) << c.name;
    }
}

TEST(PlayPath, UndoDropsTheLastCommandWithItsExpectation) {
    PlayPath path = ThreeCommands();
    EXPECT_TRUE(path.DropLast());
    EXPECT_EQ(path.Lines(), (Lines{"new", "n", "expect location 2", "do 1", "expect location 2"}));
    EXPECT_TRUE(path.DropLast());
    EXPECT_TRUE(path.DropLast());
    EXPECT_EQ(path.Lines(), (Lines{"new"}));
    EXPECT_FALSE(path.DropLast());
}

TEST(PlayPath, CutBeforeAFailedExpectationKeepsItsCommand) {
    PlayPath path = ThreeCommands();
    path.CutBefore(5);  // "expect location 2" of "do 1"
    EXPECT_EQ(path.Lines(), (Lines{"new", "n", "expect location 2", "do 1"}));
    EXPECT_EQ(path.Commands(), 2u);
    path.Add("e", 3);
    EXPECT_EQ(path.CommandAt(6).second, "e");
}

TEST(PlayPath, LinesFromTheExplorerCountTheirCommands) {
    PlayPath path;
    path.SetLines({"new", "expect location 1", "n", "expect location 2", "do 1"});
    EXPECT_EQ(path.Commands(), 2u);
    EXPECT_EQ(path.CommandAt(5).second, "do 1");
    path.SetLines({"load", "/tmp/start.sav", "expect location 4", "s"});
    EXPECT_EQ(path.Commands(), 1u);
    EXPECT_EQ(path.CommandAt(4).second, "s");
}

}  // namespace
}  // namespace morvane::studio::panes
