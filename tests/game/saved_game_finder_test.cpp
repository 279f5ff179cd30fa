/*
 * Tests decide which files in a folder count as saved games of the open quest, and how Load Game
 * offers them. IsSavedGameOfShape judges bytes against a slot count and a variable count.
 * FindSavedGames applies that test to the regular files directly in one folder and lists the
 * matches newest first, with an optional cap. SavedGameLabel turns a match into the text shown to
 * the player. LoadOffersTest drives Game::LoadGame through OfferingScreen, which records the
 * offers of each input box and can pick one of them by index.
 */
#include "game/saved_game_finder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

using game::FindSavedGames;
using game::FoundSavedGame;
using game::IsSavedGameOfShape;

// One file body for the shape check, and whether a quest of one slot and two variables must accept
// it.
struct ShapeCase {
    const char* name;
    std::string bytes;
    bool saved_game;
};

// A quest of one slot and two variables: five numbers a saved game.
TEST(SavedGameShapeTest, OnlyTheFilesTheSaveStepWritesForTheQuestCount) {
    // Five numbers means current location, previous location, one slot and two values. The cases
    // show the rules: blank lines after the fifth are allowed, but an extra number or a blank line
    // inside is not. A "+" sign and surrounding blanks or tabs are accepted. Letters, fractions
    // and -32769 (below the 16-bit range) are refused.
    const ShapeCase cases[] = {
        {"as written", CrLfLines({" 5", " 3", " 0", "-7", " 32767"}), true},
        {"bare line feeds", " 5\n 3\n 0\n-7\n 32767\n", true},
        {"no last break", " 5\r\n 3\r\n 0\r\n-7\r\n 1", true},
        {"blanks around", "  5 \r\n3\r\n\t0\r\n-7\r\n+1\r\n", true},
        {"empty lines behind", CrLfLines({" 5", " 3", " 0", "-7", " 1", "", ""}), true},
        {"one line short", CrLfLines({" 5", " 3", " 0", "-7"}), false},
        {"one line more", CrLfLines({" 5", " 3", " 0", "-7", " 1", " 2"}), false},
        {"an empty line inside", CrLfLines({" 5", "", " 0", "-7", " 1"}), false},
        {"letters", CrLfLines({" 5", " 3abc", " 0", "-7", " 1"}), false},
        {"a fraction", CrLfLines({" 5", " 2.5", " 0", "-7", " 1"}), false},
        {"beyond 16 bits", CrLfLines({" 5", " 3", " 0", "-32769", " 1"}), false},
        {"a quest file", CrLfLines({"<HEADER>", "Name=x", "<END>", " 1", " 2"}), false},
        {"empty", "", false},
    };
    // The arguments after the bytes are the slot count, then the variable count.
    for (const ShapeCase& c : cases)
        EXPECT_EQ(IsSavedGameOfShape(c.bytes, 1, 2), c.saved_game) << c.name;
}

// Sets a file's last change to `seconds` after the epoch.
void SetTime(const std::string& file, std::time_t seconds) {
    // Sets both the access time and the change time. Flag 0 follows a link to its target.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// The file names in the order FindSavedGames returned them, so whole lists can be compared.
std::vector<std::string> Names(const std::vector<FoundSavedGame>& found) {
    std::vector<std::string> names;
    for (const FoundSavedGame& game : found)
        names.push_back(game.name);
    return names;
}

TEST(FindSavedGamesTest, OffersTheSavedGamesOfTheFolderNewestFirst) {
    TempDir dir;
    // Five numbers, a valid saved game for one slot and two variables.
    const std::string five = CrLfLines({" 1", " 0", " 0", " 4", " 2"});
    SetTime(dir.Write("old.sav", five), 1000);
    SetTime(dir.Write("new.sav", five), 3000);
    SetTime(dir.Write("b-same.sav", five), 2000);
    SetTime(dir.Write("a-same", five), 2000);
    SetTime(dir.Write("main.txt", CrLfLines({"<HEADER>", "BPSlots=1", "<END>"})), 4000);
    SetTime(dir.Write("short.sav", CrLfLines({" 1", " 0"})), 5000);
    SetTime(dir.Write("sub/inner.sav", five), 5000);
    std::filesystem::create_directory(dir.File("folder.sav"));
    // A huge file is not even read.
    SetTime(dir.Write("huge.sav", std::string(1 << 20, ' ') + five), 5000);

    const std::vector<FoundSavedGame> found = FindSavedGames(dir.path().string(), 1, 2);
    // new.sav (3000) comes first. a-same and b-same.sav share time 2000 and fall back to name
    // order. a-same has no .sav ending and is still found, so the contents decide, not the
    // extension.
    EXPECT_EQ(Names(found), (Lines{"new.sav", "a-same", "b-same.sav", "old.sav"}));
    ASSERT_FALSE(found.empty());
    // modified holds the seconds given to SetTime.
    EXPECT_EQ(found[0].modified, 3000);
    // The fourth argument caps the list after sorting, so the two newest remain.
    EXPECT_EQ(Names(FindSavedGames(dir.path().string(), 1, 2, 2)), (Lines{"new.sav", "a-same"}));
    // Another quest's shape finds none of them.
    EXPECT_TRUE(FindSavedGames(dir.path().string(), 2, 2).empty());
}

TEST(FindSavedGamesTest, AFolderThatCannotBeReadOffersNothing) {
    TempDir dir;
    // A path that does not exist and a path that is a file both give an empty list.
    EXPECT_TRUE(FindSavedGames(dir.File("missing"), 0, 0).empty());
    EXPECT_TRUE(FindSavedGames(dir.Write("file", " 1\r\n 2\r\n"), 0, 0).empty());
}

TEST(SavedGameLabelTest, NamesTheFileAndItsDateInLocalTime) {
    // TZ is switched to UTC so the expected text does not depend on the machine, then restored or
    // unset so later tests see the old zone.
    const char* old_tz = std::getenv("TZ");
    const std::string kept = old_tz ? old_tz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    FoundSavedGame found;
    found.name = "tavern.sav";
    found.modified = 1797127800;  // 2026-12-13 02:10 UTC
    EXPECT_EQ(game::SavedGameLabel(found), "tavern.sav (2026-12-13 02:10)");
    if (old_tz)
        ::setenv("TZ", kept.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// A screen that keeps the offers of each input box and answers with one of
// them, or with the scripted text.
class OfferingScreen : public ScriptedScreen {
  public:
    // With choose set and in range, records an input box as the scripted screen would and returns
    // that offer's value without using the script. Otherwise the scripted InputBox answers. Either
    // way the offers are kept first.
    std::string InputBoxWithOffers(const std::string& prompt, const std::string& title,
                                   const std::vector<game::InputOffer>& offers) override {
        offered.push_back(offers);
        if (choose && *choose < offers.size()) {
            boxes.push_back({"input", prompt, title, false});
            return offers[*choose].value;
        }
        return InputBox(prompt, title);
    }
    // One entry for each input box that came with offers, in call order.
    std::vector<std::vector<game::InputOffer>> offered;
    // Index of the offer to pick. An unset or out-of-range index falls back to the script.
    std::optional<std::size_t> choose;
};

class LoadOffersTest : public ::testing::Test {
  protected:
    // One slot and one variable, gold, so a saved game of this quest has four lines: location,
    // previous location, slot, gold.
    void SetUp() override {
        dir.Write("main.txt", MainText(MainParts()
                                           .Slots("1")
                                           .Vars({{"gold", "5"}})
                                           .Sections(Join({Loc(1, "Hall"), Loc(2, "Yard")}))));
        game.OpenQuest(dir.path().string(), "main.txt");
    }
    TempDir dir;
    OfferingScreen screen;
    game::Game game{screen};
};

TEST_F(LoadOffersTest, LoadGameOffersTheSavedGamesAndLoadsTheChosenOne) {
    // yard.sav is newer than hall.sav, so it is offered first. notes.txt is newer still but not of
    // the quest's shape, so it is not offered.
    SetTime(dir.Write("yard.sav", CrLfLines({" 2", " 1", " 0", " 44"})), 2000);
    SetTime(dir.Write("hall.sav", CrLfLines({" 1", " 1", " 0", " 7"})), 1000);
    SetTime(dir.Write("notes.txt", "not a saved game\r\n"), 3000);
    // Picks the first offer, the newest saved game.
    screen.choose = 0;
    ASSERT_TRUE(game.LoadGame());
    ASSERT_EQ(screen.offered.size(), 1u);
    const std::vector<game::InputOffer>& offers = screen.offered[0];
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].value, "yard.sav");
    // rfind at position 0 checks that the label starts with the file name and an opening bracket.
    EXPECT_EQ(offers[0].label.rfind("yard.sav (", 0), 0u);
    EXPECT_EQ(offers[1].value, "hall.sav");
    ASSERT_FALSE(screen.boxes.empty());
    EXPECT_EQ(screen.boxes[0].text, "Enter filename");
    EXPECT_EQ(screen.boxes[0].title, "Loading");
    // Location 2 from the first line of yard.sav gives the caption, and 44 from its fourth line
    // gives gold.
    EXPECT_EQ(game.View().caption, "Yard");
    EXPECT_EQ(game.State().Vars[0].Value, 44);
}

TEST_F(LoadOffersTest, ATypedNameStillLoadsAndABrokenMainFileOffersNothing) {
    // A saved game in a subfolder is never offered, but a typed relative path still loads it.
    dir.Write("saves/deep.sav", CrLfLines({" 2", " 1", " 0", " 3"}));
    screen.AnswerInput("saves/deep.sav");
    ASSERT_TRUE(game.LoadGame());
    ASSERT_EQ(screen.offered.size(), 1u);
    // The subfolder holds the only saved game, so the box came with an empty offer list.
    EXPECT_TRUE(screen.offered[0].empty());
    EXPECT_EQ(game.View().caption, "Yard");
    game.Quit();

    dir.Write("yard.sav", CrLfLines({" 2", " 1", " 0", " 44"}));
    // BPSlots "many" cannot size the backpack, so no file can be judged. The box still comes, with
    // no offers, and the load fails.
    dir.Write("main.txt", MainText(MainParts().Slots("many")));
    screen.AnswerInput("yard.sav");
    EXPECT_FALSE(game.LoadGame());
    ASSERT_EQ(screen.offered.size(), 2u);
    EXPECT_TRUE(screen.offered[1].empty());
}

// A screen that keeps the default: Load Game asks with the plain input box.
TEST_F(LoadOffersTest, AScreenWithoutChoicesGetsThePlainInputBox) {
    // ScriptedScreen does not override InputBoxWithOffers, so the game's call lands in the plain
    // input box.
    dir.Write("yard.sav", CrLfLines({" 2", " 1", " 0", " 44"}));
    ScriptedScreen plain;
    game::Game other(plain);
    other.OpenQuest(dir.path().string(), "main.txt");
    plain.AnswerInput("yard.sav");
    ASSERT_TRUE(other.LoadGame());
    ASSERT_FALSE(plain.boxes.empty());
    EXPECT_EQ(plain.boxes[0].kind, "input");
    EXPECT_EQ(plain.boxes[0].text, "Enter filename");
    EXPECT_EQ(plain.boxes[0].title, "Loading");
}

}  // namespace
}  // namespace morvane::test_support
