#include <gtest/gtest.h>

#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

using Slots = std::vector<std::int16_t>;
using Values = std::vector<std::int16_t>;

// The variables every step case starts from, in this order.
const std::vector<std::string> kNames = {"gold", "a", "b", "luck"};

struct StepCase {
    const char* name;
    Lines steps;
    Values start;  // gold, a, b, luck
    Slots backpack;
    std::vector<double> draws;  // what the generator hands out
    Values values;              // expected gold, a, b, luck
    Slots slots;                // expected backpack
    std::int16_t cur;           // expected CurLoc (starts at 1, PrevLoc at 0)
    std::int16_t prev;
    Lines messages;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<StepCase>& StepCases() {
    static const Values v0 = {0, 0, 0, 0};
    static const Slots empty = {0, 0, 0};
    static const std::vector<StepCase> cases = {
        {"go to", {"L5"}, v0, empty, {}, v0, empty, 5, 1, {}},
        {"go to and back", {"L5", "P"}, v0, empty, {}, v0, empty, 1, 5, {}},
        {"back twice", {"L5", "P", "P"}, v0, empty, {}, v0, empty, 5, 1, {}},
        {"go nowhere", {"L"}, v0, empty, {}, v0, empty, 0, 1, {}},
        {"location rounds half to even", {"L2.5"}, v0, empty, {}, v0, empty, 2, 1, {}},
        {"location rounds half up to even", {"L3.5"}, v0, empty, {}, v0, empty, 4, 1, {}},
        {"add rounds to even down",
         {"#gold+2.5"},
         {1, 0, 0, 0},
         empty,
         {},
         {4, 0, 0, 0},
         empty,
         1,
         0,
         {}},
        {"add rounds to even up",
         {"#gold+2.5"},
         {2, 0, 0, 0},
         empty,
         {},
         {4, 0, 0, 0},
         empty,
         1,
         0,
         {}},
        {"subtract by adding",
         {"#gold+-5"},
         {7, 0, 0, 0},
         empty,
         {},
         {2, 0, 0, 0},
         empty,
         1,
         0,
         {}},
        {"halve 5", {"#gold*0.5"}, {5, 0, 0, 0}, empty, {}, {2, 0, 0, 0}, empty, 1, 0, {}},
        {"halve 7", {"#gold*0.5"}, {7, 0, 0, 0}, empty, {}, {4, 0, 0, 0}, empty, 1, 0, {}},
        {"change without operator",
         {"#gold"},
         {7, 0, 0, 0},
         empty,
         {},
         {7, 0, 0, 0},
         empty,
         1,
         0,
         {}},
        {"second part names a+2",
         {"#a+2*3"},
         {0, 1, 0, 0},
         empty,
         {},
         {0, 3, 0, 0},
         empty,
         1,
         0,
         {}},
        {"set", {"$gold=12"}, v0, empty, {}, {12, 0, 0, 0}, empty, 1, 0, {}},
        {"set without =", {"$gold"}, {9, 0, 0, 0}, empty, {}, v0, empty, 1, 0, {}},
        {"set empty", {"$gold="}, {9, 0, 0, 0}, empty, {}, v0, empty, 1, 0, {}},
        {"set no number", {"$gold=abc"}, {9, 0, 0, 0}, empty, {}, v0, empty, 1, 0, {}},
        {"take fills the first free slot", {"*7"}, v0, {0, 5, 0}, {}, v0, {7, 5, 0}, 1, 0, {}},
        {"take item 0", {"*0"}, v0, {0, 5, 0}, {}, v0, {0, 5, 0}, 1, 0, {}},
        {"take twice", {"*7", "*7"}, v0, empty, {}, v0, {7, 7, 0}, 1, 0, {}},
        {"remove frees the first match", {"R5"}, v0, {5, 3, 5}, {}, v0, {0, 3, 5}, 1, 0, {}},
        {"remove a fraction", {"R2.5"}, v0, {2, 3, 0}, {}, v0, {2, 3, 0}, 1, 0, {}},
        {"remove absent item", {"R9"}, v0, {5, 3, 5}, {}, v0, {5, 3, 5}, 1, 0, {}},
        {"copy", {"Va=b"}, {0, 1, 2, 0}, empty, {}, {0, 2, 2, 0}, empty, 1, 0, {}},
        {"copy both ways",
         {"Va=b", "Vb=a"},
         {0, 1, 2, 0},
         empty,
         {},
         {0, 2, 2, 0},
         empty,
         1,
         0,
         {}},
        {"double", {"Vgold+gold"}, {3, 0, 0, 0}, empty, {}, {6, 0, 0, 0}, empty, 1, 0, {}},
        {"square", {"Vgold*gold"}, {-3, 0, 0, 0}, empty, {}, {9, 0, 0, 0}, empty, 1, 0, {}},
        {"add another", {"Va+b"}, {0, 1, -4, 0}, empty, {}, {0, -3, -4, 0}, empty, 1, 0, {}},
        {"conditional holds",
         {":a=1&b=2:L3"},
         {0, 1, 2, 0},
         empty,
         {},
         {0, 1, 2, 0},
         empty,
         3,
         1,
         {}},
        {"conditional fails",
         {":a=1&b=2:L3"},
         {0, 1, 0, 0},
         empty,
         {},
         {0, 1, 0, 0},
         empty,
         1,
         0,
         {}},
        {"empty condition", {"::L5"}, v0, empty, {}, v0, empty, 5, 1, {}},
        {"no inner step", {":a=0"}, v0, empty, {}, v0, empty, 1, 0, {}},
        {"conditional message loses colons",
         {":a=1:MNote: open"},
         {0, 1, 0, 0},
         empty,
         {},
         {0, 1, 0, 0},
         empty,
         1,
         0,
         {"Note open"}},
        {"message", {"M Hello, world "}, v0, empty, {}, v0, empty, 1, 0, {" Hello, world "}},
        {"empty message", {"M"}, v0, empty, {}, v0, empty, 1, 0, {""}},
        {"lower-case l", {"l5"}, v0, empty, {}, v0, empty, 1, 0, {}},
        {"empty step", {""}, v0, empty, {}, v0, empty, 1, 0, {}},
        {"unknown letter", {"Xgold=5"}, v0, empty, {}, v0, empty, 1, 0, {}},
        {"random top", {"rluck*6"}, {0, 0, 0, 10}, empty, {0.99}, {0, 0, 0, 15}, empty, 1, 0, {}},
        {"random bottom", {"rluck*6"}, {0, 0, 0, 10}, empty, {0.0}, {0, 0, 0, 10}, empty, 1, 0, {}},
        {"random times 1", {"rluck*1"}, v0, empty, {0.99}, v0, empty, 1, 0, {}},
        {"random times 0", {"rluck*0"}, v0, empty, {0.99}, v0, empty, 1, 0, {}},
        {"random without *", {"rluck"}, v0, empty, {0.99}, v0, empty, 1, 0, {}},
        {"random negative range", {"rluck*-6"}, v0, empty, {0.5}, {0, 0, 0, -3}, empty, 1, 0, {}},
        {"undeclared targets",
         {"#nobody+1", "$nobody=3", "Vnobody=gold", "rnobody*6"},
         {4, 0, 0, 0},
         empty,
         {0.5},
         {4, 0, 0, 0},
         empty,
         1,
         0,
         {}},
        {"undeclared source",
         {"Vgold=nobody", "Vgold+nobody", "Vgold*nobody"},
         {4, 0, 0, 0},
         empty,
         {},
         {4, 0, 0, 0},
         empty,
         1,
         0,
         {}},
    };
    return cases;
}

class StepTable : public GameTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTable, ChangesTheStateAsTheCommandSays) {
    const StepCase& c = GetParam();
    std::vector<std::pair<std::string, std::string>> vars;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        vars.push_back({kNames[i], std::to_string(c.start[i])});
    }
    StartQuest(MainParts().Vars(vars).Sections(Loc(1, "Start")));
    state().Backpack = c.backpack;
    state().PrevLoc = 0;
    for (const double draw : c.draws)
        random->Queue(draw);

    for (const std::string& step : c.steps)
        game.DoStep(step);

    Values values;
    for (const auto& name : kNames)
        values.push_back(game.VarValue(name));
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(state().Backpack, c.slots);
    EXPECT_EQ(state().CurLoc, c.cur);
    EXPECT_EQ(state().PrevLoc, c.prev);
    EXPECT_EQ(screen.Messages(), c.messages);
    for (const auto& box : screen.boxes)
        EXPECT_EQ(box.title, "MORVANE");
    EXPECT_FALSE(state().StopSteps);
    EXPECT_EQ(random->draws, static_cast<int>(c.draws.size()));
    EXPECT_TRUE(view().open);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepTable, ::testing::ValuesIn(StepCases()));

struct OverflowCase {
    const char* step;
    const char* value_shown;
};

void PrintTo(const OverflowCase& c, std::ostream* out) {
    *out << c.step;
}

class OverflowTable : public GameTest, public ::testing::WithParamInterface<OverflowCase> {};

// A result beyond 16 bits never wraps: the step says so and leaves its
// target as it was.
TEST_P(OverflowTable, IsReportedAndLeavesTheTargetUnchanged) {
    StartQuest(MainParts().Vars({{"gold", "300"}}).Sections(Loc(1, "Start")));
    random->Queue(0.5);
    state().PrevLoc = 9;
    game.DoStep(GetParam().step);
    ASSERT_EQ(screen.boxes.size(), 1u);
    const std::string& text = screen.boxes[0].text;
    EXPECT_NE(text.find(GetParam().step), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().value_shown), std::string::npos) << text;
    EXPECT_TRUE(screen.boxes[0].warning);
    EXPECT_EQ(game.VarValue("gold"), 300);
    EXPECT_EQ(state().Backpack, (Slots{0, 0, 0}));
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(state().PrevLoc, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OverflowTable,
    ::testing::Values(OverflowCase{"#gold+40000", "40300"}, OverflowCase{"#gold*-200", "-60000"},
                      OverflowCase{"$gold=32767.5", "32767.5"}, OverflowCase{"Vgold*gold", "90000"},
                      OverflowCase{"rgold*100000", "50300"}, OverflowCase{"L40000", "40000"},
                      OverflowCase{"*-40000", "-40000"}));

TEST_F(GameTest, WinShowsThePointsWithItsTwoBlanksAndEndsTheGame) {
    struct Case {
        const char* points_var;
        const char* start;
        const char* text;
    };
    for (const Case& c : {Case{"score", "40", "YOU WIN! You take  40points of 100"},
                          Case{"score", "-3", "YOU WIN! You take -3points of 100"},
                          Case{"nobody", "40", "YOU WIN! You take  0points of 100"}}) {
        StartQuest(MainParts()
                       .Header({std::string("VarPt=") + c.points_var, "MaxPt=100"})
                       .Vars({{"score", c.start}})
                       .Sections(Loc(1, "Start")));
        game.DoStep("W");
        ASSERT_EQ(screen.boxes.size(), 1u);
        EXPECT_EQ(screen.boxes[0].text, c.text);
        EXPECT_EQ(screen.boxes[0].title, "U WIN THIS GAME!!!");
        EXPECT_EQ(screen.events,
                  (std::vector<std::string>{"message", "play closed", "menu shown"}));
        EXPECT_FALSE(view().open);
    }
}

TEST_F(GameTest, FindEmptyInvGivesTheFirstFreeSlotOrZero) {
    StartQuest(MainParts().Sections(Loc(1, "Start")));
    EXPECT_EQ(game.FindEmptyInv(), 1);
    state().Backpack = {4, 0, 0};
    EXPECT_EQ(game.FindEmptyInv(), 2);
    state().Backpack = {4, 5, 6};
    EXPECT_EQ(game.FindEmptyInv(), 0);
}

TEST_F(GameTest, TakingIntoAFullBackpackStopsTheActionOnce) {
    StartQuest(MainParts().Slots("1").Sections(
        Join({Loc(1, "Shop", {"ActNum=2", "Actn_ 1=Buy", "Actn_ 2=Browse"}),
              Act(1, 1, {"*7", "*8", "MPaid"}), Act(1, 2, {"MNice shop", "MReally"})})));
    game.DoIt(ActionRow("Buy"));  // the first take fills the only slot
    EXPECT_EQ(screen.Messages(), (Lines{"Cannot take this item: backpack full"}));
    EXPECT_EQ(screen.boxes[0].title, "MORVANE");
    EXPECT_TRUE(state().StopSteps);
    EXPECT_EQ(state().Backpack, (Slots{7}));
    EXPECT_EQ(view().inventory, (Lines{"B 1:"}));  // item 7 is in no file
    screen.ClearRecords();
    game.DoIt(ActionRow("Browse"));  // the next action runs all its steps
    EXPECT_EQ(screen.Messages(), (Lines{"Nice shop", "Really"}));
    EXPECT_FALSE(state().StopSteps);
}

// A take inside a conditional step stops the action just as a plain take.
TEST_F(GameTest, AConditionalTakeIntoAFullBackpackStopsTheActionToo) {
    StartQuest(MainParts().Slots("1").Sections(
        Join({Loc(1, "Shop", {"ActNum=1", "Actn_ 1=Buy"}), Act(1, 1, {"*7", "::*8", "MPaid"})})));
    game.DoIt(ActionRow("Buy"));
    EXPECT_EQ(screen.Messages(), (Lines{"Cannot take this item: backpack full"}));
    EXPECT_TRUE(state().StopSteps);
    EXPECT_EQ(state().Backpack, (Slots{7}));
}

TEST_F(GameTest, StepsBehindAnEndingStepStillRunAndNothingIsShownAfter) {
    StartQuest(MainParts()
                   .Vars({{"gold", "0"}})
                   .Sections(Join({Loc(1, "Cliff", {"ActNum=1", "Actn_ 1=Jump"}), Loc(2, "Beach"),
                                   Act(1, 1, {"@", "$gold=5", "MStill here", "L2", "@"})})));
    game.DoIt(ActionRow("Jump"));
    EXPECT_EQ(screen.events, (std::vector<std::string>{"play closed", "menu shown", "message"}));
    EXPECT_EQ(screen.Messages(), (Lines{"Still here"}));
    EXPECT_EQ(game.VarValue("gold"), 5);
    EXPECT_EQ(state().CurLoc, 2);
    EXPECT_EQ(view().caption, "Cliff");  // the closed window was not redrawn
    EXPECT_FALSE(view().open);
    // The next game opens the window afresh at its start location.
    screen.ClearRecords();
    ASSERT_TRUE(game.RunQuest());
    EXPECT_EQ(screen.events, (std::vector<std::string>{"play opened", "redraw", "menu hidden"}));
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(view().caption, "Cliff");
}

}  // namespace
}  // namespace morvane::test_support
