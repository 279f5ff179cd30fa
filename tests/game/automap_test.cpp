/*
 * Tests the automap a running game keeps: which places count as visited, which one is current, the
 * exits recorded for each place, the compass built from them, and how the map follows undo, save
 * and load. The fixture starts every test on the Rooms quest. Walk sends each move through an
 * UndoHistory so that Undo can wind it back. SaveAs queues the file name before running the hall's
 * "Rest" action, whose step saves. The last tests handle the map file alone: a Format then Parse
 * round trip, and a table of texts that Parse must refuse.
 */
#include "game/automap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "game/undo_history.h"
#include "shared/quest_keys.h"
#include "tests/game/quest_fixture.h"

namespace morvane::test_support {
namespace {

using game::Automap;
using game::Direction;
using game::MapExits;
using Visited = std::vector<std::int16_t>;

// Positions in the exit order of shared::keys::kExitKeys, which the compass and MapExits share;
// only the four directions these rooms use are named.
constexpr std::size_t kN = 0, kW = 2, kS = 4, kE = 6;

// The eight exit keys, closed ("0") unless `open` names them.
Lines Exits(const std::vector<std::pair<std::string, std::string>>& open) {
    Lines lines;
    // One line per exit key, in kExitKeys order, so Exits({{"N", "2"}}) gives "N=2" followed by
    // the other seven keys set to "=0".
    for (const std::string_view key : shared::keys::kExitKeys) {
        std::string value = "0";
        for (const auto& [name, target] : open) {
            // When a name repeats, the later pair wins; a name that is no exit key matches nothing
            // and is dropped.
            if (name == key)
                value = target;
        }
        // An empty target, as with the cellar's "N", still writes "N=", which the game reads as an
        // exit to location 0 rather than a closed one.
        lines.push_back(std::string(key) + "=" + value);
    }
    return lines;
}

// Takes the exit lines by value and appends the extra keys after them.
Lines With(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// A hall with a yard to the north and a cellar to the east; the cellar's
// north exit is empty (it leads to location 0). The lamp is an item.
MainParts Rooms() {
    // The hall's "Take the lamp" runs "*4", which lets the lamp test's Look(0) reach location 4;
    // "Rest" runs "S", the step SaveAs uses; the lamp's "P" leads back to the hall.
    return MainParts().Sections(Join(
        {Loc(1, "Hall",
             With(Exits({{"N", "2"}, {"E", "3"}}),
                  {"ActNum=2", "Actn_ 1=Take the lamp", "Actn_ 2=Rest"})),
         Act(1, 1, {"*4"}), Act(1, 2, {"S"}), Loc(2, "Yard", Exits({{"S", "1"}})),
         Loc(3, "Cellar", Exits({{"W", "1"}, {"N", ""}})),
         Loc(4, "Lamp", With(Exits({}), {"ActNum=1", "Actn_ 1=Put it down"})), Act(4, 1, {"P"})}));
}

// Keeps the numbers in the order VisitedPlaces yields them, and the expectations compare against
// that order, e.g. {1, 2, 3}.
Visited VisitedNumbers(const Automap& map) {
    Visited numbers;
    for (const auto& entry : map.VisitedPlaces())
        numbers.push_back(entry.first);
    return numbers;
}

// Sets only the named slots and leaves the rest at MapExits' default; the comparisons with rooms
// whose other exits are "0" show that the default stands for a closed exit.
MapExits ExitsTo(const std::vector<std::pair<std::size_t, std::int16_t>>& open) {
    MapExits exits;
    for (const auto& [index, target] : open)
        exits[index] = target;
    return exits;
}

class AutomapTest : public GameTest {
  protected:
    void SetUp() override { StartQuest(Rooms()); }
    const Automap& map() { return game.Map(); }
    // Each move runs inside history.Run, so it becomes its own undo step; three moves therefore
    // need three Undo calls.
    void Walk(std::initializer_list<Direction> directions) {
        for (const Direction direction : directions)
            history.Run([&] { game.Move(direction); });
    }
    // The answer has to be queued before DoIt, because the "Rest" action's step asks for the name
    // while it runs.
    void SaveAs(const std::string& name) {
        screen.AnswerInput(name);
        game.DoIt(ActionRow("Rest"));
    }

    // The message boxes shown since the records were cleared.
    std::vector<std::string> Messages() {
        // Keeps only boxes of kind "message", so load tests can count reports after ClearRecords.
        std::vector<std::string> texts;
        for (const auto& box : screen.boxes) {
            if (box.kind == "message")
                texts.push_back(box.text);
        }
        return texts;
    }

    // Built on the fixture's game, so Undo restores the same object that map() and view() read.
    game::UndoHistory history{game};
};

TEST_F(AutomapTest, ANewGameHasVisitedItsStartWithTheExitsSeenThere) {
    EXPECT_EQ(VisitedNumbers(map()), (Visited{1}));
    EXPECT_EQ(map().Current(), 1);
    ASSERT_NE(map().Find(1), nullptr);
    EXPECT_EQ(map().Find(1)->title, "Hall");
    // Only N and E are open in the hall, so the six other slots must match the ones ExitsTo leaves
    // unset.
    EXPECT_EQ(map().Find(1)->exits, ExitsTo({{kN, 2}, {kE, 3}}));
}

TEST_F(AutomapTest, WalkingAddsEachPlaceOnceAndAnEmptyExitLeadsToZero) {
    // Hall, yard, hall, cellar: the hall comes back a second time but is listed only once.
    Walk({Direction::N, Direction::S, Direction::E});
    EXPECT_EQ(VisitedNumbers(map()), (Visited{1, 2, 3}));
    EXPECT_EQ(map().Current(), 3);
    EXPECT_EQ(map().Find(2)->exits, ExitsTo({{kS, 1}}));
    // The cellar's empty "N" is kept as an exit to 0, unlike the closed exits, which stay unset.
    EXPECT_EQ(map().Find(3)->exits, ExitsTo({{kN, 0}, {kW, 1}}));
}

TEST_F(AutomapTest, AGameThatKeepsNoMapStillMovesAndShowsTheCompass) {
    game.KeepMap(false);
    Walk({Direction::N, Direction::S, Direction::E});
    // With KeepMap(false) nothing is added past the start place, yet the compass still reads the
    // exits of the place the player stands in.
    EXPECT_EQ(VisitedNumbers(map()), (Visited{1}));
    EXPECT_EQ(game.State().CurLoc, 3);
    EXPECT_TRUE(game.View().compass[kS].closed);
    EXPECT_FALSE(game.View().compass[kW].closed);
    EXPECT_TRUE(game.View().compass[kW].target_visited);  // the hall, visited before
    EXPECT_FALSE(game.View().compass[kN].target_visited);
}

TEST_F(AutomapTest, AnItemLookedAtIsNoPlaceNorAreItsRedraws) {
    // "Take the lamp" puts the lamp where Look(0) can show it as location 4; looking at it and
    // redrawing must neither add place 4 nor change the current place.
    game.DoIt(ActionRow("Take the lamp"));
    game.Look(0);
    ASSERT_EQ(state().CurLoc, 4);
    game.DoIt(std::nullopt);  // a redraw of the item's page
    EXPECT_EQ(VisitedNumbers(map()), (Visited{1}));
    EXPECT_EQ(map().Current(), 1);
    game.DoIt(ActionRow("Put it down"));  // back to the hall
    ASSERT_EQ(state().CurLoc, 1);
    EXPECT_EQ(VisitedNumbers(map()), (Visited{1}));
}

TEST_F(AutomapTest, CompassMarksClosedExitsAndNamesVisitedTargets) {
    const auto& compass = view().compass;
    for (std::size_t i = 0; i < compass.size(); ++i)
        EXPECT_EQ(compass[i].closed, i != kN && i != kE) << shared::keys::kExitKeys[i];
    EXPECT_FALSE(compass[kN].target_visited);  // the yard is not known yet
    Walk({Direction::N, Direction::S});
    EXPECT_TRUE(view().compass[kN].target_visited);
    EXPECT_EQ(view().compass[kN].target_title, "Yard");
    EXPECT_FALSE(view().compass[kE].target_visited);
    EXPECT_EQ(view().compass[kE].target_title, "");
}

// The first Undo takes back the move east, leaving {1, 2} with the hall current; after all three
// only the start remains and the compass forgets the yard.
TEST_F(AutomapTest, UndoWindsTheMapBack) {
    Walk({Direction::N, Direction::S, Direction::E});
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(VisitedNumbers(map()), (Visited{1, 2}));
    EXPECT_EQ(map().Current(), 1);
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(VisitedNumbers(map()), (Visited{1}));
    EXPECT_FALSE(view().compass[kN].target_visited);
}

TEST_F(AutomapTest, ASavedGameKeepsItsMapInAFileBesideIt) {
    Walk({Direction::N, Direction::S});
    SaveAs("walk.sav");
    const Automap saved = map();
    // The map is written to the save's name plus ".map"; RunQuest then starts over with only the
    // start visited, and loading brings the whole map back.
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "walk.sav.map"));
    ASSERT_TRUE(game.RunQuest());
    ASSERT_EQ(VisitedNumbers(map()), (Visited{1}));
    screen.AnswerInput("walk.sav");
    ASSERT_TRUE(game.LoadGame());
    EXPECT_TRUE(map() == saved);
    EXPECT_TRUE(view().compass[kN].target_visited);
}

TEST_F(AutomapTest, ASaveWithoutItsMapFileLoadsWithAnEmptyMap) {
    Walk({Direction::N, Direction::S});
    SaveAs("walk.sav");
    std::filesystem::remove(dir.path() / "walk.sav.map");
    screen.AnswerInput("walk.sav");
    screen.ClearRecords();
    ASSERT_TRUE(game.LoadGame());
    // A missing map file is not reported: no message box appears.
    EXPECT_TRUE(Messages().empty());
    // Only the place the game opens on.
    EXPECT_EQ(VisitedNumbers(map()), (Visited{1}));
}

TEST_F(AutomapTest, ADamagedMapFileIsSaidAndLoadsWithAnEmptyMap) {
    SaveAs("walk.sav");
    // The header line matches, but "place 1 x" cannot be read, so the load reports one message
    // naming the map and falls back to the start place.
    dir.Write("walk.sav.map", "Morvane map 1\r\nplace 1 x\r\n");
    screen.AnswerInput("walk.sav");
    screen.ClearRecords();
    ASSERT_TRUE(game.LoadGame());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("map"), std::string::npos);
    EXPECT_EQ(VisitedNumbers(map()), (Visited{1}));
}

TEST(AutomapFile, FormatThenParseGivesTheSameMap) {
    Automap map;
    // Covers a negative number, an empty title, a title with doubled and trailing blanks, and both
    // 16-bit extremes; visiting -3 again makes it current without adding it twice.
    map.Visit(-3, "", ExitsTo({{kN, 32767}}));
    map.Visit(7, "A room with  two blanks ", ExitsTo({{kS, -32768}, {kE, 0}}));
    map.Visit(-3, "", ExitsTo({{kN, 32767}}));
    const std::optional<Automap> read = Automap::Parse(map.Format());
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == map);
    EXPECT_EQ(read->Current(), -3);
}

struct BadMapFile {
    const char* name;
    const char* bytes;
};

class BadMapFiles : public ::testing::TestWithParam<BadMapFile> {};

TEST_P(BadMapFiles, AreRefused) {
    EXPECT_FALSE(Automap::Parse(GetParam().bytes));
}

// Together, the refused cases show what a good place line needs: a single blank before each field,
// a number that fits 16 bits, eight exit fields (a dash or a number) and one last field; an "at"
// line must name a visited place.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMapFiles,
    ::testing::Values(
        BadMapFile{"empty", ""}, BadMapFile{"a saved game", " 1\r\n 0\r\n"},
        BadMapFile{"unknown line", "Morvane map 1\r\nroom 1\r\n"},
        BadMapFile{"too few exits", "Morvane map 1\r\nplace 1 - - - T\r\n"},
        BadMapFile{"exit not a number", "Morvane map 1\r\nplace 1 x - - - - - - - T\r\n"},
        BadMapFile{"number too large", "Morvane map 1\r\nplace 40000 - - - - - - - - T\r\n"},
        BadMapFile{"current not visited", "Morvane map 1\r\nat 2\r\nplace 1 - - - - - - - - T\r\n"},
        BadMapFile{"blank before number", "Morvane map 1\r\nplace  1 - - - - - - - - T\r\n"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "a saved game" becomes
        // "a_saved_game".
        std::string name = info.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace morvane::test_support
