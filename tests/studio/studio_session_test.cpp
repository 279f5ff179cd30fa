// The session's watch list: the quest files and the rules file (how their
// changes are told is the language core's, tests/check/editing_session_test.cpp).
#include "studio/studio_session.h"

#include <gtest/gtest.h>

#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::studio {
namespace {

using test_support::TempDir;

TEST(StudioSession, WatchesTheQuestFilesAndTheRulesFile) {
    TempDir dir;
    ASSERT_TRUE(test_support::CopyExampleQuest("lantern", dir.path()));
    StudioSession session(dir.path().string(), "main.txt");
    session.Refresh();
    const std::vector<std::string> expected = {dir.File("main.txt"), dir.File("rules.morvane"),
                                               dir.File("tower.txt"), dir.File("town.txt")};
    EXPECT_EQ(session.WatchedFiles(), expected);
}

}  // namespace
}  // namespace morvane::studio
