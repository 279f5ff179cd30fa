// A new quest from an empty folder: the checker finds nothing wrong.
#include "studio/new_quest.h"

#include <gtest/gtest.h>

#include "lint/lint.h"
#include "tests/support/temp_dir.h"

namespace morvane::studio {
namespace {

using test_support::TempDir;

TEST(NewQuest, IsCleanAndStartsAtLocationOne) {
    TempDir dir;
    std::string error;
    // ASSERT stops the test here, so nothing is read from a quest that was never made; `error`
    // shows why.
    ASSERT_TRUE(CreateNewQuest(dir.path().string(), "The Mill", &error)) << error;
    const quest::Quest quest = quest::ReadQuest(dir.path().string(), kNewMainFile);
    EXPECT_TRUE(quest.LocationFile(1));
    EXPECT_EQ(quest.main.Find("<HEADER>")->Value("Name"), "The Mill");
    std::string found;
    // The findings are joined into one text so that a failure lists every finding at once.
    for (const quest::Finding& finding : lint::LintQuest(quest))
        found += finding.code + ": " + finding.message + "\n";
    EXPECT_EQ(found, "");
}

TEST(NewQuest, RefusesAFolderThatIsNotEmpty) {
    TempDir dir;
    dir.Write("notes.txt", "mine");
    std::string error;
    EXPECT_FALSE(CreateNewQuest(dir.path().string(), "x", &error));
    EXPECT_NE(error.find("not empty"), std::string::npos);
    // A refused folder gets no main file.
    EXPECT_FALSE(std::filesystem::exists(dir.File(kNewMainFile)));
    // A folder that does not exist is refused too.
    EXPECT_FALSE(CreateNewQuest(dir.File("none"), "x", &error));
}

}  // namespace
}  // namespace morvane::studio
