// The steps' meanings the Location form shows beside them: the language
// core's words for each step of each action, and none for a step the last
// reading holds otherwise.
#include "studio/language_answers.h"

#include <gtest/gtest.h>

#include "language/workspace.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::studio {
namespace {

using test_support::TempDir;

TEST(StepMeanings, EachStepOfEachActionInTheCoresWords) {
    TempDir dir;
    dir.Write("main.txt", test_support::FixtureBytes("lint_clean", "main.txt"));
    const std::string rooms =
        dir.Write("rooms.txt", test_support::FixtureBytes("lint_clean", "rooms.txt"));
    language::QuestWorkspace workspace{dir.path().string(), "main.txt"};
    workspace.Refresh();
    LocationModel hall =
        ReadLocation(test_support::FixtureBytes("lint_clean", "rooms.txt"), 1).value();
    // "S 1=$key=1" and "S 2=*3" stand on lines 19 and 20.
    const std::vector<std::vector<std::string>> wanted = {
        {language::StepMeaning(workspace, rooms, 19), language::StepMeaning(workspace, rooms, 20)}};
    EXPECT_EQ(wanted[0][0], "step $: set a variable: $name=number");
    EXPECT_NE(wanted[0][1].find("location 3 \"Key\" in rooms.txt"), std::string::npos)
        << wanted[0][1];
    EXPECT_EQ(StepMeaningsOf(workspace, rooms, hall), wanted);

    // Typed in the form but not yet read: no meaning, the others stay.
    hall.actions[0].steps[0] = "W";
    EXPECT_EQ(StepMeaningsOf(workspace, rooms, hall),
              (std::vector<std::vector<std::string>>{{"", wanted[0][1]}}));
    // A file outside the quest explains nothing.
    EXPECT_EQ(StepMeaningsOf(workspace, dir.File("other.txt"), hall),
              (std::vector<std::vector<std::string>>{{}}));
}

}  // namespace
}  // namespace morvane::studio
