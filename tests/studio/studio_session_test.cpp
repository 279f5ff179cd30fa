// The session's watch list and its reading of the disk: which quest files
// changed since it last looked, told by identity, size and times, so that
// a change the folder reports (a file renamed over another, a listed file
// made) finds the file, and a change of another file finds none.
#include "studio/studio_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "shared/atomic_file.h"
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

TEST(StudioSession, TellsTheFilesChangedOnTheDisk) {
    TempDir dir;
    ASSERT_TRUE(test_support::CopyExampleQuest("lantern", dir.path()));
    StudioSession session(dir.path().string(), "main.txt");
    session.Refresh();
    EXPECT_EQ(session.FilesChangedOnDisk(), session.WatchedFiles());  // the first look
    EXPECT_TRUE(session.FilesChangedOnDisk().empty());
    const std::string tower = dir.File("tower.txt");
    const std::string bytes = test_support::ReadBytes(tower);
    using Files = std::vector<std::string>;
    struct Step {
        const char* name;
        std::function<void()> change;
        Files expected;
    };
    const Step steps[] = {
        {"written in place, one byte longer",
         [&] { dir.Write("tower.txt", bytes + " "); },
         {tower}},
        {"the same bytes renamed over it",
         [&] { ASSERT_TRUE(shared::WriteFileAtomically(tower, bytes + " ").ok); },
         {tower}},
        {"another file of the folder", [&] { dir.Write("notes.txt", "x"); }, {}},
        {"removed", [&] { std::filesystem::remove(tower); }, {tower}},
        {"made again", [&] { dir.Write("tower.txt", bytes); }, {tower}},
        {"the rules file made",
         [&] { dir.Write("rules.morvane", "\r\n"); },
         {dir.File("rules.morvane")}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(session.FilesChangedOnDisk(), step.expected) << step.name;
        EXPECT_TRUE(session.FilesChangedOnDisk().empty()) << step.name;
    }
}

}  // namespace
}  // namespace morvane::studio
