/*
 * Tests UndoHistory, which runs each game command through Run and later steps back over it with
 * Undo, using a small two-room quest and a recording screen. Each test starts the quest fresh,
 * sends commands through the fixture's Run, and compares the restored state with Expect. The tests
 * cover how far the history reaches and what it records: only commands that change the game count
 * as levels, and a command that ends the game empties the history. They also check what Undo
 * keeps: notes written after a command, and the files on disk. SameGameTest pins down which
 * GameState fields count for that comparison.
 */
#include "game/undo_history.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

using game::UndoHistory;

// Two rooms joined north and south; the hall's actions change the
// variables and the backpack, save the game, or end it.
MainParts TwoRooms() {
    // In the tests, "Take the lamp" turns gold 5 into 8 and luck 1 into 9 and puts item 3 in the
    // first backpack slot. "Shout" only shows a message, and the Hall's "S=0" is a closed exit.
    return MainParts()
        .Header({"VarShowed=gold"})
        .Vars({{"gold", "5"}, {"luck", "1"}})
        .Sections(
            Join({Loc(1, "Hall",
                      {"N=2", "S=0", "ActNum=4", "Actn_ 1=Take the lamp", "Actn_ 2=Shout",
                       "Actn_ 3=Rest", "Actn_ 4=Jump"}),
                  Act(1, 1, {"#gold+3", "$luck=9", "*3"}), Act(1, 2, {"MEcho!"}), Act(1, 3, {"S"}),
                  Act(1, 4, {"@"}), Loc(2, "Yard", {"S=1"}), Loc(3, "Lamp")}));
}

// Starts a fresh quest for every test and binds a history to the fixture's game.
class UndoHistoryTest : public GameTest {
  protected:
    void SetUp() override { StartQuest(TwoRooms()); }
    // Variable values in their declared order, here {gold, luck}.
    std::vector<std::int16_t> Values() {
        std::vector<std::int16_t> values;
        for (const auto& var : state().Vars)
            values.push_back(var.Value);
        return values;
    }
    // The commands the tests expect to be undoable all go through here. Game calls made directly,
    // such as SetNotes, are not counted by Levels in these tests.
    void Run(const std::function<void()>& command) { history.Run(command); }
    // SameGame ignores the notes and the stop flag, as SameGameTest shows, so Expect passes even
    // when those differ. The two location checks name the room numbers if the state differs.
    void Expect(const game::GameState& was) {
        EXPECT_TRUE(game::SameGame(state(), was));
        EXPECT_EQ(state().CurLoc, was.CurLoc);
        EXPECT_EQ(state().PrevLoc, was.PrevLoc);
    }

    // Bound to the base fixture's game, which is built before this member.
    UndoHistory history{game};
};

// Undoing one move returns to the Hall and redraws it exactly once: the only screen event is
// "redraw", with one drawn view captioned "Hall". The history is then empty again.
TEST_F(UndoHistoryTest, UndoAfterAMoveGoesBackToTheRoomAndRedrawsIt) {
    const game::GameSnapshot before = game.Snapshot();
    Run([&] { game.Move(game::Direction::N); });
    ASSERT_EQ(view().caption, "Yard");
    screen.ClearRecords();
    EXPECT_TRUE(history.Undo());
    Expect(before.state);
    EXPECT_EQ(view().caption, "Hall");
    EXPECT_EQ(view().actions, before.view.actions);
    EXPECT_EQ(screen.events, (Events{"redraw"}));
    ASSERT_EQ(screen.drawn.size(), 1u);
    EXPECT_EQ(screen.drawn[0].caption, "Hall");
    EXPECT_EQ(history.Levels(), 0u);
}

// The notes are set after the command and outside Run, so Undo leaves them as they are. The status
// shows gold because of VarShowed=gold: " 8" after the action, " 5" after undo.
TEST_F(UndoHistoryTest, UndoAfterAnActionRestoresVariablesAndBackpackButKeepsTheNotes) {
    Run([&] { game.DoIt(ActionRow("Take the lamp")); });
    ASSERT_EQ(Values(), (Numbers{8, 9}));
    ASSERT_EQ(state().Backpack, (Numbers{3, 0, 0}));
    ASSERT_EQ(view().status, " 8");
    game.SetNotes("the lamp was in the hall");
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(Values(), (Numbers{5, 1}));
    EXPECT_EQ(state().Backpack, (Numbers{0, 0, 0}));
    EXPECT_EQ(view().status, " 5");
    EXPECT_TRUE(view().inventory.empty());
    EXPECT_EQ(game.Notes(), "the lamp was in the hall");
}

// None of the three commands is recorded. When Undo then fails, it shows exactly one plain message
// box titled "Undo", not a warning, and the game is unchanged.
TEST_F(UndoHistoryTest, NothingToUndoIsSaidAndChangesNothing) {
    const game::GameSnapshot before = game.Snapshot();
    // Commands that change nothing leave nothing to undo: a closed exit, a
    // message, a redraw with nothing chosen.
    Run([&] { game.Move(game::Direction::S); });
    Run([&] { game.DoIt(ActionRow("Shout")); });
    Run([&] { game.DoIt(std::nullopt); });
    EXPECT_EQ(history.Levels(), 0u);
    screen.ClearRecords();
    EXPECT_FALSE(history.Undo());
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].kind, "message");
    EXPECT_EQ(screen.boxes[0].text, "There is nothing to undo.");
    EXPECT_EQ(screen.boxes[0].title, "Undo");
    EXPECT_FALSE(screen.boxes[0].warning);
    EXPECT_EQ(screen.events, (Events{"message"}));
    Expect(before.state);
}

// There are three levels, undone newest first. After the first undo the player is still in room 1,
// because the action was taken back in the Hall after returning from the Yard.
TEST_F(UndoHistoryTest, StepsBackOneCommandAtATime) {
    const game::GameState start = state();
    Run([&] { game.Move(game::Direction::N); });
    const game::GameState in_yard = state();
    Run([&] { game.Move(game::Direction::S); });
    Run([&] { game.DoIt(ActionRow("Take the lamp")); });
    EXPECT_EQ(history.Levels(), 3u);
    history.Undo();
    EXPECT_EQ(Values(), (Numbers{5, 1}));
    EXPECT_EQ(state().CurLoc, 1);
    history.Undo();
    Expect(in_yard);
    history.Undo();
    Expect(start);
    EXPECT_FALSE(history.Undo());
}

// states[i] is the state before command i. The moves alternate N and S, so every command changes
// the room. Of 105 levels only kMostLevels remain: undoing 104 down to 5 is 100 steps, and the
// oldest five are lost. The 101st undo fails and leaves the game in states[5].
TEST_F(UndoHistoryTest, KeepsTheLastHundredCommands) {
    std::vector<game::GameState> states;
    for (int i = 0; i < 105; ++i) {
        states.push_back(state());
        Run([&] { game.Move(i % 2 == 0 ? game::Direction::N : game::Direction::S); });
    }
    EXPECT_EQ(history.Levels(), UndoHistory::kMostLevels);
    for (int i = 104; i >= 5; --i) {
        ASSERT_TRUE(history.Undo()) << i;
        Expect(states[i]);
    }
    EXPECT_FALSE(history.Undo());
    Expect(states[5]);
}

// Two moves are recorded, but the "Jump" action closes play and leaves zero levels, so nothing
// before the end can be reached again.
TEST_F(UndoHistoryTest, ACommandThatEndsTheGameLeavesNothingToUndo) {
    Run([&] { game.Move(game::Direction::N); });
    Run([&] { game.Move(game::Direction::S); });
    Run([&] { game.DoIt(ActionRow("Jump")); });
    EXPECT_FALSE(view().open);
    EXPECT_EQ(history.Levels(), 0u);
    screen.ClearRecords();
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(screen.Messages(), Lines{"There is nothing to undo."});
    EXPECT_FALSE(view().open);  // the ended game stays ended
}

TEST_F(UndoHistoryTest, NeverTouchesFiles) {
    // A save is no change of the game, and undoing the move behind it
    // neither removes the saved file nor reads the quest again.
    screen.AnswerInput("keep.sav");
    // The file name is queued before the save action. The save records no level, so only the later
    // move is undoable.
    Run([&] { game.DoIt(ActionRow("Rest")); });
    EXPECT_EQ(history.Levels(), 0u);
    Run([&] { game.Move(game::Direction::N); });
    const std::string saved = ReadBytes(dir.File("keep.sav"));
    // Removing the quest file shows that Undo restores the Hall with its four actions without
    // reading main.txt.
    std::filesystem::remove(dir.File("main.txt"));
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(view().caption, "Hall");
    EXPECT_EQ(view().actions.size(), 4u);
    EXPECT_EQ(ReadBytes(dir.File("keep.sav")), saved);
    EXPECT_FALSE(std::filesystem::exists(dir.File("main.txt")));
}

// b differs from a only in the notes and the stop flag, and still counts as the same game. Each of
// the six changes alters one other field, and any one of them makes the games differ.
TEST(SameGameTest, NotesAndTheStopFlagDoNotCountEverythingElseDoes) {
    game::GameState a;
    a.Vars = {{"gold", 1}};
    a.Backpack = {0, 4};
    game::GameState b = a;
    b.NotesText = "notes";
    b.StopSteps = true;
    EXPECT_TRUE(game::SameGame(a, b));
    const std::vector<std::function<void(game::GameState&)>> changes = {
        [](game::GameState& s) { s.CurLoc = 2; },
        [](game::GameState& s) { s.PrevLoc = 2; },
        [](game::GameState& s) { s.Vars[0].Value = 2; },
        [](game::GameState& s) { s.Vars[0].Name = "luck"; },
        [](game::GameState& s) { s.Backpack[0] = 3; },
        [](game::GameState& s) { s.LocFile = "other.txt"; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        game::GameState changed = a;
        changes[i](changed);
        EXPECT_FALSE(game::SameGame(a, changed)) << "change " << i;
    }
}

}  // namespace
}  // namespace morvane::test_support
