// The Play pane's path replayed on the quest as the author sees it, unsaved
// texts included: to its end when it still applies, else stopped at the
// first command that leads elsewhere, with the reason.
#include "studio/panes/path_replay.h"

#include <gtest/gtest.h>

#include "tests/studio/panes/fixture_quest_source.h"
#include "tests/support/null_screen.h"

namespace morvane::studio::panes {
namespace {

class PathReplayTest : public ::testing::Test {
  protected:
    PathReplayResult Replay(const PlayPath& path) {
        return ReplayPath({game, relay, shown, *draws, 1}, quest, overlays, path);
    }

    PlayPath TakeTheKey() const {
        PlayPath path;
        path.StartNew();
        path.Add("n", 2);
        path.Add("do \"Take the key\"", 2);
        return path;
    }

    test_support::FixtureQuestSource quest{"garden"};
    test_support::NullScreen shown;
    RelayScreen relay{shown};
    walkthrough::CountedRandom* draws = new walkthrough::CountedRandom(game::MakeDefaultRandom());
    game::Game game{relay, std::unique_ptr<game::RandomSource>(draws), [] { return 1.0; }};
    QuestOverlays overlays;
};

TEST_F(PathReplayTest, APathThatStillAppliesIsPlayedToItsEnd) {
    quest.Edit("rooms.txt", "A dusty shed", "A tidy shed");
    const PathReplayResult result = Replay(TakeTheKey());
    EXPECT_FALSE(result.stop_line);
    EXPECT_EQ(result.reason, "");
    ASSERT_TRUE(game.View().open);
    EXPECT_EQ(game.State().CurLoc, 2);
    EXPECT_EQ(game.VarValue("key"), 1);
    // The unsaved text is what the game showed.
    EXPECT_NE(game.View().description.find("A tidy shed"), std::string::npos);
}

TEST_F(PathReplayTest, AnEditThatClosesTheWayStopsAtThatCommand) {
    quest.Edit("rooms.txt", "<LOC_ 1>\r\nTitle=Garden\r\nN=2", "<LOC_ 1>\r\nTitle=Garden\r\nN=0");
    const PathReplayResult result = Replay(TakeTheKey());
    ASSERT_TRUE(result.stop_line);
    EXPECT_EQ(*result.stop_line, 3);
    EXPECT_EQ(result.reason.rfind("Step 1 (n) no longer leads where it led: ", 0), 0u)
        << result.reason;
    EXPECT_EQ(game.State().CurLoc, 1);
}

TEST_F(PathReplayTest, SavedTextsAreReadAgainOnceTheOverlayIsDropped) {
    quest.Edit("rooms.txt", "<LOC_ 1>\r\nTitle=Garden\r\nN=2", "<LOC_ 1>\r\nTitle=Garden\r\nN=0");
    ASSERT_TRUE(Replay(TakeTheKey()).stop_line);
    quest.Drop();
    EXPECT_FALSE(Replay(TakeTheKey()).stop_line);
    EXPECT_EQ(game.State().CurLoc, 2);
}

// A path whose game drew numbers names the seed that drew them, as the
// command line takes it: "--seed 1", not "--seed 1.000000".
TEST(PathReplaySeedTest, AStopAfterADrawNamesTheSeedAsAWholeNumber) {
    test_support::FixtureQuestSource quest{"../docs/examples/cookbook-dice"};
    test_support::NullScreen shown;
    RelayScreen relay{shown};
    auto* draws = new walkthrough::CountedRandom(game::MakeDefaultRandom());
    game::Game game{relay, std::unique_ptr<game::RandomSource>(draws), [] { return 1.0; }};
    QuestOverlays overlays;
    PlayPath path;
    path.StartNew();
    path.Add("do \"Roll the die (1 coin)\"", 2);  // the die rolls, and the den stays
    const PathReplayResult result =
        ReplayPath({game, relay, shown, *draws, 1}, quest, overlays, path);
    ASSERT_TRUE(result.stop_line);
    EXPECT_NE(result.reason.find("their seed: --seed 1)"), std::string::npos) << result.reason;
    EXPECT_EQ(result.reason.find("1.0"), std::string::npos) << result.reason;
}

}  // namespace
}  // namespace morvane::studio::panes
