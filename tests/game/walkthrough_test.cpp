// Plays the example quest from New Game to its win, as a player would:
// through the game's commands and a scripted screen.
#include <gtest/gtest.h>

#include "tests/game/quest_fixture.h"
#include "tests/support/example_quest.h"

namespace morvane::test_support {
namespace {

using game::Direction;

// Each test works on a fresh copy of the example quest in the fixture's temporary directory.
class LanternWalkthrough : public GameTest {
  protected:
    void SetUp() override {
        // The copy fails when the examples directory cannot be found from the working directory.
        ASSERT_TRUE(CopyExampleQuest("lantern", dir.path()))
            << "examples/lantern not found; run through CTest";
        game.OpenQuest(dir.path().string(), "main.txt");
    }
    // Chooses the action with this text and presses Do It; returns the
    // messages it showed.
    Lines Do(const std::string& action) {
        // Clearing first makes Messages return only what this one action showed.
        screen.ClearRecords();
        game.DoIt(ActionRow(action));
        return screen.Messages();
    }
    // Looks at the inventory entry with this text.
    void LookAt(const std::string& entry) {
        // Finds the entry by its shown text, then passes its row to Look. If no row matches, the
        // test is marked failed and nothing is looked at.
        const auto& inventory = view().inventory;
        for (std::size_t row = 0; row < inventory.size(); ++row) {
            if (inventory[row] == entry)
                return game.Look(row);
        }
        ADD_FAILURE() << "not carried: " << entry;
    }
    void Walk(std::initializer_list<Direction> directions) {
        for (const Direction direction : directions)
            game.Move(direction);
    }
    std::int16_t Var(const std::string& name) { return game.VarValue(name); }
};

// The status line tracks coins: " 2" at the start, " 4" after the six.
TEST_F(LanternWalkthrough, FromNewGameToTheWin) {
    EXPECT_EQ(game.MenuLoad().name, "The Last Lantern");
    ASSERT_TRUE(game.RunQuest());
    EXPECT_EQ(view().caption, "Saltmere Harbour");
    EXPECT_EQ(view().status, " 2");
    EXPECT_NE(view().description.find("stands dark.\r\nOut at sea"), std::string::npos);
    EXPECT_EQ(view().actions, (Lines{"Read the notice board", "Look out to sea"}));

    // The tavern: news, a lucky six, and a saved game.
    game.Move(Direction::N);
    EXPECT_EQ(view().caption, "The Drowned Rat");
    EXPECT_EQ(view().actions, (Lines{"Ask Bram about the keeper", "Roll dice with Bram (1 coin)",
                                     "Doze by the fire (save game)"}));
    EXPECT_EQ(Do("Ask Bram about the keeper").size(), 2u);
    random->Queue(0.9);  // 5 + 1: a six
    EXPECT_EQ(Do("Roll dice with Bram (1 coin)"),
              (Lines{"A six! Bram groans and doubles your purse."}));
    // Coins go from 2 to 4 after the six, and from 4 to 3 after the one.
    EXPECT_EQ(Var("coins"), 4);
    EXPECT_EQ(view().status, " 4");
    random->Queue(0.1);  // a one
    EXPECT_EQ(Do("Roll dice with Bram (1 coin)"),
              (Lines{"A poor roll. Bram grins and pockets your coin."}));
    EXPECT_EQ(Var("coins"), 3);
    // The file name is queued before the action asks for it, so the save goes to tavern.sav in the
    // quest directory.
    screen.AnswerInput("tavern.sav");
    Do("Doze by the fire (save game)");
    EXPECT_EQ(screen.boxes[0].title, "Saving");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "tavern.sav"));

    // The cove twice: the tide comes back.
    Walk({Direction::S, Direction::NE});
    EXPECT_EQ(view().caption, "Cliff Path");
    Do("Climb down to the cove");
    EXPECT_EQ(view().caption, "The Cove");
    // The first trip down sets tide to 1. The second trip down with tide at 1 kills the player.
    EXPECT_EQ(Var("tide"), 1);
    Do("Climb back up");
    EXPECT_EQ(Do("Climb down to the cove"), (Lines{"You have died!!!"}));
    EXPECT_EQ(screen.boxes[0].title, "You dead");
    // The last drawn view shows the cove text with the wave line added, drawn before play closes
    // and the menu is shown.
    EXPECT_EQ(screen.drawn.back().description,
              "A tiny cove of black, slippery rocks.\r\n"
              "A wave as tall as a house rears out of the dark and takes you.");
    EXPECT_FALSE(view().open);
    EXPECT_EQ(screen.events.back(), "menu shown");

    // Back to the tavern from the saved game.
    screen.ClearRecords();
    screen.AnswerInput("tavern.sav");
    // The save was made before the cove, so loading brings back coins 3 and tide 0.
    ASSERT_TRUE(game.LoadGame());
    EXPECT_EQ(view().caption, "The Drowned Rat");
    EXPECT_EQ(Var("coins"), 3);
    EXPECT_EQ(Var("tide"), 0);

    // The keeper's cottage: a letter, two coins and the key.
    Walk({Direction::S, Direction::W});
    EXPECT_EQ(view().caption, "Keeper's Cottage");
    Do("Search the table drawer");
    Do("Take the brass key");
    // The drawer and the key raise coins from 3 to 5.
    EXPECT_EQ(Var("coins"), 5);
    EXPECT_EQ(view().inventory, (Lines{"B 1:Keeper's letter", "B 2:Brass key"}));
    LookAt("B 1:Keeper's letter");
    EXPECT_EQ(view().caption, "Keeper's letter");
    EXPECT_EQ(view().description.substr(0, 26), "To whoever finds this,\r\n\r\n");
    Do("Read it carefully");
    Do("Put it away");
    EXPECT_EQ(view().caption, "Keeper's Cottage");
    EXPECT_EQ(game.Char().points, " 20 of 100");

    // The cove once, for the shell; now the backpack is full.
    Walk({Direction::E, Direction::NE});
    Do("Climb down to the cove");
    Do("Pick up the shell");
    EXPECT_EQ(Var("luck"), 10);
    Do("Climb back up");
    Walk({Direction::SW, Direction::E});
    EXPECT_EQ(view().caption, "Mrs Wick's Chandlery");
    // The backpack already holds the letter, the key and the shell. The refused purchase leaves
    // coins at 5 and bought at 0, so nothing is charged.
    EXPECT_EQ(Do("Buy a flask of lamp oil (3 coins)"),
              (Lines{"Cannot take this item: backpack full"}));
    EXPECT_EQ(Var("coins"), 5);
    EXPECT_EQ(Var("bought"), 0);
    LookAt("B 1:Keeper's letter");
    Do("Throw it away");
    EXPECT_EQ(view().caption, "Mrs Wick's Chandlery");
    // With the letter thrown away, the flask takes slot B 1 and coins drop from 5 to 2.
    Do("Buy a flask of lamp oil (3 coins)");
    EXPECT_EQ(Var("coins"), 2);
    EXPECT_EQ(view().inventory,
              (Lines{"B 1:Flask of lamp oil", "B 2:Brass key", "B 3:Pearly shell"}));

    // Up the lighthouse.
    Walk({Direction::W, Direction::NE, Direction::NE});
    EXPECT_EQ(view().caption, "Lighthouse Door");
    EXPECT_EQ(view().actions, (Lines{"Unlock the door"}));
    Do("Unlock the door");
    Do("Climb the stairs");
    EXPECT_EQ(view().caption, "The Lantern Room");
    EXPECT_EQ(view().actions, (Lines{"Pour the oil into the lantern", "Leap from the gallery",
                                     "Go back down the stairs"}));
    Do("Pour the oil into the lantern");
    EXPECT_EQ(view().inventory, (Lines{"B 2:Brass key", "B 3:Pearly shell"}));
    // Lighting ends the game with three messages, the third being the win line. Its box, boxes[2],
    // has the win title, the score reaches 100, and play closes, then the menu is shown.
    const Lines ending = Do("Light the lantern");
    ASSERT_EQ(ending.size(), 3u);
    EXPECT_EQ(ending[2], "YOU WIN! You take  100points of 100");
    EXPECT_EQ(screen.boxes[2].title, "U WIN THIS GAME!!!");
    EXPECT_EQ(Var("score"), 100);
    EXPECT_FALSE(view().open);
    EXPECT_EQ(screen.events, (std::vector<std::string>{"message", "message", "message",
                                                       "play closed", "menu shown"}));
    EXPECT_TRUE(screen.ScriptDone());
}

// Jumps straight to location 14 with ShowLocation. After the leap both lines are still shown, and
// the caption stays on the Lantern Room even though play is closed.
TEST_F(LanternWalkthrough, LeapingEndsTheGameButTheLastWordIsStillSaid) {
    ASSERT_TRUE(game.RunQuest());
    game.ShowLocation(14);
    EXPECT_EQ(Do("Leap from the gallery"),
              (Lines{"For one glorious moment you fly.",
                     "Then you don't. Nobody lights the lantern tonight."}));
    EXPECT_FALSE(view().open);
    EXPECT_EQ(view().caption, "The Lantern Room");
}

TEST_F(LanternWalkthrough, ABrokePlayerCanBegForACoin) {
    ASSERT_TRUE(game.RunQuest());
    game.Move(Direction::N);
    // Two rolls of 0.0 each lose a coin, taking coins from 2 to 0. At zero coins the roll action
    // gives way to begging, which gives one coin back.
    random->Queue(0.0);
    random->Queue(0.0);
    Do("Roll dice with Bram (1 coin)");
    Do("Roll dice with Bram (1 coin)");
    EXPECT_EQ(Var("coins"), 0);
    EXPECT_EQ(view().actions, (Lines{"Ask Bram about the keeper", "Beg Bram for a coin",
                                     "Doze by the fire (save game)"}));
    Do("Beg Bram for a coin");
    EXPECT_EQ(Var("coins"), 1);
}

}  // namespace
}  // namespace morvane::test_support
