/*
 * Tests the player's commands on a running game: DoIt on an action, Move along a compass exit,
 * Look at a backpack item, About, Char, Notes and Quit. Each test writes a small quest with the
 * fixture's MainParts, Loc and Act helpers, starts it, calls one command, and then checks the game
 * state, the view, and the events and messages the screen recorded. Several tests pin down how odd
 * values in the files are read: fractions, leading blanks, missing keys and trailing text.
 */
#include <gtest/gtest.h>

#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

using game::Direction;

TEST_F(GameTest, DoItRunsTheFirstActionWithTheChosenTextEvenIfItsConditionFails) {
    StartQuest(MainParts()
                   .Vars({{"key", "0"}})
                   .Sections(Join({Loc(1, "Door",
                                       {"ActNum=2", "YslA 1=key=1", "Actn_ 1=Open",
                                        "YslA 2=", "Actn_ 2=Open"}),
                                   Act(1, 1, {"MFirst"}), Act(1, 2, {"MSecond"})})));
    // With key 0, action 1's "key=1" fails, so only action 2 is offered, yet DoIt(0) runs action
    // 1: the chosen text picks the first action carrying it, whatever its condition.
    EXPECT_EQ(view().actions, (Lines{"Open"}));  // only the second is offered
    game.DoIt(0);
    EXPECT_EQ(screen.Messages(), (Lines{"First"}));
}

TEST_F(GameTest, DoItWithNothingChosenRunsTheFirstActionWithAnEmptyText) {
    StartQuest(MainParts().Sections(
        Join({Loc(1, "Hall", {"ActNum=3", "Actn_ 1=Wave"}), Act(1, 1, {"MWave"}),
              Act(1, 2, {"MEmpty text"}), Act(1, 3, {"MNot reached"})})));
    // With no choice the text is empty, and action 2, which has no "Actn_" key, is the first whose
    // text is empty; action 3 is never reached, and a redraw comes last.
    game.DoIt(std::nullopt);
    EXPECT_EQ(screen.Messages(), (Lines{"Empty text"}));
    EXPECT_EQ(screen.events.back(), "redraw");
}

TEST_F(GameTest, DoItOnAnActionWithoutStepsOnlyRedraws) {
    StartQuest(
        MainParts().Sections(Join({Loc(1, "Hall", {"ActNum=2", "Actn_ 1=None", "Actn_ 2=Garbled"}),
                                   Lines{"<ACT_ 1_ 1>", "Steps=0", "S 1=MNo"},
                                   Lines{"<ACT_ 1_ 2>", "Steps=many", "S 1=MNo"}})));
    // Both "Steps=0" and an unreadable "Steps=many" give no steps, so "MNo" is never shown.
    game.DoIt(ActionRow("None"));
    game.DoIt(ActionRow("Garbled"));
    EXPECT_EQ(screen.events, (Events{"redraw", "redraw"}));
}

// After a move the next step comes from the new location's action of the
// same index, read from the file where the action was chosen.
TEST_F(GameTest, AStepAfterAMoveIsReadUnderTheNewLocationFromTheOldFile) {
    WriteFile("a.txt", Join({Loc(1, "Quay", {"ActNum=1", "Actn_ 1=Board"}),
                             Act(1, 1, {"L2", "MFirst file", "MNot read"}),
                             Act(2, 1, {"MNot read", "MSecond from a.txt", "MThird from a.txt"})}));
    WriteFile("b.txt", Join({Loc(2, "Ship"), Act(2, 1, {"MNo", "MSecond from b.txt", "MNo"})}));
    StartQuest(MainParts().Res({"a.txt", "b.txt"}));
    // Trace: step 1 "L2" moves to the ship; step 2 is then read from location 2's action 1 in
    // a.txt, giving "Second from a.txt", then step 3; b.txt's copy is never read, although the
    // ship's title comes from b.txt.
    game.DoIt(ActionRow("Board"));
    EXPECT_EQ(screen.Messages(), (Lines{"Second from a.txt", "Third from a.txt"}));
    EXPECT_EQ(view().caption, "Ship");
    EXPECT_EQ(state().LocFile, "b.txt");
    EXPECT_EQ(state().PrevLoc, 1);
}

struct ExitCase {
    // Holds the location the move must end on.
    const char* value;  // nullptr: the key is missing
    std::int16_t arrives_at;
};

TEST_F(GameTest, CompassMovesFollowTheExitValue) {
    // The value is read as a leading number: "2.5" goes to 2 and "3 east" to 3, while " 0", "",
    // "00" and a missing key all go to location 0, since only the exact text "0" is closed.
    for (const ExitCase& c :
         {ExitCase{"3", 3}, ExitCase{" 0", 0}, ExitCase{"", 0}, ExitCase{"00", 0},
          ExitCase{nullptr, 0}, ExitCase{"2.5", 2}, ExitCase{"3 east", 3}}) {
        Lines hall = {"ActNum=0"};
        if (c.value)
            hall.push_back(std::string("NE=") + c.value);
        // The quest is started again for each case, so every move leaves the hall.
        StartQuest(MainParts().Sections(
            Join({Loc(1, "Hall", hall), Loc(0, "Zero"), Loc(2, "Two"), Loc(3, "Three")})));
        // Set to 9 so the check below shows the move overwrote it with the place left.
        state().PrevLoc = 9;
        game.Move(Direction::NE);
        EXPECT_EQ(state().CurLoc, c.arrives_at) << (c.value ? c.value : "missing");
        EXPECT_EQ(state().PrevLoc, 1);
        EXPECT_TRUE(screen.Messages().empty());
    }
}

TEST_F(GameTest, AClosedExitDoesNothingAtAll) {
    StartQuest(MainParts().Sections(Join({Loc(1, "Hall", {"W=0"}), Loc(0, "Zero")})));
    state().PrevLoc = 9;
    game.Move(Direction::W);
    // The exact "0" moves nobody, keeps PrevLoc, and records no event at all, not even a redraw.
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(state().PrevLoc, 9);
    EXPECT_TRUE(screen.events.empty());
}

TEST_F(GameTest, AnExitBeyondSixteenBitsIsReportedAndNobodyMoves) {
    StartQuest(MainParts().Sections(Loc(1, "Hall", {"SW=70000"})));
    state().PrevLoc = 9;
    // 70000 does not fit in 16 bits, so the message quotes the key and the value, and neither
    // CurLoc nor PrevLoc changes.
    game.Move(Direction::SW);
    ASSERT_EQ(screen.Messages().size(), 1u);
    EXPECT_NE(screen.Messages()[0].find("\"SW\""), std::string::npos);
    EXPECT_NE(screen.Messages()[0].find("70000"), std::string::npos);
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(state().PrevLoc, 9);
}

TEST_F(GameTest, LookShowsTheChosenItemAndGoingBackReturns) {
    StartQuest(MainParts().Sections(
        Join({Loc(1, "Hall"), Loc(12, "Old lamp", {"ActNum=1", "Actn_ 1=Put away"}),
              Act(12, 1, {"P"})})));
    state().Backpack = {0, 0, 12};
    game.ShowLocation(1);
    state().PrevLoc = 9;
    // With nothing chosen, Look does nothing.
    game.Look(std::nullopt);
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(state().PrevLoc, 9);
    // The first listed row is backpack slot 3; the item is shown as location 12, with PrevLoc set
    // to the hall, and its "P" step takes the game back to the hall.
    game.Look(0);  // "B 3:Old lamp"
    EXPECT_EQ(state().CurLoc, 12);
    EXPECT_EQ(state().PrevLoc, 1);
    EXPECT_EQ(view().caption, "Old lamp");
    game.DoIt(ActionRow("Put away"));
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(view().caption, "Hall");
}

TEST_F(GameTest, AboutShowsTheAboutTextWhole) {
    StartQuest(MainParts().Header({"About=A=B quest"}).Sections(Loc(1, "Hall")));
    game.About();
    ASSERT_EQ(screen.boxes.size(), 1u);
    // The key is split only at its first "=", so "About=A=B quest" keeps "A=B quest" whole.
    EXPECT_EQ(screen.boxes[0].text, "A=B quest");
    EXPECT_EQ(screen.boxes[0].title, "About");
}

TEST_F(GameTest, CharShowsTheNameAndThePoints) {
    StartQuest(MainParts()
                   .Header({"VarPt=score", "MaxPt= 100"})
                   .Vars({{"score", "5"}})
                   .Sections(Loc(1, "Hall")));
    EXPECT_EQ(game.Char().quest_name, "Test quest");
    // MaxPt's " 100" is shown as written, while the value is formatted with a sign place: 5 shows
    // as " 5" and -2 as "-2".
    EXPECT_EQ(game.Char().points, " 5 of  100");
    game.DoStep("$score=-2");
    EXPECT_EQ(game.Char().points, "-2 of  100");
}

TEST_F(GameTest, NotesLastTheWholeRun) {
    StartQuest(MainParts().Sections(Loc(1, "Hall")));
    EXPECT_EQ(game.Notes(), "");
    // The notes outlive Quit and a new RunQuest, and are also kept in the state's NotesText.
    game.SetNotes("The troll hates bells.\r\nTry the well.");
    game.Quit();
    ASSERT_TRUE(game.RunQuest());
    EXPECT_EQ(game.Notes(), "The troll hates bells.\r\nTry the well.");
    EXPECT_EQ(state().NotesText, game.Notes());
}

TEST_F(GameTest, QuitClosesThePlayWindowAndLaterCommandsDoNothing) {
    StartQuest(MainParts().Sections(Join({Loc(1, "Hall", {"N=2", "ActNum=1", "Actn_ 1=Shout"}),
                                          Loc(2, "Yard"), Act(1, 1, {"MHello"})})));
    game.Quit();
    EXPECT_EQ(screen.events, (Events{"play closed", "menu shown"}));
    EXPECT_FALSE(view().open);
    // After Quit, Move, DoIt and a second Quit add no events and leave the game on location 1.
    game.Move(Direction::N);
    game.DoIt(0);
    game.Quit();
    EXPECT_EQ(screen.events.size(), 2u);
    EXPECT_EQ(state().CurLoc, 1);
}

}  // namespace
}  // namespace morvane::test_support
