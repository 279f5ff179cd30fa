/*
 * Tests how a location is found and drawn. Findwhere chooses the file holding a location number,
 * and the view is built from that file's section: the description from texts filtered by their
 * conditions and shaped by trailing "/" and "@" markers, then the offered actions, the inventory
 * rows, the exits and the status line. Further tests cover a death text, a missing location or
 * start location, and quest files changed while the game runs.
 */
#include <gtest/gtest.h>

#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

TEST_F(GameTest, FindwhereTakesTheLastResourceFileThenTheMainFile) {
    WriteFile("a.txt", Join({Loc(5, "From a"), Loc(6, "Six")}));
    WriteFile("b.txt", Loc(7, "Seven"));
    WriteFile("c.txt", Loc(5, "From c"));
    StartQuest(MainParts()
                   .Res({"a.txt", "b.txt", "c.txt", "missing.txt"})
                   .Sections(Join({Loc(1, "Start"), Loc(5, "From main"), Loc(6, "Main six")})));
    // 5 is taken from c.txt, the last listed file that holds it, while missing.txt is skipped; 6
    // comes from a.txt before the main file, 1 only from main.txt, and 8 from nowhere gives "".
    EXPECT_EQ(game.Findwhere(5), "c.txt");
    EXPECT_EQ(game.Findwhere(6), "a.txt");
    EXPECT_EQ(game.Findwhere(1), "main.txt");
    EXPECT_EQ(game.Findwhere(8), "");
    game.ShowLocation(5);
    EXPECT_EQ(view().caption, "From c");
    EXPECT_EQ(state().LocFile, "c.txt");
    EXPECT_EQ(state().CurLoc, 5);
}

struct DescriptionCase {
    const char* name;
    Lines text_keys;
    const char* description;
};

void PrintTo(const DescriptionCase& c, std::ostream* out) {
    *out << c.name;
}

class DescriptionTable : public GameTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescriptionTable, JoinsTheShownTextsAndTurnsSlashesIntoLineBreaks) {
    // Each case gets a variable "key" set to 0, so conditions on key can hide or show texts.
    StartQuest(MainParts().Vars({{"key", "0"}}).Sections(Loc(1, "Start", GetParam().text_keys)));
    EXPECT_EQ(view().description, GetParam().description);
    EXPECT_TRUE(view().open);
}

// Only a slash at the very end becomes "\r\n", so "a//" gives "a/\r\n"; "@" marks death only at
// the end of a text that is shown; "TextNum=2.5" reads two texts, and without TextNum no text is
// read.
INSTANTIATE_TEST_SUITE_P(
    Markers, DescriptionTable,
    ::testing::Values(
        DescriptionCase{"slash breaks the line",
                        {"TextNum=2", "Text 1=Hello/", "Text 2=World"},
                        "Hello\r\nWorld"},
        DescriptionCase{"only the last slash counts", {"TextNum=1", "Text 1=a//"}, "a/\r\n"},
        DescriptionCase{"a lone slash", {"TextNum=2", "Text 1=a", "Text 2=/"}, "a\r\n"},
        DescriptionCase{"an empty text changes nothing",
                        {"TextNum=3", "Text 1=a/", "Text 2=", "Text 3=b"},
                        "a\r\nb"},
        DescriptionCase{"a slash inside stays", {"TextNum=1", "Text 1=a/b"}, "a/b"},
        DescriptionCase{"a hidden death text does nothing",
                        {"TextNum=2", "Ysl 1=key=1", "Text 1=You drown@", "Text 2=Dry land"},
                        "Dry land"},
        DescriptionCase{"an @ inside is text", {"TextNum=1", "Text 1=mail@home"}, "mail@home"},
        DescriptionCase{"conditions choose the texts",
                        {"TextNum=3", "Ysl 1=key=0", "Text 1=Locked. ", "Ysl 2=key=1",
                         "Text 2=Open. ", "Text 3= Rain."},
                        "Locked.  Rain."},
        DescriptionCase{"TextNum 2.5 reads two texts",
                        {"TextNum=2.5", "Text 1=a", "Text 2=b", "Text 3=c"},
                        "ab"},
        DescriptionCase{"no TextNum, no description", {"Text 1=a"}, ""}));

TEST_F(GameTest, ADeathTextShowsThePlaceThenTheMessageThenEndsTheGame) {
    StartQuest(MainParts()
                   .Header({"VarShowed=gold"})
                   .Vars({{"gold", "3"}})
                   .Sections(Join({Loc(1, "Start", {"S=2"}),
                                   Loc(2, "Pit",
                                       {"ActNum=1", "Actn_ 1=Climb", "TextNum=3", "Text 1=Dark./",
                                        "Text 2=You fall@", "Text 3=Never read"})})));
    state().Backpack = {1, 0, 0};
    // Slot 1 holds location 1, so the inventory row reads "B 1:Start".
    game.Move(game::Direction::S);
    EXPECT_EQ(screen.events, (Events{"redraw", "message", "play closed", "menu shown"}));
    ASSERT_EQ(screen.drawn.size(), 1u);
    const auto& drawn = screen.drawn[0];
    EXPECT_EQ(drawn.caption, "Pit");
    // The texts are read up to the one ending in "@", which is drawn without its marker; text 3 is
    // never read, and the game then ends with CurLoc still at 2.
    EXPECT_EQ(drawn.description, "Dark.\r\nYou fall");
    EXPECT_EQ(drawn.actions, (Lines{"Climb"}));
    EXPECT_EQ(drawn.inventory, (Lines{"B 1:Start"}));
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "You have died!!!");
    EXPECT_EQ(screen.boxes[0].title, "You dead");
    EXPECT_FALSE(view().open);
    EXPECT_EQ(state().CurLoc, 2);
}

TEST_F(GameTest, DeathAtTheStartLocationEndsTheGameOnceAndTheMenuStays) {
    UseQuest(MainParts().Sections(Loc(1, "Trap", {"TextNum=1", "Text 1=Boom@"})));
    // RunQuest still reports success; the death is handled once, after the first draw.
    EXPECT_TRUE(game.RunQuest());
    EXPECT_EQ(screen.events,
              (Events{"play opened", "redraw", "message", "play closed", "menu shown"}));
    EXPECT_EQ(screen.Messages(), (Lines{"You have died!!!"}));
    EXPECT_FALSE(view().open);
}

TEST_F(GameTest, ActionsAreOfferedInOrderWhenTheirConditionsHold) {
    StartQuest(MainParts()
                   .Vars({{"key", "1"}})
                   .Sections(Loc(
                       1, "Hall",
                       {"ActNum=4", "YslA 1=", "Actn_ 1=Wait", "YslA 2=key=0", "Actn_ 2=Find key",
                        "YslA 3=key=1", "Actn_ 3=Open door", "Actn_ 4=Wait"})));
    // Actions with an empty or missing "YslA" are offered, "key=0" hides "Find key", and a
    // repeated text is offered each time.
    EXPECT_EQ(view().actions, (Lines{"Wait", "Open door", "Wait"}));
}

TEST_F(GameTest, AFractionalActNumOffersTheActionsBelowIt) {
    StartQuest(MainParts().Sections(
        Loc(1, "Hall", {"ActNum=2.5", "Actn_ 1=One", "Actn_ 2=Two", "Actn_ 3=Three"})));
    // 2.5 counts as two actions, so "Three" is never read.
    EXPECT_EQ(view().actions, (Lines{"One", "Two"}));
}

TEST_F(GameTest, TheInventoryListsFilledSlotsWithTheirItemsTitles) {
    WriteFile("items.txt", Join({Loc(12, "Old lamp"), Loc(7, "Rope")}));
    StartQuest(MainParts().Slots("4").Res({"items.txt"}).Sections(Loc(1, "Start")));
    state().Backpack = {0, 12, 0, 7};
    game.ShowLocation(1);
    // Rows read "B <slot>:<title>", with slots counted from 1 and empty slots (0) skipped.
    EXPECT_EQ(view().inventory, (Lines{"B 2:Old lamp", "B 4:Rope"}));
}

TEST_F(GameTest, TheViewListsTheExitsWhoseValueIsNotExactlyZero) {
    // " 0" and a missing "NE" lead to location 0, so they count as exits.
    StartQuest(MainParts().Sections(
        Join({Loc(1, "Start", {"N=2", "NW=0", "W= 0", "SW=0", "S=0", "SE=2", "E=0"}),
              Loc(2, "Shut in", {"N=0", "NW=0", "W=0", "SW=0", "S=0", "SE=0", "E=0", "NE=0"})})));
    // The list follows the exit key order; "W= 0" and the missing "NE" count as exits, while every
    // exact "0" does not.
    EXPECT_EQ(view().exits, (Lines{"N", "W", "SE", "NE"}));
    game.Move(game::Direction::N);
    EXPECT_EQ(view().caption, "Shut in");
    EXPECT_TRUE(view().exits.empty());
}

TEST_F(GameTest, TheStatusShowsTheShownVariableInNumberForm) {
    for (const auto& [showed, status] : std::vector<std::pair<std::string, std::string>>{
             {"gold", "-4"}, {"nobody", " 0"}, {"", " 0"}}) {
        StartQuest(MainParts()
                       .Header({"VarShowed=" + showed})
                       .Vars({{"gold", "-4"}})
                       .Sections(Loc(1, "Start")));
        EXPECT_EQ(view().status, status) << showed;
    }
}

TEST_F(GameTest, AQuestFileChangedOnDiskIsSeenByTheNextDisplay) {
    WriteFile("a.txt", Loc(1, "Before", {"TextNum=1", "Text 1=Old text"}));
    StartQuest(MainParts().Res({"a.txt"}));
    EXPECT_EQ(view().caption, "Before");
    WriteFile("a.txt",
              Loc(1, "After", {"TextNum=1", "Text 1=New text", "ActNum=1", "Actn_ 1=Fresh"}));
    // Each display rereads the file, so this redraw shows the new caption, text and actions.
    game.DoIt(std::nullopt);  // matches nothing; only redraws
    EXPECT_EQ(view().caption, "After");
    EXPECT_EQ(view().description, "New text");
    EXPECT_EQ(view().actions, (Lines{"Fresh"}));
}

TEST_F(GameTest, AMissingLocationIsReportedAndTheLastLocationStays) {
    StartQuest(MainParts().Sections(
        Join({Loc(1, "Hall", {"N=40", "ActNum=1", "Actn_ 1=Fall"}), Act(1, 1, {"L41"})})));
    // Location 40 exists nowhere, so a warning names it and the hall stays drawn and current.
    game.Move(game::Direction::N);
    ASSERT_EQ(screen.Messages().size(), 1u);
    EXPECT_NE(screen.Messages()[0].find("Location 40 "), std::string::npos);
    EXPECT_TRUE(screen.boxes[0].warning);
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(state().PrevLoc, 1);
    EXPECT_EQ(view().caption, "Hall");
    EXPECT_TRUE(view().open);
    // The same when a step moves there.
    game.DoIt(ActionRow("Fall"));
    ASSERT_EQ(screen.Messages().size(), 2u);
    EXPECT_NE(screen.Messages()[1].find("Location 41 "), std::string::npos);
    EXPECT_EQ(state().CurLoc, 1);
    EXPECT_EQ(view().caption, "Hall");
}

TEST_F(GameTest, AMissingStartLocationEndsTheGameWithAMessage) {
    UseQuest(MainParts().Sections(Loc(2, "Elsewhere")));
    game.RunQuest();
    // The window opens before the start location is looked up, so the message comes after "play
    // opened", and the game then closes.
    EXPECT_EQ(screen.events, (Events{"play opened", "message", "play closed", "menu shown"}));
    EXPECT_NE(screen.Messages()[0].find("Location 1 "), std::string::npos);
    EXPECT_FALSE(view().open);
}

}  // namespace
}  // namespace morvane::test_support
