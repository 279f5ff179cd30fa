/*
 * Tests how a new game builds its tables from the main file, and how variables are looked up.
 * VarIndex gives a 1-based position in the variable table, or 0 for an unknown name, and VarValue
 * gives the value found there, reading 0 for an unknown name. Further tests cover start-ups that
 * must be refused, starting values beyond 16 bits, a second New Game, and Restore of a snapshot
 * taken earlier.
 */
#include <gtest/gtest.h>

#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

TEST_F(GameTest, VarLookupsMatchExactlyAndTakeTheLaterOfTwoNames) {
    StartQuest(MainParts()
                   .Vars({{"gold", "1"}, {"Gold", "2"}, {"gold", "3"}, {"gold ", "4"}})
                   .Sections(Loc(1, "Start")));
    // "gold" is entries 1 and 3, and the lookup gives the later one; "Gold" and "gold " are
    // distinct names.
    EXPECT_EQ(game.VarIndex("gold"), 3);
    EXPECT_EQ(game.VarValue("gold"), 3);
    EXPECT_EQ(game.VarIndex("Gold"), 2);
    EXPECT_EQ(game.VarIndex("gold "), 4);
    EXPECT_EQ(game.VarValue("gold "), 4);
    EXPECT_EQ(game.VarIndex("silver"), 0);
    EXPECT_EQ(game.VarValue("silver"), 0);
    // The earlier "gold" keeps its own value.
    EXPECT_EQ(state().Vars[0].Value, 1);
}

// The index must lie within both the table built at New Game and the count main.txt holds now:
// raising Num to 3 leaves "c" at 0, and lowering it to 1 hides "b".
TEST_F(GameTest, VarLookupsReadTheCountFromTheMainFileAtEveryCall) {
    StartQuest(MainParts().Vars({{"a", "1"}, {"b", "2"}}).Sections(Loc(1, "Start")));
    // The author edits the count during play: past the table, and below it.
    dir.Write(
        "main.txt",
        MainText(MainParts().Vars({{"a", "1"}, {"b", "2"}, {"c", "3"}}).Sections(Loc(1, "Start"))));
    EXPECT_EQ(game.VarIndex("b"), 2);
    EXPECT_EQ(game.VarIndex("c"), 0);  // not in the table built at New Game
    dir.Write("main.txt", MainText(MainParts().Vars({{"a", "1"}}).Sections(Loc(1, "Start"))));
    EXPECT_EQ(game.VarIndex("b"), 0);
    EXPECT_EQ(game.VarValue("a"), 1);
}

TEST_F(GameTest, NewGameBuildsTheTablesAndOpensOnLocationOne) {
    WriteFile("a.txt", Loc(1, "Harbour"));
    // " 4 " slots give four empty slots; b.txt is listed even though it was never written, and
    // location 1 is found in a.txt.
    UseQuest(MainParts()
                 .Slots(" 4 ")
                 .Res({"a.txt", "b.txt"})
                 .Vars({{"w", "3.5"}, {"x", "2.5"}, {"y", "-7"}, {"z", "abc"}}));
    ASSERT_TRUE(game.RunQuest());
    EXPECT_EQ(state().ResFiles, (Lines{"a.txt", "b.txt"}));
    ASSERT_EQ(state().Vars.size(), 4u);
    EXPECT_EQ(state().Vars[0].Name, "w");
    const std::vector<std::int16_t> values = {state().Vars[0].Value, state().Vars[1].Value,
                                              state().Vars[2].Value, state().Vars[3].Value};
    // Starting values round to the nearest whole number, ties to even: "3.5" gives 4, "2.5" gives
    // 2, and "abc" gives 0.
    EXPECT_EQ(values, (std::vector<std::int16_t>{4, 2, -7, 0}));
    EXPECT_EQ(state().Backpack, (std::vector<std::int16_t>{0, 0, 0, 0}));
    EXPECT_EQ(state().StartLoc, 1);
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(state().LocFile, "a.txt");
    EXPECT_TRUE(view().open);
    EXPECT_EQ(view().caption, "Harbour");
    // The play window opens, the start place is drawn, and then the menu hides, in that order; the
    // random source is seeded once with kSeed.
    EXPECT_EQ(screen.events, (Events{"play opened", "redraw", "menu hidden"}));
    EXPECT_EQ(random->seeds, (std::vector<double>{kSeed}));
}

TEST_F(GameTest, ASecondNewGameRebuildsTheTablesButKeepsPrevLoc) {
    StartQuest(MainParts().Vars({{"gold", "5"}}).Sections(Join({Loc(1, "One"), Loc(5, "Five")})));
    state().Vars[0].Value = 99;
    state().Backpack[1] = 5;
    state().PrevLoc = 7;
    game.ShowLocation(5);
    game.Quit();
    // The new run rereads the variables and the backpack from the file and goes back to location
    // 1, but PrevLoc keeps the 7 set before.
    ASSERT_TRUE(game.RunQuest());
    EXPECT_EQ(state().Vars[0].Value, 5);
    EXPECT_EQ(state().Backpack, (std::vector<std::int16_t>{0, 0, 0}));
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(state().PrevLoc, 7);
    EXPECT_EQ(random->seeds.size(), 2u);  // each opening seeds afresh
}

struct BadCountCase {
    const char* name;
    Lines main;
    // Text the warning must contain, such as the key in quotes or the section name.
    const char* named_key;
};

void PrintTo(const BadCountCase& c, std::ostream* out) {
    *out << c.name;
}

// A minimal main file with a location 1, so only the three counts given can make the start fail.
Lines MainWith(const std::string& slots, const std::string& res_num, const std::string& var_num) {
    return {"<HEADER>",       "BPSlots=" + slots, "<RESFILES>",
            "Num=" + res_num, "<VARIABLES>",      "Num=" + var_num,
            "<END>",          "<LOC_ 1>",         "Title=Start"};
}

class BadCountTable : public GameTest, public ::testing::WithParamInterface<BadCountCase> {};

TEST_P(BadCountTable, RefusesToStartNamingTheKeyAndTheFile) {
    const BadCountCase& c = GetParam();
    dir.Write("main.txt", CrLfLines(c.main));
    game.OpenQuest(dir.path().string(), "main.txt");
    // A refused start leaves nothing behind: one warning naming the key and main.txt, the
    // "message" event only, empty tables and no window.
    EXPECT_FALSE(game.RunQuest());
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_TRUE(screen.boxes[0].warning);
    EXPECT_NE(screen.boxes[0].text.find(c.named_key), std::string::npos) << screen.boxes[0].text;
    EXPECT_NE(screen.boxes[0].text.find("main.txt"), std::string::npos);
    EXPECT_EQ(screen.events, (Events{"message"}));  // no window opened, menu untouched
    EXPECT_TRUE(state().Vars.empty());
    EXPECT_TRUE(state().Backpack.empty());
    EXPECT_FALSE(view().open);
}

// Backpack slot counts that are empty, not numbers, fractional, negative or far too large are all
// refused, although starting values with fractions are rounded instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCountTable,
    ::testing::Values(
        BadCountCase{"empty slots", MainWith("", " 0", " 0"), "\"BPSlots\""},
        BadCountCase{"slots not a number", MainWith("many", " 0", " 0"), "\"BPSlots\""},
        BadCountCase{"fractional slots", MainWith("2.5", " 0", " 0"), "\"BPSlots\""},
        BadCountCase{"negative slots", MainWith("-1", " 0", " 0"), "\"BPSlots\""},
        BadCountCase{"absurd slots", MainWith("1000000", " 0", " 0"), "\"BPSlots\""},
        BadCountCase{"resource count missing", MainWith("3", "", " 0"), "<RESFILES>"},
        BadCountCase{"variable count not a number", MainWith("3", " 0", "x"), "<VARIABLES>"},
        BadCountCase{
            "preset file",
            {"<HEADER>", "Name=", "BPSlots=", "<RESFILES>", "Num=", "<VARIABLES>", "Num=", "<END>"},
            "\"Num\""}));

TEST_F(GameTest, AMissingMainFileRefusesToStart) {
    game.OpenQuest(dir.path().string(), "nothere.txt");
    // The message names the file that was asked for, and the play window never opens.
    EXPECT_FALSE(game.RunQuest());
    ASSERT_EQ(screen.Messages().size(), 1u);
    EXPECT_NE(screen.Messages()[0].find("nothere.txt"), std::string::npos);
    EXPECT_FALSE(view().open);
}

TEST_F(GameTest, AStartingValueBeyondSixteenBitsIsReportedAndStartsAtZero) {
    UseQuest(
        MainParts()
            .Vars({{"big", "40000"}, {"low", "-32769"}, {"edge", "32767"}, {"half", "-32768.5"}})
            .Sections(Loc(1, "Start")));
    // Values outside 16 bits are each reported, in table order, and start at 0; 32767 fits, and
    // "-32768.5" rounds to the even -32768, which fits as well.
    ASSERT_TRUE(game.RunQuest());
    const auto messages = screen.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("\"big\""), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("40000"), std::string::npos);
    EXPECT_NE(messages[1].find("\"low\""), std::string::npos) << messages[1];
    EXPECT_EQ(game.VarValue("big"), 0);
    EXPECT_EQ(game.VarValue("low"), 0);
    EXPECT_EQ(game.VarValue("edge"), 32767);
    EXPECT_EQ(game.VarValue("half"), -32768);  // rounds to the even neighbour, which fits
    EXPECT_TRUE(view().open);
}

TEST_F(GameTest, RestoreBringsBackTheStateAndTheViewOfASnapshotWithoutReadingFiles) {
    StartQuest(MainParts()
                   .Slots("2")
                   .Vars({{"gold", "5"}})
                   .Sections(Join({Loc(1, "Hall", {"N=2", "ActNum=1", "Actn_ 1=Pay"}),
                                   Act(1, 1, {"#gold-1", "*2"}), Loc(2, "Yard")})));
    // The snapshot is taken before "Pay" and the move north change gold, the backpack and the
    // location.
    const game::GameSnapshot before = game.Snapshot();
    game.DoIt(ActionRow("Pay"));
    game.Move(game::Direction::N);
    ASSERT_EQ(state().CurLoc, 2);
    screen.ClearRecords();
    // Blanking main.txt shows that Restore rebuilds the view from the snapshot without reading
    // quest files; a single redraw is its only event.
    dir.Write("main.txt", "");  // a restore must not need the quest files

    game.Restore(before);
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(state().PrevLoc, before.state.PrevLoc);
    EXPECT_EQ(state().Vars[0].Value, 5);
    EXPECT_EQ(state().Backpack, before.state.Backpack);
    EXPECT_EQ(view().caption, "Hall");
    EXPECT_EQ(view().actions, (Lines{"Pay"}));
    EXPECT_EQ(screen.events, (Events{"redraw"}));
    EXPECT_TRUE(screen.boxes.empty());
}

}  // namespace
}  // namespace morvane::test_support
