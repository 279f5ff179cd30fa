/*
 * Runs single quest steps through the game and checks the variables, backpack slots, location pair
 * and messages afterwards. Table rows are StepCase values built by chaining setters on Step(...),
 * stating only what differs from the defaults. StepTable runs each row against a fresh quest
 * declaring gold, a, b and luck. A second table checks that results beyond 16 bits are reported
 * and discarded. The remaining tests cover winning, finding a free slot, a full backpack halting
 * an action, and steps that keep running after the play window closes.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>

#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

using Slots = std::vector<std::int16_t>;
using Values = std::vector<std::int16_t>;
using VarValues = std::map<std::string, std::int16_t>;

// The variables every step case starts from, in this order.
const std::vector<std::string> kNames = {"gold", "a", "b", "luck"};

// One row of the step table, built from its name and steps and stating only
// what differs from the defaults: every variable 0, an empty backpack of
// three slots, no random draws; afterwards the variables and the backpack as
// they started, CurLoc 1 and PrevLoc 0 (CurLoc starts at 1, PrevLoc at 0),
// and no message.
struct StepCase {
    const char* name;
    Lines steps;
    VarValues start;
    Slots backpack = {0, 0, 0};
    // Each value is queued in order on the fixture's random generator, and the test checks that
    // exactly this many are drawn.
    std::vector<double> draws;  // what the generator hands out
    VarValues changed;          // the variables whose value the steps change
    // Left empty, it means the backpack is expected to end as it started.
    std::optional<Slots> slots;
    std::int16_t cur = 1;
    std::int16_t prev = 0;
    Lines messages;

    // Each setter replaces its field whole and returns the row, so calls chain after Step(...).
    StepCase& With(VarValues values) { return Set(start, std::move(values)); }
    StepCase& Carrying(Slots items) { return Set(backpack, std::move(items)); }
    StepCase& Draws(std::vector<double> values) { return Set(draws, std::move(values)); }
    StepCase& Gives(VarValues values) { return Set(changed, std::move(values)); }
    StepCase& Leaves(Slots items) { return Set(slots, std::optional<Slots>(std::move(items))); }
    StepCase& EndsAt(std::int16_t location, std::int16_t previous) {
        cur = location;
        prev = previous;
        return *this;
    }
    StepCase& Says(Lines texts) { return Set(messages, std::move(texts)); }

    // The variables' values at the start and at the end, in kNames' order.
    Values StartValues() const { return InOrder(start, {}); }
    Values EndValues() const { return InOrder(start, changed); }
    Slots EndSlots() const { return slots.value_or(backpack); }

  private:
    template <typename Field, typename Value>
    StepCase& Set(Field& field, Value value) {
        field = std::move(value);
        return *this;
    }
    // A name found in over wins, then base, then 0. With start {a:1, b:2} and changed {a:2}, the
    // result for gold, a, b, luck is 0, 2, 2, 0.
    static Values InOrder(const VarValues& base, const VarValues& over) {
        Values values;
        for (const std::string& name : kNames) {
            const auto changed = over.find(name);
            const auto found = base.find(name);
            values.push_back(changed != over.end() ? changed->second
                             : found != base.end() ? found->second
                                                   : 0);
        }
        return values;
    }
};

StepCase Step(const char* name, Lines steps) {
    StepCase row;
    row.name = name;
    row.steps = std::move(steps);
    return row;
}

// gtest calls this to print a parameter, so a failing row is named by its name.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

// A take fills the first zero slot, and item 0 is not stored. A remove clears only the first slot
// equal to its number, and 2.5 matches no slot holding 2. Set with no number gives 0. Steps naming
// an undeclared variable, as target or source, change nothing. A conditional needs every &-joined
// test to hold, and its inner message loses its colons.
const std::vector<StepCase>& StepCases() {
    // Numbers round half to even: "L2.5" gives 2 and "L3.5" gives 4. Gold 1 plus 2.5 is 3.5, which
    // gives 4; gold 2 plus 2.5 is 4.5, which also gives 4; 7 times 0.5 is 3.5, which gives 4. A
    // random step adds the draw times the range with the fraction dropped. Luck 10 with draw 0.99
    // and range 6 gets 5.94, cut to 5, ending at 15. Range -6 with draw 0.5 gives -3. A draw is
    // taken even when the range is 0 or missing or the target is undeclared.
    static const std::vector<StepCase> cases = {
        Step("go to", {"L5"}).EndsAt(5, 1),
        Step("go to and back", {"L5", "P"}).EndsAt(1, 5),
        Step("back twice", {"L5", "P", "P"}).EndsAt(5, 1),
        Step("go nowhere", {"L"}).EndsAt(0, 1),
        Step("location rounds half to even", {"L2.5"}).EndsAt(2, 1),
        Step("location rounds half up to even", {"L3.5"}).EndsAt(4, 1),
        Step("add rounds to even down", {"#gold+2.5"}).With({{"gold", 1}}).Gives({{"gold", 4}}),
        Step("add rounds to even up", {"#gold+2.5"}).With({{"gold", 2}}).Gives({{"gold", 4}}),
        Step("subtract by adding", {"#gold+-5"}).With({{"gold", 7}}).Gives({{"gold", 2}}),
        Step("halve 5", {"#gold*0.5"}).With({{"gold", 5}}).Gives({{"gold", 2}}),
        Step("halve 7", {"#gold*0.5"}).With({{"gold", 7}}).Gives({{"gold", 4}}),
        Step("change without operator", {"#gold"}).With({{"gold", 7}}),
        Step("second part names a+2", {"#a+2*3"}).With({{"a", 1}}).Gives({{"a", 3}}),
        Step("set", {"$gold=12"}).Gives({{"gold", 12}}),
        Step("set without =", {"$gold"}).With({{"gold", 9}}).Gives({{"gold", 0}}),
        Step("set empty", {"$gold="}).With({{"gold", 9}}).Gives({{"gold", 0}}),
        Step("set no number", {"$gold=abc"}).With({{"gold", 9}}).Gives({{"gold", 0}}),
        Step("take fills the first free slot", {"*7"}).Carrying({0, 5, 0}).Leaves({7, 5, 0}),
        Step("take item 0", {"*0"}).Carrying({0, 5, 0}),
        Step("take twice", {"*7", "*7"}).Leaves({7, 7, 0}),
        Step("remove frees the first match", {"R5"}).Carrying({5, 3, 5}).Leaves({0, 3, 5}),
        Step("remove a fraction", {"R2.5"}).Carrying({2, 3, 0}),
        Step("remove absent item", {"R9"}).Carrying({5, 3, 5}),
        Step("copy", {"Va=b"}).With({{"a", 1}, {"b", 2}}).Gives({{"a", 2}}),
        Step("copy both ways", {"Va=b", "Vb=a"}).With({{"a", 1}, {"b", 2}}).Gives({{"a", 2}}),
        Step("double", {"Vgold+gold"}).With({{"gold", 3}}).Gives({{"gold", 6}}),
        Step("square", {"Vgold*gold"}).With({{"gold", -3}}).Gives({{"gold", 9}}),
        Step("add another", {"Va+b"}).With({{"a", 1}, {"b", -4}}).Gives({{"a", -3}}),
        Step("conditional holds", {":a=1&b=2:L3"}).With({{"a", 1}, {"b", 2}}).EndsAt(3, 1),
        Step("conditional fails", {":a=1&b=2:L3"}).With({{"a", 1}}),
        Step("empty condition", {"::L5"}).EndsAt(5, 1),
        Step("no inner step", {":a=0"}),
        Step("conditional message loses colons", {":a=1:MNote: open"})
            .With({{"a", 1}})
            .Says({"Note open"}),
        Step("message", {"M Hello, world "}).Says({" Hello, world "}),
        Step("empty message", {"M"}).Says({""}),
        Step("lower-case l", {"l5"}),
        Step("empty step", {""}),
        Step("unknown letter", {"Xgold=5"}),
        Step("random top", {"rluck*6"}).With({{"luck", 10}}).Draws({0.99}).Gives({{"luck", 15}}),
        Step("random bottom", {"rluck*6"}).With({{"luck", 10}}).Draws({0.0}),
        Step("random times 1", {"rluck*1"}).Draws({0.99}),
        Step("random times 0", {"rluck*0"}).Draws({0.99}),
        Step("random without *", {"rluck"}).Draws({0.99}),
        Step("random negative range", {"rluck*-6"}).Draws({0.5}).Gives({{"luck", -3}}),
        Step("undeclared targets", {"#nobody+1", "$nobody=3", "Vnobody=gold", "rnobody*6"})
            .With({{"gold", 4}})
            .Draws({0.5}),
        Step("undeclared source", {"Vgold=nobody", "Vgold+nobody", "Vgold*nobody"})
            .With({{"gold", 4}}),
    };
    return cases;
}

// The fixture supplies a fresh game and screen for each row; the parameter supplies the row.
class StepTable : public GameTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTable, ChangesTheStateAsTheCommandSays) {
    const StepCase& c = GetParam();
    std::vector<std::pair<std::string, std::string>> vars;
    const Values start = c.StartValues();
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        vars.push_back({kNames[i], std::to_string(start[i])});
    }
    // Declares the four variables with the row's start values in kNames' order, and one location
    // numbered 1.
    StartQuest(MainParts().Vars(vars).Sections(Loc(1, "Start")));
    // Overwrites the backpack after the quest starts, so the row's slot count applies instead of
    // the quest's.
    state().Backpack = c.backpack;
    // Pins PrevLoc at 0 so every row's expected pair starts from CurLoc 1, PrevLoc 0.
    state().PrevLoc = 0;
    for (const double draw : c.draws)
        random->Queue(draw);

    // Steps run one after another on the same state, so "P" after "L5" swaps the pair back to 1
    // and 5.
    for (const std::string& step : c.steps)
        game.DoStep(step);

    Values values;
    for (const auto& name : kNames)
        values.push_back(game.VarValue(name));
    EXPECT_EQ(values, c.EndValues());
    EXPECT_EQ(state().Backpack, c.EndSlots());
    EXPECT_EQ(state().CurLoc, c.cur);
    EXPECT_EQ(state().PrevLoc, c.prev);
    EXPECT_EQ(screen.Messages(), c.messages);
    // Every box a step shows here must be titled MORVANE.
    for (const auto& box : screen.boxes)
        EXPECT_EQ(box.title, "MORVANE");
    // No row takes into a full backpack or ends the game, so the stop flag must stay clear and the
    // window must stay open.
    EXPECT_FALSE(state().StopSteps);
    // Counts draws, so a step that draws without using the value is still caught.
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
    // Gold starts at 300 so the sums and products below pass 16 bits. One draw of 0.5 is queued
    // for the random row.
    StartQuest(MainParts().Vars({{"gold", "300"}}).Sections(Loc(1, "Start")));
    random->Queue(0.5);
    // A PrevLoc of 9 differs from anything the steps could write, so an L step that moved anything
    // before giving up would show.
    state().PrevLoc = 9;
    game.DoStep(GetParam().step);
    ASSERT_EQ(screen.boxes.size(), 1u);
    const std::string& text = screen.boxes[0].text;
    // The box text must name both the step and the out-of-range value it computed.
    EXPECT_NE(text.find(GetParam().step), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().value_shown), std::string::npos) << text;
    EXPECT_TRUE(screen.boxes[0].warning);
    EXPECT_EQ(game.VarValue("gold"), 300);
    EXPECT_EQ(state().Backpack, (Slots{0, 0, 0}));
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(state().PrevLoc, 9);
}

// The shown values trace from gold 300: 300+40000=40300, 300*-200=-60000, 300*300=90000 and
// 300+0.5*100000=50300. "$gold=32767.5" shows the unrounded value, which rounds half to even to
// 32768.
INSTANTIATE_TEST_SUITE_P(
    Steps, OverflowTable,
    ::testing::Values(OverflowCase{"#gold+40000", "40300"}, OverflowCase{"#gold*-200", "-60000"},
                      OverflowCase{"$gold=32767.5", "32767.5"}, OverflowCase{"Vgold*gold", "90000"},
                      OverflowCase{"rgold*100000", "50300"}, OverflowCase{"L40000", "40000"},
                      OverflowCase{"*-40000", "-40000"}));

// The points come from the variable that VarPt names. A value that is not negative gets an extra
// blank after "take", so 40 shows as "  40" but -3 as " -3". An undeclared VarPt variable shows 0.
// The box comes first, then the play window closes and the menu shows.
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

// Slots are numbered from 1, so 0 can mean the backpack is full. A fresh quest's first slot is
// free.
TEST_F(GameTest, FindEmptyInvGivesTheFirstFreeSlotOrZero) {
    StartQuest(MainParts().Sections(Loc(1, "Start")));
    EXPECT_EQ(game.FindEmptyInv(), 1);
    state().Backpack = {4, 0, 0};
    EXPECT_EQ(game.FindEmptyInv(), 2);
    state().Backpack = {4, 5, 6};
    EXPECT_EQ(game.FindEmptyInv(), 0);
}

// With one slot, "*7" fills it and "*8" fails. The failure message shows, StopSteps is set and
// "MPaid" never runs. The next action runs in full and leaves the flag clear.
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

// "@" closes the play window and shows the menu at once, yet the steps after it still set gold,
// show a message and move to location 2. The second "@" adds no further events, and the closed
// window keeps the caption it had.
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
    // RunQuest starts a new game at location 1, reopening and redrawing the window and hiding the
    // menu.
    ASSERT_TRUE(game.RunQuest());
    EXPECT_EQ(screen.events, (std::vector<std::string>{"play opened", "redraw", "menu hidden"}));
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(view().caption, "Cliff");
}

}  // namespace
}  // namespace morvane::test_support
