/*
 * Tests how the game turns a command line or an argument list into a quest folder and main file,
 * and which first window Main then opens. SplitCommandLine and QuestFromArguments only split text.
 * Main and ChooseQuestBelow also check that the named file exists, store the choice in the shared
 * state, and report a missing file with an error box. The GameTest fixture supplies a temporary
 * folder, a recording screen and the game. Each test writes quest files first, calls the game,
 * then reads back state(), MenuLoad() and the recorded screen events.
 */
#include "game/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

using game::FirstWindow;
using game::SplitCommandLine;

// The first blank splits folder from file, and every later blank is removed from the file name. So
// "D:\q main file.txt" gives folder "D:\q" and file "mainfile.txt", and the doubled blank in the
// third row vanishes too. A line with no blank is all folder.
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

// A minimal quest file whose header carries the Name and Author that the menu checks below read
// back.
const std::string kCastle =
    CrLfLines({"<HEADER>", "Name=Castle of Glass", "Author=A. Writer", "BPSlots=2"});

// With no quest named, Main opens the selection window silently: no message box or other screen
// event is recorded.
TEST_F(GameTest, AnEmptyCommandLineOpensTheSelectionWindow) {
    EXPECT_EQ(game.Main(""), FirstWindow::Selection);
    EXPECT_TRUE(screen.events.empty());
}

TEST_F(GameTest, ACommandLineNamingAQuestOpensTheMenu) {
    dir.Write("castle.txt", kCastle);
    // The file part " cas tle.txt" loses its inner blank, so the quest opens from "castle.txt" and
    // the menu shows the header's name and author.
    EXPECT_EQ(game.Main(dir.path().string() + " cas tle.txt"), FirstWindow::Menu);
    EXPECT_EQ(state().QuestDir, dir.path().string());
    EXPECT_EQ(state().MainFile, "castle.txt");
    const auto menu = game.MenuLoad();
    EXPECT_EQ(menu.name, "Castle of Glass");
    EXPECT_EQ(menu.author, "A. Writer");
    EXPECT_TRUE(screen.events.empty());
}

TEST_F(GameTest, ACommandLineNamingNoFileOpensTheSelectionWindowWithTheError) {
    // Three failures end the same way: an absent file, a folder with no file part, and a folder
    // that does not exist. Each gives one warning box and leaves both QuestDir and MainFile empty,
    // so no half-made choice survives.
    for (const std::string& line : {dir.path().string() + " missing.txt", dir.path().string(),
                                    std::string("no/such/dir main.txt")}) {
        // Clears the records so each line's box count starts from zero.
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

// A relative folder is joined below the program's folder. The comparison goes through
// std::filesystem::path rather than plain strings.
TEST_F(GameTest, ChooseQuestBelowTakesTheFolderBelowTheProgramsFolder) {
    dir.Write("quests/castle/castle.txt", kCastle);
    const std::string program_dir = dir.path().string();
    EXPECT_TRUE(game.ChooseQuestBelow(program_dir, "quests/castle", "castle.txt"));
    EXPECT_EQ(std::filesystem::path(state().QuestDir),
              std::filesystem::path(program_dir + "/quests/castle"));
    EXPECT_EQ(state().MainFile, "castle.txt");
    EXPECT_EQ(game.MenuLoad().name, "Castle of Glass");
    EXPECT_TRUE(screen.events.empty());
}

TEST_F(GameTest, ChooseQuestBelowWithoutSuchAFileChangesNothing) {
    dir.Write("quests/castle/castle.txt", kCastle);
    dir.Write("other/main.txt", "<HEADER>\r\n");
    const std::string program_dir = dir.path().string();
    ASSERT_TRUE(game.ChooseQuestBelow(program_dir, "quests/castle", "castle.txt"));
    // Keeps the successful choice so each failing call can be shown to leave it untouched.
    const auto chosen = state();
    const std::string absolute_other = (dir.path() / "other").string();
    struct Case {
        const char* text1;
        const char* text2;
    };
    // An empty file name names the folder itself, which is no quest file.
    for (const Case& c :
         {Case{"quests/castle", "missing.txt"}, Case{"quests/castle", ""},
          Case{"nowhere", "castle.txt"}, Case{absolute_other.c_str(), "castle.txt"}}) {
        screen.ClearRecords();
        // The last row names an absolute folder that exists but holds only main.txt, so castle.txt
        // is missing there as well.
        EXPECT_FALSE(game.ChooseQuestBelow(program_dir, c.text1, c.text2)) << c.text1;
        EXPECT_EQ(screen.Messages(), std::vector<std::string>{"Error:file not exists."});
        EXPECT_EQ(screen.boxes[0].title, "Error");
        EXPECT_TRUE(screen.boxes[0].warning);
        EXPECT_EQ(state().QuestDir, chosen.QuestDir);
        EXPECT_EQ(state().MainFile, chosen.MainFile);
    }
}

// An absolute folder, even one with blanks, is stored exactly as given rather than joined below
// the program's folder.
TEST_F(GameTest, ChooseQuestBelowTakesAnAbsoluteFolderAsItIs) {
    TempDir elsewhere;
    elsewhere.Write("my quests/castle/castle.txt", kCastle);
    const std::string folder = (elsewhere.path() / "my quests" / "castle").string();
    EXPECT_TRUE(game.ChooseQuestBelow(dir.path().string(), folder, "castle.txt"));
    EXPECT_EQ(state().QuestDir, folder);
    EXPECT_EQ(state().MainFile, "castle.txt");
    EXPECT_EQ(game.MenuLoad().name, "Castle of Glass");
    EXPECT_TRUE(screen.events.empty());
}

// Two arguments are taken as folder and file with their blanks kept, and one argument goes through
// the one-line split. With three, as when a shell splits "D:/q main file.txt", the first is the
// folder and the rest join without blanks into "mainfile.txt". With no arguments there is no
// quest.
TEST(CommandLine, ArgumentsNameTheQuestAsTwoWordsOrAsTheOneLineForm) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::optional<game::QuestChoice> quest;
    };
    const std::vector<Case> cases = {
        {"none", {}, std::nullopt},
        {"two, folder with blanks",
         {"/home/me/My Quests/lantern", "main.txt"},
         game::QuestChoice{"/home/me/My Quests/lantern", "main.txt"}},
        {"two, file with blanks",
         {"/q", "main file.txt"},
         game::QuestChoice{"/q", "main file.txt"}},
        {"one holding both", {"/q/lantern main.txt"}, game::QuestChoice{"/q/lantern", "main.txt"}},
        {"one without a blank", {"/q/lantern"}, game::QuestChoice{"/q/lantern", ""}},
        {"three, as a shell splits the line",
         {"D:/q", "main", "file.txt"},
         game::QuestChoice{"D:/q", "mainfile.txt"}},
    };
    for (const Case& c : cases) {
        const auto quest = game::QuestFromArguments(c.args);
        // ASSERT ends the row before the dereference when only one side holds a quest.
        ASSERT_EQ(quest.has_value(), c.quest.has_value()) << c.name;
        if (!quest)
            continue;
        EXPECT_EQ(quest->QuestDir, c.quest->QuestDir) << c.name;
        EXPECT_EQ(quest->MainFile, c.quest->MainFile) << c.name;
    }
}

TEST_F(GameTest, TwoArgumentsOpenAQuestWhoseFolderHoldsBlanks) {
    dir.Write("My Quests/castle/castle.txt", kCastle);
    const std::string folder = (dir.path() / "My Quests" / "castle").string();
    // Main also takes the optional choice directly; an empty optional opens the selection window,
    // as an empty line does.
    EXPECT_EQ(game.Main(game::QuestFromArguments({folder, "castle.txt"})), FirstWindow::Menu);
    EXPECT_EQ(state().QuestDir, folder);
    EXPECT_EQ(game.MenuLoad().name, "Castle of Glass");
    EXPECT_EQ(game.Main(std::optional<game::QuestChoice>()), FirstWindow::Selection);
}

// A header without Name or Author gives empty menu labels rather than failing. OpenQuest is called
// directly here, without going through Main.
TEST_F(GameTest, TheMenuLabelsAreEmptyWithoutNameOrAuthor) {
    dir.Write("bare.txt", "<HEADER>\r\nBPSlots=1\r\n");
    game.OpenQuest(dir.path().string(), "bare.txt");
    EXPECT_EQ(game.MenuLoad().name, "");
    EXPECT_EQ(game.MenuLoad().author, "");
}

}  // namespace
}  // namespace morvane::test_support
