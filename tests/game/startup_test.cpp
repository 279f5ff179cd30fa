#include "game/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

using game::FirstWindow;
using game::SplitCommandLine;

TEST(CommandLine, SplitsAtTheFirstBlankAndDropsFurtherBlanks) {
    struct Case {
        const char* line;
        const char* dir;
        const char* file;
    };
    for (const Case& c : {Case{"C:\\Quests\\Castle castle.txt", "C:\\Quests\\Castle", "castle.txt"},
                          Case{"D:\\q main file.txt", "D:\\q", "mainfile.txt"},
                          Case{"/q/lantern  main.txt", "/q/lantern", "main.txt"},
                          Case{"nofile", "nofile", ""}, Case{"", "", ""}}) {
        const auto choice = SplitCommandLine(c.line);
        EXPECT_EQ(choice.QuestDir, c.dir) << c.line;
        EXPECT_EQ(choice.MainFile, c.file) << c.line;
    }
}

const std::string kCastle =
    CrLfLines({"<HEADER>", "Name=Castle of Glass", "Author=A. Writer", "BPSlots=2"});

TEST_F(GameTest, AnEmptyCommandLineOpensTheSelectionWindow) {
    EXPECT_EQ(game.Main(""), FirstWindow::Selection);
    EXPECT_TRUE(screen.events.empty());
}

TEST_F(GameTest, ACommandLineNamingAQuestOpensTheMenu) {
    dir.Write("castle.txt", kCastle);
    EXPECT_EQ(game.Main(dir.path().string() + " cas tle.txt"), FirstWindow::Menu);
    EXPECT_EQ(state().QuestDir, dir.path().string());
    EXPECT_EQ(state().MainFile, "castle.txt");
    const auto menu = game.MenuLoad();
    EXPECT_EQ(menu.lblName, "Castle of Glass");
    EXPECT_EQ(menu.lblAuthor, "A. Writer");
    EXPECT_TRUE(screen.events.empty());
}

TEST_F(GameTest, ACommandLineNamingNoFileOpensTheSelectionWindowWithTheError) {
    for (const std::string& line : {dir.path().string() + " missing.txt", dir.path().string(),
                                    std::string("no/such/dir main.txt")}) {
        screen.ClearRecords();
        EXPECT_EQ(game.Main(line), FirstWindow::Selection) << line;
        ASSERT_EQ(screen.boxes.size(), 1u);
        EXPECT_EQ(screen.boxes[0].text, "Error:file not exists.");
        EXPECT_EQ(screen.boxes[0].title, "Error");
        EXPECT_TRUE(screen.boxes[0].warning);
        EXPECT_EQ(state().QuestDir, "");
        EXPECT_EQ(state().MainFile, "");
    }
}

TEST_F(GameTest, SelectionOkTakesTheFolderBelowTheProgramsFolder) {
    dir.Write("quests/castle/castle.txt", kCastle);
    const std::string program_dir = dir.path().string();
    EXPECT_TRUE(game.SelectionOk(program_dir, "quests/castle", "castle.txt"));
    EXPECT_EQ(std::filesystem::path(state().QuestDir),
              std::filesystem::path(program_dir + "/quests/castle"));
    EXPECT_EQ(state().MainFile, "castle.txt");
    EXPECT_EQ(game.MenuLoad().lblName, "Castle of Glass");
    EXPECT_TRUE(screen.events.empty());
}

TEST_F(GameTest, SelectionOkWithoutSuchAFileChangesNothing) {
    dir.Write("quests/castle/castle.txt", kCastle);
    dir.Write("other/main.txt", "<HEADER>\r\n");
    const std::string program_dir = dir.path().string();
    ASSERT_TRUE(game.SelectionOk(program_dir, "quests/castle", "castle.txt"));
    const auto chosen = state();
    const std::string absolute_other = (dir.path() / "other").string();
    struct Case {
        const char* text1;
        const char* text2;
    };
    // An empty file name names the folder itself, which is no quest file;
    // a folder is always taken below the program's folder.
    for (const Case& c :
         {Case{"quests/castle", "missing.txt"}, Case{"quests/castle", ""},
          Case{"nowhere", "castle.txt"}, Case{absolute_other.c_str(), "main.txt"}}) {
        screen.ClearRecords();
        EXPECT_FALSE(game.SelectionOk(program_dir, c.text1, c.text2)) << c.text1;
        EXPECT_EQ(screen.Messages(), std::vector<std::string>{"Error:file not exists."});
        EXPECT_EQ(screen.boxes[0].title, "Error");
        EXPECT_TRUE(screen.boxes[0].warning);
        EXPECT_EQ(state().QuestDir, chosen.QuestDir);
        EXPECT_EQ(state().MainFile, chosen.MainFile);
    }
}

TEST_F(GameTest, TheMenuLabelsAreEmptyWithoutNameOrAuthor) {
    dir.Write("bare.txt", "<HEADER>\r\nBPSlots=1\r\n");
    game.OpenQuest(dir.path().string(), "bare.txt");
    EXPECT_EQ(game.MenuLoad().lblName, "");
    EXPECT_EQ(game.MenuLoad().lblAuthor, "");
}

}  // namespace
}  // namespace morvane::test_support
