// The game and its quest files: an edit on disk is seen by the very next
// command, a file that cannot be read is said once per command, and hostile
// counts cost bounded work (counted by the quest index, never timed).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "shared/quest_index.h"
#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

using WorkCounters = shared::QuestIndex::WorkCounters;

// Location 1 in the main file with an exit north to location 2, which stands
// in a.txt; b.txt is listed too.
class QuestFilesTest : public GameTest {
  protected:
    void StartTwoFileQuest() {
        WriteFile("a.txt", Loc(2, "Hall", {"S=1"}));
        WriteFile("b.txt", Loc(3, "Cellar"));
        // Settled files: their times lie safely before the first read, so
        // only a change of their signature can make the game read them again.
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        StartQuest(MainParts().Res({"a.txt", "b.txt"}).Sections(Loc(1, "Start", {"N=2"})));
        game.ShowLocation(2);  // both files are read and held
        game.ShowLocation(1);
        screen.ClearRecords();
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> texts;
        for (const auto& box : screen.boxes) {
            if (box.warning)
                texts.push_back(box.text);
        }
        return texts;
    }
};

struct EditCase {
    const char* name;
    std::function<void(const TempDir& dir)> edit;
    const char* caption;   // of location 2 after the move north
    const char* loc_file;  // where it was found
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

// Replaces a file's content and gives it back its old modification time.
void EditKeepingTime(const TempDir& dir, const std::string& name, const Lines& lines) {
    struct stat before {};
    ASSERT_EQ(::stat(dir.File(name).c_str(), &before), 0);
    dir.Write(name, CrLfLines(lines));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(name).c_str(), times, 0), 0);
}

class EditBetweenCommands : public QuestFilesTest,
                            public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditBetweenCommands, TheNextCommandSeesIt) {
    StartTwoFileQuest();
    GetParam().edit(dir);
    game.Move(game::Direction::N);
    EXPECT_EQ(view().caption, GetParam().caption);
    EXPECT_EQ(state().LocFile, GetParam().loc_file);
    EXPECT_EQ(state().CurLoc, 2);
}

INSTANTIATE_TEST_SUITE_P(
    QuestFiles, EditBetweenCommands,
    ::testing::Values(
        EditCase{"title changed",
                 [](const TempDir& dir) { dir.Write("a.txt", CrLfLines(Loc(2, "Great Hall"))); },
                 "Great Hall", "a.txt"},
        EditCase{"location moved to another resource file",
                 [](const TempDir& dir) {
                     dir.Write("a.txt", CrLfLines(Loc(9, "Elsewhere")));
                     dir.Write("b.txt", CrLfLines(Join({Loc(3, "Cellar"), Loc(2, "Hall in b")})));
                 },
                 "Hall in b", "b.txt"},
        EditCase{"file replaced by rename",
                 [](const TempDir& dir) {
                     dir.Write("new.txt", CrLfLines(Loc(2, "Renamed hall")));
                     std::filesystem::rename(dir.File("new.txt"), dir.File("a.txt"));
                 },
                 "Renamed hall", "a.txt"},
        EditCase{"same size, same modification time",
                 [](const TempDir& dir) { EditKeepingTime(dir, "a.txt", Loc(2, "Hell", {"S=1"})); },
                 "Hell", "a.txt"},
        EditCase{"a resource file added to the list",
                 [](const TempDir& dir) {
                     dir.Write("c.txt", CrLfLines(Loc(2, "Hall in c")));
                     dir.Write("main.txt", MainText(MainParts()
                                                        .Res({"a.txt", "b.txt", "c.txt"})
                                                        .Sections(Loc(1, "Start", {"N=2"}))));
                 },
                 // The game's list is the one New Game read: c.txt is not in it.
                 "Hall", "a.txt"}));

TEST_F(QuestFilesTest, ADeletedResourceFileIsSeenByTheNextCommand) {
    StartTwoFileQuest();
    std::filesystem::remove(dir.File("a.txt"));
    game.Move(game::Direction::N);
    EXPECT_EQ(state().CurLoc, 1);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0], "Location 2 is not in any quest file, so you stay at location 1.");
}

TEST_F(QuestFilesTest, AChangedMainFileIsSeenByTheMenu) {
    StartTwoFileQuest();
    EditKeepingTime(dir, "main.txt",
                    {"<HEADER>", "Name=Test quesT", "Author=Tester", "<RESFILES>", "Num=0"});
    EXPECT_EQ(game.MenuLoad().name, "Test quesT");
}

// ---- Files that exist but cannot be read ---------------------------------

void MakeLoop(const TempDir& dir, const std::string& name) {
    std::filesystem::remove(dir.File(name));
    std::filesystem::create_symlink(name, dir.File(name));
}

TEST_F(QuestFilesTest, AnUnreadableResourceFileIsSaidOncePerCommand) {
    StartTwoFileQuest();
    MakeLoop(dir, "a.txt");
    for (int command = 1; command <= 2; ++command) {
        // The display asks the file for every location, the item's too.
        state().Backpack[0] = 3;
        game.ShowLocation(1);
        ASSERT_EQ(Warnings().size(), static_cast<std::size_t>(command));
        EXPECT_EQ(Warnings().back(), "The quest file " + dir.File("a.txt") +
                                         " cannot be read (Too many levels of symbolic links), "
                                         "so it reads as empty.");
    }
    EXPECT_EQ(view().caption, "Start");
    EXPECT_EQ(view().inventory, Lines({"B 1:Cellar"}));
}

TEST_F(QuestFilesTest, ATakeStepOnAnUnreadableMainFileSaysWhyAndTakesNothing) {
    WriteFile("a.txt",
              Join({Loc(1, "Start", {"ActNum=1", "Actn_ 1=Take"}), Act(1, 1, {"*7", "Mnext"})}));
    StartQuest(MainParts().Res({"a.txt"}));
    MakeLoop(dir, "main.txt");
    game.DoIt(ActionRow("Take"));
    EXPECT_EQ(state().Backpack, Numbers({0, 0, 0}));
    ASSERT_FALSE(screen.boxes.empty());
    EXPECT_EQ(screen.boxes[0].text, "The quest file " + dir.File("main.txt") +
                                        " cannot be read (Too many levels of symbolic links), "
                                        "so it reads as empty.");
    for (const auto& box : screen.boxes) {
        EXPECT_NE(box.text, "Cannot take this item: backpack full");
        EXPECT_NE(box.text, "next");  // the action stopped at the take
    }
}

TEST_F(QuestFilesTest, AMainFileLargerThanTheLimitIsRefusedByName) {
    UseQuest(MainParts());
    std::filesystem::resize_file(dir.File("main.txt"), shared::kMaxQuestFileBytes + 1);
    EXPECT_FALSE(game.RunQuest());
    ASSERT_FALSE(screen.boxes.empty());
    EXPECT_EQ(screen.boxes[0].text, "The quest file " + dir.File("main.txt") +
                                        " cannot be read (it is larger than 256 MiB), so it "
                                        "reads as empty.");
}

// ---- Hostile counts: bounded work, counted ----------------------------------

// The work of one command, from the index's counters before and after.
WorkCounters Difference(const WorkCounters& after, const WorkCounters& before) {
    return {
        after.commands - before.commands,       after.stats - before.stats,
        after.watch_skips - before.watch_skips, after.file_reads - before.file_reads,
        after.builds - before.builds,           after.lookups - before.lookups,
        after.lookup_work - before.lookup_work, after.location_maps - before.location_maps,
    };
}

class HostileCounts : public GameTest, public ::testing::WithParamInterface<int> {
  protected:
    // Tests of the index itself: the index is on whatever the environment says.
    void SetUp() override { game.QuestFiles().SetMode(shared::QuestIndex::Mode::Indexed); }
    // Counts the work of `command`.
    WorkCounters Work(const std::function<void()>& command) {
        const WorkCounters before = game.QuestFiles().Stats();
        command();
        return Difference(game.QuestFiles().Stats(), before);
    }
};

// A location with `count` actions and texts, every condition true.
TEST_P(HostileCounts, ALocationWithManyActionsAndTextsCostsLookupsNotReads) {
    const int count = GetParam();
    Lines keys = {"ActNum=" + std::to_string(count), "TextNum=" + std::to_string(count)};
    for (int i = 1; i <= count; ++i) {
        const std::string number = shared::NumberForm(i);
        keys.insert(keys.end(), {"YslA" + number + "=", "Actn_" + number + "=a",
                                 "Ysl" + number + "=", "Text" + number + "=t"});
    }
    WriteFile("big.txt", Loc(1, "Bomb", keys));
    StartQuest(MainParts().Res({"big.txt"}));
    ASSERT_EQ(view().actions.size(), static_cast<std::size_t>(count));
    const WorkCounters display = Work([&] { game.ShowLocation(1); });
    EXPECT_EQ(display.commands, 1u);
    EXPECT_LE(display.file_reads, 2u);  // main.txt and big.txt, at most once each
    EXPECT_LE(display.stats + display.watch_skips, 2u);
    // Four lookups per action and text, a few for the rest; each a few
    // probes, never a scan of the section.
    EXPECT_LE(display.lookups, 4u * count + 64);
    EXPECT_LE(display.lookup_work, 4u * display.lookups);
}

// `count` variables: New Game reads each name and value once from memory.
TEST_P(HostileCounts, ManyVariablesCostLookupsNotReads) {
    const int count = GetParam();
    std::vector<std::pair<std::string, std::string>> vars;
    for (int i = 1; i <= count; ++i)
        vars.emplace_back("v" + std::to_string(i), std::to_string(i % 100));
    UseQuest(MainParts().Vars(vars).Sections(Loc(1, "Start", {"TextNum=1", "Ysl 1=v7=7"})));
    const WorkCounters new_game = Work([&] { ASSERT_TRUE(game.RunQuest()); });
    EXPECT_EQ(state().Vars.size(), static_cast<std::size_t>(count));
    EXPECT_LE(new_game.file_reads, 1u);
    EXPECT_LE(new_game.lookups, 2u * count + 64);
    EXPECT_LE(new_game.lookup_work, 4u * new_game.lookups);
}

// The main file listed `count` times as a resource file.
TEST_P(HostileCounts, ARepeatedResourceEntryIsCheckedOncePerCommand) {
    const int count = GetParam();
    StartQuest(MainParts()
                   .Res(Lines(static_cast<std::size_t>(count), "main.txt"))
                   .Sections(Loc(1, "Start", {"N=1"})));
    EXPECT_EQ(state().LocFile, "main.txt");
    const WorkCounters display = Work([&] { game.Move(game::Direction::N); });
    EXPECT_EQ(view().caption, "Start");
    EXPECT_EQ(display.stats + display.watch_skips, 1u);
    EXPECT_LE(display.file_reads, 1u);
    EXPECT_LE(display.location_maps, 1u);
    EXPECT_LE(display.lookups, 64u);
}

INSTANTIATE_TEST_SUITE_P(QuestFiles, HostileCounts, ::testing::Values(1024, 32767));

}  // namespace
}  // namespace morvane::test_support
