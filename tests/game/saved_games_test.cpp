/*
 * Tests the save step and Load Game on a quest of three slots and three variables. A saved game
 * holds one number per line, ended by CR LF: current location, previous location, each slot, then
 * each variable's value. Numbers that are not negative carry a leading blank. Saving asks for a
 * name, asks again before overwriting, writes into SavedGamesDir and warns on failure. Loading
 * reads each line as a number and leaves state, variables and view as they were when it refuses a
 * file. SavedGameTest writes the resource file and starts the quest before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

// A quest with three slots and three variables, two of them named alike.
MainParts SaveQuest() {
    // Location 1's only action moves to location 5, which lives in places.txt. Act(5, 1) carries
    // the steps that follow the move: its second step changes luck and its third saves. Steps
    // marked "not read" must never run.
    return MainParts()
        .Res({"places.txt"})
        .Vars({{"gold", "1"}, {"luck", "2"}, {"gold", "3"}})
        .Sections(Join({Loc(1, "Start", {"ActNum=1", "Actn_ 1=Rest"}),
                        Act(1, 1, {"L5", "not read", "not read"}),
                        Act(5, 1, {"not read", "#luck+-6", "S"})}));
}

class SavedGameTest : public GameTest {
  protected:
    void SetUp() override {
        // Locations 5, 3 and 12 come from the resource file, so loading a save at location 5 needs
        // ResFiles to be kept.
        WriteFile("places.txt", Join({Loc(5, "Cave"), Loc(3, "Hill"), Loc(12, "Torch")}));
        StartQuest(SaveQuest());
    }
    // Variable values in quest order, for whole-list comparisons.
    Numbers Values() {
        Numbers values;
        for (const auto& var : state().Vars)
            values.push_back(var.Value);
        return values;
    }
};

TEST_F(SavedGameTest, TheSaveStepWritesTheStateOfItsMomentOneNumberALine) {
    // A backpack with a negative item and a variable at the 16-bit maximum test the sign and width
    // of each written line.
    state().Backpack = {12, 0, -7};
    state().Vars[2].Value = 32767;
    state().PrevLoc = 3;
    screen.AnswerInput("game1.sav");
    // After "L5" the action goes on with step 2 of Act(5, 1): luck 2 plus -6 gives -4, then "S"
    // saves. The move sets PrevLoc to 1, overwriting the 3.
    game.DoIt(ActionRow("Rest"));
    ASSERT_FALSE(screen.boxes.empty());
    EXPECT_EQ(screen.boxes[0].kind, "input");
    EXPECT_EQ(screen.boxes[0].text, "Enter filename");
    EXPECT_EQ(screen.boxes[0].title, "Saving");
    // CurLoc 5 and luck -4 as the step found them, in the middle of the
    // action; PrevLoc from the move.
    EXPECT_EQ(ReadBytes(dir.File("game1.sav")),
              CrLfLines({" 5", " 1", " 12", " 0", "-7", " 1", "-4", " 32767"}));
    EXPECT_EQ(screen.Messages(), Lines{});  // no message follows a save
    EXPECT_TRUE(screen.ScriptDone());
}

// A front end may keep saved games out of the quest folder: the save, the
// overwrite question and Load Game all meet in the folder it names.
TEST_F(SavedGameTest, SavedGamesGoWhereTheFrontEndDirectsThem) {
    TempDir elsewhere;
    // Saves now go to the other folder. The quest folder's entry count, taken next, must not
    // change.
    game.SetSavedGamesDir(elsewhere.path().string());
    const auto quest_before = std::distance(std::filesystem::directory_iterator(dir.path()),
                                            std::filesystem::directory_iterator());
    // Moves to location 5 so the later load has a location to check.
    game.ShowLocation(5);
    screen.AnswerInput("game1.sav");
    game.SaveGame();
    EXPECT_TRUE(std::filesystem::exists(elsewhere.File("game1.sav")));
    screen.AnswerInput("game1.sav");
    screen.AnswerYesNo(true);  // it is there now: the question comes
    game.SaveGame();
    // Neither save nor the answered overwrite question added anything to the quest folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              quest_before);
    game.Quit();
    screen.ClearRecords();
    screen.AnswerInput("game1.sav");
    ASSERT_TRUE(game.LoadGame());
    EXPECT_EQ(state().CurLoc, 5);
    EXPECT_TRUE(screen.ScriptDone());
    // The empty text is the quest folder again.
    game.SetSavedGamesDir("");
    // SavedGamesDir reports the quest folder once the setting is cleared.
    EXPECT_EQ(game.SavedGamesDir(), state().QuestDir);
}

TEST_F(SavedGameTest, SaveThenLoadRestoresEveryNumber) {
    state().Backpack = {12, 0, -7};
    // -32768 and 32767 are the ends of the 16-bit range. Both must survive the round trip.
    state().Vars[0].Value = -32768;
    state().Vars[1].Value = 77;
    state().Vars[2].Value = 32767;
    game.ShowLocation(5);
    // Set after ShowLocation so the saved previous location is 3, not what the move left.
    state().PrevLoc = 3;
    screen.AnswerInput("game1.sav");
    game.SaveGame();
    // Play on, then leave.
    game.DoStep("$luck=0");
    game.DoStep("*12");
    game.ShowLocation(1);
    game.Quit();
    screen.ClearRecords();

    screen.AnswerInput("game1.sav");
    ASSERT_TRUE(game.LoadGame());
    EXPECT_EQ(screen.boxes[0].title, "Loading");
    EXPECT_EQ(state().CurLoc, 5);
    // A load also makes the saved location the start location.
    EXPECT_EQ(state().StartLoc, 5);
    EXPECT_EQ(state().PrevLoc, 3);
    EXPECT_EQ(state().Backpack, (Numbers{12, 0, -7}));
    EXPECT_EQ(Values(), (Numbers{-32768, 77, 32767}));
    // The third variable keeps its own name although it repeats the first one's.
    EXPECT_EQ(state().Vars[2].Name, "gold");
    EXPECT_EQ(state().ResFiles, (Lines{"places.txt"}));
    EXPECT_EQ(view().caption, "Cave");
    // A load shows only the input box, then opens play, with no message.
    EXPECT_EQ(screen.events, (Events{"input", "play opened", "redraw", "menu hidden"}));
    EXPECT_EQ(random->seeds.size(), 2u);
}

TEST_F(SavedGameTest, AnExistingFileIsOverwrittenOnlyAfterYes) {
    const std::string file = dir.Write("old.sav", "keep me\r\n");
    screen.AnswerInput("old.sav");
    // The first answer refuses the overwrite, so the file keeps its bytes.
    screen.AnswerYesNo(false);
    game.SaveGame();
    EXPECT_EQ(ReadBytes(file), "keep me\r\n");
    ASSERT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[1].kind, "yesno");
    // The exact text, missing blank included, is what the screen must show.
    EXPECT_EQ(screen.boxes[1].text, "File already exists.overwrite");
    EXPECT_EQ(screen.boxes[1].title, "Saving");
    screen.AnswerInput("old.sav");
    screen.AnswerYesNo(true);
    game.SaveGame();
    // After yes, the state of a fresh start: location 1, no previous location, three empty slots
    // and the starting values 1, 2, 3.
    EXPECT_EQ(ReadBytes(file), CrLfLines({" 1", " 0", " 0", " 0", " 0", " 1", " 2", " 3"}));
    EXPECT_TRUE(screen.ScriptDone());
}

TEST_F(SavedGameTest, AnEmptyNameSavesNothing) {
    screen.AnswerInput("");
    game.SaveGame();
    // The input box and one message, with no overwrite question.
    EXPECT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[1].title, "Saving");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2u);  // main.txt and places.txt only
}

TEST_F(SavedGameTest, AFailedWriteIsReported) {
    dir.Write("notafolder", "x");
    // A regular file used as a folder makes the write fail, which must end in a warning.
    screen.AnswerInput("notafolder/game.sav");
    game.SaveGame();
    ASSERT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[1].title, "Saving");
    EXPECT_TRUE(screen.boxes[1].warning);
    EXPECT_NE(screen.boxes[1].text.find("not saved"), std::string::npos);
}

TEST_F(SavedGameTest, LoadReadsEachLineAsANumberAndIgnoresTheRest) {
    // Lines are read as numbers, with trailing text ignored. " 5 " gives 5, "3abc" gives 3, the
    // empty line gives 0 and " 2.5" gives 2. Lines after the eighth ("extra") are ignored.
    dir.Write("hand.sav", " 5 \n3abc\n\n 2.5\r\n-1\r\n7\r\n-8 \r\n9\r\nextra\r\n");
    screen.AnswerInput("hand.sav");
    ASSERT_TRUE(game.LoadGame());
    EXPECT_EQ(state().CurLoc, 5);
    EXPECT_EQ(state().PrevLoc, 3);
    EXPECT_EQ(state().Backpack, (Numbers{0, 2, -1}));
    EXPECT_EQ(Values(), (Numbers{7, -8, 9}));
}

// A save of the quest before its last variable was added at the end of the
// list: it loads, and the new variable starts at its initial value.
TEST_F(SavedGameTest, ASaveFromBeforeAVariableWasAddedAtTheEndLoadsItAtItsInitialValue) {
    // Seven lines: the first variable gets 7 and the second -8. The missing third takes its
    // starting value 3, not the value it held before the load.
    dir.Write("old.sav", CrLfLines({" 5", " 3", " 12", " 0", " 0", " 7", "-8"}));
    game.DoStep("$gold=40");
    game.Quit();
    screen.AnswerInput("old.sav");
    ASSERT_TRUE(game.LoadGame());
    EXPECT_EQ(state().CurLoc, 5);
    EXPECT_EQ(state().Backpack, (Numbers{12, 0, 0}));
    EXPECT_EQ(Values(), (Numbers{7, -8, 3}));
}

struct BadLoadCase {
    const char* name;
    const char* answer;    // the typed file name
    const char* contents;  // nullptr: no such file
    const char* says;      // part of the message
};

void PrintTo(const BadLoadCase& c, std::ostream* out) {
    *out << c.name;
}

class BadLoadTable : public SavedGameTest, public ::testing::WithParamInterface<BadLoadCase> {};

// The game is changed before quitting, so a refused load can be told apart from a fresh start.
TEST_P(BadLoadTable, SaysWhyAndChangesNothing) {
    const BadLoadCase& c = GetParam();
    if (c.contents)
        dir.Write("bad.sav", c.contents);
    game.DoStep("*12");
    game.DoStep("$luck=50");
    game.Quit();
    const auto before = state();
    screen.ClearRecords();
    screen.AnswerInput(c.answer);
    EXPECT_FALSE(game.LoadGame());
    EXPECT_EQ(screen.events, (Events{"input", "message"}));
    EXPECT_EQ(screen.boxes[1].title, "Loading");
    EXPECT_TRUE(screen.boxes[1].warning);
    EXPECT_NE(screen.boxes[1].text.find(c.says), std::string::npos) << screen.boxes[1].text;
    EXPECT_EQ(state().Backpack, before.Backpack);
    // Values as changed before the load: the starting 1 and 3, with luck at 50.
    EXPECT_EQ(Values(), (Numbers{1, 50, 3}));
    EXPECT_EQ(state().CurLoc, before.CurLoc);
    EXPECT_EQ(state().PrevLoc, before.PrevLoc);
    EXPECT_EQ(state().StartLoc, before.StartLoc);
    EXPECT_FALSE(view().open);
}

// The cases cover an empty name, a missing file, a folder, a file that ends inside the slots, an
// empty file, and a value beyond the 16-bit range. The last is reported with its line number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLoadTable,
    ::testing::Values(BadLoadCase{"empty name", "", nullptr, "No file name"},
                      BadLoadCase{"missing file", "bad.sav", nullptr, "bad.sav"},
                      BadLoadCase{"a folder", ".", nullptr, "is a folder"},
                      BadLoadCase{"shorter than its slots", "bad.sav", " 5\r\n 3\r\n 0\r\n 0\r\n",
                                  "holds 4 lines"},
                      BadLoadCase{"empty file", "bad.sav", "", "holds 0 lines"},
                      BadLoadCase{"number too big", "bad.sav",
                                  " 5\r\n 3\r\n 0\r\n 40000\r\n 0\r\n 1\r\n 2\r\n 3\r\n",
                                  "Line 4 of bad.sav: 40000"}));

// ok.sav fits the quest as started. Only the rewritten main file, with an unreadable BPSlots,
// makes the load fail.
TEST_F(SavedGameTest, LoadRefusesAMainFileThatCannotSizeTheTables) {
    dir.Write("ok.sav", CrLfLines({" 5", " 3", " 0", " 0", " 0", " 1", " 2", " 3"}));
    game.Quit();
    dir.Write("main.txt", MainText(SaveQuest().Slots("lots")));
    screen.ClearRecords();
    screen.AnswerInput("ok.sav");
    EXPECT_FALSE(game.LoadGame());
    EXPECT_NE(screen.Messages()[0].find("\"BPSlots\""), std::string::npos);
    // The backpack keeps the three slots of the quest as started.
    EXPECT_EQ(state().Backpack.size(), 3u);
    EXPECT_FALSE(view().open);
}

}  // namespace
}  // namespace morvane::test_support
