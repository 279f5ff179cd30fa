// A save is whole or not written at all: targets that are no files, a main
// file whose counts cannot be read, a failing disk, memory running out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <random>
#include <sstream>

#include "game/saved_game_file.h"
#include "shared/atomic_file.h"
#include "tests/game/quest_fixture.h"
#include "tests/support/file_rights_of_nobody.h"

namespace morvane::test_support {
namespace {

// Seven lines fit FaultQuest's default of three slots and two variables: location 5, previous
// location 3, three empty slots, then gold and luck both 9. Tests compare it byte for byte after
// failed saves.
const char kOldSave[] = " 5\r\n 3\r\n 0\r\n 0\r\n 0\r\n 9\r\n 9\r\n";  // a good 7-line save

// The only action adds to luck before its save step and to gold after it. The out-of-memory test
// relies on luck having changed when the save's question comes.
MainParts FaultQuest() {
    return MainParts()
        .Vars({{"gold", "1"}, {"luck", "2"}})
        .Sections(Join({Loc(1, "Start", {"ActNum=1", "Actn_ 1=Save"}),
                        Act(1, 1, {"#luck+5", "S", "#gold+1"})}));
}

// Counts entries of this folder only, not below it. Any file left behind by a failed save raises
// the count.
std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

// Each test starts inside a running game of FaultQuest, with the screen's records cleared.
class SaveFaultTest : public GameTest {
  protected:
    void SetUp() override { StartQuest(FaultQuest()); }
};

// ---- Targets that are no regular file --------------------------------------

struct TargetCase {
    // Also the test name suffix from the generator below, so it holds only letters, digits and
    // underscores.
    const char* name;
    // Text the warning must contain.
    const char* says;
    // Builds the non-regular target at the given path.
    std::function<void(const std::string& path)> make;
};

// Lets googletest print a failing case by its name.
void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedSaveTarget : public SaveFaultTest, public ::testing::WithParamInterface<TargetCase> {};

// The refusal must come before any overwrite question. The events show just the input box and one
// message, so the queued yes is never used.
TEST_P(RefusedSaveTarget, IsRefusedWithoutAQuestionAndStaysAsItWas) {
    const TargetCase& c = GetParam();
    const std::string target = dir.File("slot.sav");
    c.make(target);
    // symlink_status looks at the link itself, so dangling links and link loops keep a type to
    // compare.
    const auto before = std::filesystem::symlink_status(target).type();
    const std::size_t files = FilesIn(dir.path());
    screen.AnswerInput("slot.sav");
    screen.AnswerYesNo(true);  // would answer an overwrite question, if one came
    game.SaveGame();
    EXPECT_EQ(screen.events, (Events{"input", "message"}));
    // Box 0 is the input box, box 1 the warning.
    ASSERT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[1].title, "Saving");
    EXPECT_TRUE(screen.boxes[1].warning);
    EXPECT_NE(screen.boxes[1].text.find("not saved"), std::string::npos) << screen.boxes[1].text;
    EXPECT_NE(screen.boxes[1].text.find(target), std::string::npos) << screen.boxes[1].text;
    EXPECT_NE(screen.boxes[1].text.find(c.says), std::string::npos) << screen.boxes[1].text;
    EXPECT_EQ(std::filesystem::symlink_status(target).type(), before);
    EXPECT_EQ(FilesIn(dir.path()), files);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedSaveTarget,
    ::testing::Values(
        TargetCase{"fifo", "FIFO",
                   [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        TargetCase{"folder", "folder",
                   [](const std::string& path) { std::filesystem::create_directory(path); }},
        TargetCase{
            "dangling_link", "points nowhere",
            [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); }},
        TargetCase{"link_loop", "loop",
                   [](const std::string& path) {
                       // The path links to path.b and path.b links back to the path, so following
                       // either never ends.
                       std::filesystem::create_symlink(path + ".b", path);
                       std::filesystem::create_symlink(path, path + ".b");
                   }}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// ---- Counts that cannot be read -------------------------------------------

struct CountsCase {
    // Test name suffix, limited as for TargetCase.
    const char* name;
    // Runs after the old save is written.
    std::function<void(TempDir& dir)> spoil;  // spoils the main file
    const char* says;
    // Needed where file modes alone would not stop the read.
    bool as_nobody = false;  // save with the file rights of an ordinary user
};

void PrintTo(const CountsCase& c, std::ostream* out) {
    *out << c.name;
}

class UnreadableCounts : public SaveFaultTest, public ::testing::WithParamInterface<CountsCase> {};

// The save needs counts from the main file. When they cannot be read, the old save at the chosen
// name must keep every byte and one message must say why.
TEST_P(UnreadableCounts, SayWhyAndWriteNothing) {
    const CountsCase& c = GetParam();
    const std::string old_save = dir.Write("slot.sav", kOldSave);
    c.spoil(dir);
    screen.AnswerInput("slot.sav");
    screen.AnswerYesNo(true);
    {
        // Only the save runs under the guard. The braces end it before the old save is read back.
        FileRightsOfNobody rights(c.as_nobody);
        game.SaveGame();
    }
    const auto messages = screen.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("not saved"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("main.txt"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(c.says), std::string::npos) << messages[0];
    EXPECT_EQ(ReadBytes(old_save), kOldSave);
}

void WriteMain(TempDir& dir, const MainParts& parts) {
    dir.Write("main.txt", MainText(parts));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableCounts,
    ::testing::Values(
        CountsCase{"missing", [](TempDir& dir) { std::filesystem::remove(dir.File("main.txt")); },
                   "does not exist"},
        CountsCase{"a_folder",
                   [](TempDir& dir) {
                       std::filesystem::remove(dir.File("main.txt"));
                       std::filesystem::create_directory(dir.File("main.txt"));
                   },
                   "is a folder"},
        CountsCase{"permission_denied",
                   [](TempDir& dir) {
                       ::chmod(dir.path().c_str(), 0755);  // only the main file is closed
                       ::chmod(dir.File("main.txt").c_str(), 0);
                   },
                   "Permission denied", true},
        CountsCase{"too_large",
                   [](TempDir& dir) {
                       // One byte past 256 MiB, the limit the message names. resize_file extends
                       // the file with zero bytes.
                       std::filesystem::resize_file(dir.File("main.txt"), (256 << 20) + 1);
                   },
                   "larger than 256 MiB"},
        CountsCase{"slots_not_a_number",
                   [](TempDir& dir) { WriteMain(dir, FaultQuest().Slots("lots")); }, "BPSlots"},
        CountsCase{"slots_a_fraction",
                   [](TempDir& dir) { WriteMain(dir, FaultQuest().Slots("2.5")); }, "BPSlots"},
        CountsCase{"variables_missing",
                   [](TempDir& dir) {
                       // No VARIABLES section, so its "Num" key is missing.
                       dir.Write("main.txt", CrLfLines({"<HEADER>", "BPSlots=3", "<END>"}));
                   },
                   "\"Num\""}),
    [](const ::testing::TestParamInfo<CountsCase>& info) { return info.param.name; });

// ---- A failing disk ------------------------------------------------------

TEST_F(SaveFaultTest, EverySystemCallOfASaveMayFailAndTheOldSaveStaysWhole) {
    namespace seam = morvane::shared::atomic_file_testing;
    // The save that must survive every failing call.
    const std::string old_save = dir.Write("slot.sav", kOldSave);
    const std::size_t files = FilesIn(dir.path());
    // A save that works, to count its calls.
    seam::FailCall(0, 0);
    screen.AnswerInput("probe.sav");
    game.SaveGame();
    // Each system call counted by the seam during the working save.
    const int calls = seam::CallsMade();
    // The probe and its map go, so the folder count again matches files.
    std::filesystem::remove(dir.File("probe.sav"));
    std::filesystem::remove(dir.File("probe.sav.map"));
    // A save makes at least six calls. A lower count means the seam counted nothing.
    ASSERT_GE(calls, 6);
    // Fails call 1, then call 2 and so on up to the last, one per round, each time with EIO.
    for (int failing = 1; failing <= calls; ++failing) {
        SCOPED_TRACE("failing call " + std::to_string(failing));
        screen.ClearRecords();
        seam::FailCall(failing, EIO);
        screen.AnswerInput("slot.sav");
        screen.AnswerYesNo(true);
        game.SaveGame();
        // Cleared before checking, so the seam fails no later call.
        seam::FailCall(0, 0);
        const auto messages = screen.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("Input/output error"), std::string::npos) << messages[0];
        // The old save may only change when the new one got past its rename. The message must then
        // say it was written, or that its map failed.
        if (ReadBytes(old_save) != kOldSave) {
            // Only a failed sync of the folder comes after the rename, and
            // the map's own write after the saved game's.
            const bool map_failed = messages[0].find("its map was not") != std::string::npos;
            EXPECT_TRUE(messages[0].find("was written") != std::string::npos || map_failed)
                << messages[0];
            // Restores the old save for the next round.
            dir.Write("slot.sav", kOldSave);
        }
        // The map may or may not exist. Removing a missing one is harmless.
        std::filesystem::remove(dir.File("slot.sav.map"));
        // No round may leave a file behind.
        EXPECT_EQ(FilesIn(dir.path()), files);
    }
}

// ---- Memory running out --------------------------------------------------

// Memory runs out at the save step's question, in the middle of an action
// that has already changed a variable.
class OutOfMemoryScreen : public ScriptedScreen {
  public:
    // The base records the box, then bad_alloc is thrown as if memory had run out.
    std::string InputBox(const std::string& prompt, const std::string& title) override {
        ScriptedScreen::InputBox(prompt, title);
        throw std::bad_alloc();
    }
};

// DoIt(0) runs the only action. Luck has already changed when the save step's question throws, and
// the game must be as in the snapshot, still open, with one warning.
TEST(CommandGuard, AnActionThatRunsOutOfMemoryIsAbandonedAndTheGameIsAsBefore) {
    TempDir dir;
    dir.Write("main.txt", MainText(FaultQuest()));
    OutOfMemoryScreen screen;
    game::Game game(screen);
    game.OpenQuest(dir.path().string(), "main.txt");
    ASSERT_TRUE(game.RunQuest());
    // Taken after the quest starts, to compare luck, gold and location.
    const game::GameSnapshot before = game.Snapshot();
    screen.ClearRecords();
    game.DoIt(0);
    EXPECT_EQ(game.State().Vars[1].Value, before.state.Vars[1].Value);
    EXPECT_EQ(game.State().Vars[0].Value, before.state.Vars[0].Value);
    EXPECT_EQ(game.State().CurLoc, before.state.CurLoc);
    EXPECT_TRUE(game.View().open);
    const auto messages = screen.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("not enough memory"), std::string::npos) << messages[0];
    EXPECT_TRUE(screen.boxes.back().warning);
}

// Without a running game, the load's input box throws. Nothing may open, the variables stay empty,
// and one message reports it.
TEST(CommandGuard, ALoadThatRunsOutOfMemoryChangesNothing) {
    TempDir dir;
    dir.Write("main.txt", MainText(FaultQuest()));
    OutOfMemoryScreen screen;
    game::Game game(screen);
    game.OpenQuest(dir.path().string(), "main.txt");
    EXPECT_FALSE(game.LoadGame());
    EXPECT_FALSE(game.View().open);
    EXPECT_TRUE(game.State().Vars.empty());
    ASSERT_EQ(screen.Messages().size(), 1u);
}

// ---- Large saved games -------------------------------------------------------

TEST_F(SaveFaultTest, ASavedGameLargerThanTheLimitIsRefusedByName) {
    dir.Write("huge.sav", kOldSave);
    // One byte past the 256 MiB limit that the message must name.
    std::filesystem::resize_file(dir.File("huge.sav"), (256ull << 20) + 1);
    // Ends the running game before the load.
    game.Quit();
    screen.ClearRecords();
    screen.AnswerInput("huge.sav");
    EXPECT_FALSE(game.LoadGame());
    const auto messages = screen.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("huge.sav"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("256 MiB"), std::string::npos) << messages[0];
}

TEST_F(SaveFaultTest, ASavedGameWithAHugeTailLoadsFromItsFirstLines) {
    // The lines behind the needed ones are never read: a sparse tail of
    // 200 MiB costs no memory.
    dir.Write("tail.sav", kOldSave);
    // 200 MiB stays under the limit, so only reading the first lines matters.
    std::filesystem::resize_file(dir.File("tail.sav"), 200ull << 20);
    game.Quit();
    screen.AnswerInput("tail.sav");
    ASSERT_TRUE(game.LoadGame());
    // From kOldSave: previous location 3, luck 9.
    EXPECT_EQ(game.State().PrevLoc, 3);
    EXPECT_EQ(game.State().Vars[1].Value, 9);
}

// The streaming reader against the whole-text one, on random saved games.
TEST(SavedGameReaders, StreamingAndWholeTextReadTheSame) {
    // Seed 7 repeats the same 3000 texts on each run.
    std::mt19937 random(7);
    // Pieces mix three kinds of line break, blanks, letters, a lone minus, a fraction and a value
    // beyond 16 bits, so most texts are not clean saved games.
    const std::string pieces[] = {" 5",    "-3",  "\r\n", "\n", "\r", " ", "\t", "abc",
                                  "40000", "2.5", "-",    "",   "0",  "9", "x\n"};
    std::uniform_int_distribution<int> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int parts = length(random);
        for (int i = 0; i < parts; ++i)
            text += pieces[pick(random)];
        // Each hundredth text gets a line whose blanks alone exceed kSavedLineKept by seven.
        if (round % 100 == 0)
            text += std::string(game::kSavedLineKept + 7, ' ') + "7\r\n";
        // Slots 0 to 3 and variables 0 to 2 vary which texts have enough lines.
        const std::size_t slots = round % 4;
        const std::size_t vars = round % 3;
        const game::SavedGameRead whole = game::ParseSavedGame(text, slots, vars, "f");
        std::istringstream in(text);
        const game::SavedGameRead streamed = game::ReadSavedGame(in, slots, vars, "f");
        SCOPED_TRACE(text);
        // The error text must match too, not only success.
        ASSERT_EQ(whole.error, streamed.error);
        ASSERT_EQ(whole.saved.has_value(), streamed.saved.has_value());
        if (whole.saved) {
            EXPECT_EQ(whole.saved->CurLoc, streamed.saved->CurLoc);
            EXPECT_EQ(whole.saved->PrevLoc, streamed.saved->PrevLoc);
            EXPECT_EQ(whole.saved->Backpack, streamed.saved->Backpack);
            EXPECT_EQ(whole.saved->Values, streamed.saved->Values);
        }
    }
}

}  // namespace
}  // namespace morvane::test_support
