// Before a variable is removed: the places the language core finds that
// name it, and the question that lists them.
#include "studio/removal_question.h"

#include <gtest/gtest.h>

#include "studio/language_answers.h"
#include "studio/structure_edits.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::studio {
namespace {

language::Location At(const std::string& path, int line) {
    return {path, {{line - 1, 3}, {line - 1, 7}}};
}

// Duplicates on one line count once (three places, two lines), files keep the order given, paths
// show relative to the root "/q" or by file name alone outside it, and past ten lines the rest is
// only counted: twelve places give ten lines and "and 2 more".
TEST(RemovalQuestion, ListsEachLineOnceAndCountsTheRest) {
    std::vector<language::Location> twelve;
    for (int line = 1; line <= 12; ++line)
        twelve.push_back(At("/q/rooms.txt", line * 10));
    struct Row {
        const char* name;
        std::vector<language::Location> places;
        std::string wanted;
    };
    // The question begins with a line break, so a blank line parts it from the listed places; with
    // no places the whole result is empty, question included.
    const std::string ask = "\nThere it will name an unknown variable. Remove \"gold\" anyway?";
    const Row rows[] = {
        {"unused", {}, ""},
        {"one line", {At("/q/main.txt", 5)}, "\"gold\" is used on 1 line:\n  main.txt:5\n" + ask},
        {"twice on a line",
         {At("/q/rooms.txt", 31), At("/q/rooms.txt", 31), At("/q/main.txt", 6)},
         "\"gold\" is used on 2 lines:\n  rooms.txt:31\n  main.txt:6\n" + ask},
        {"a file in a subfolder and one outside",
         {At("/q/parts/cellar.txt", 2), At("/elsewhere/old.txt", 9)},
         "\"gold\" is used on 2 lines:\n  parts/cellar.txt:2\n  old.txt:9\n" + ask},
        {"more than listed", twelve,
         "\"gold\" is used on 12 lines:\n  rooms.txt:10\n  rooms.txt:20\n  rooms.txt:30\n"
         "  rooms.txt:40\n  rooms.txt:50\n  rooms.txt:60\n  rooms.txt:70\n  rooms.txt:80\n"
         "  rooms.txt:90\n  rooms.txt:100\n  and 2 more\n" +
             ask},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RemovalQuestion("gold", row.places, "/q"), row.wanted) << row.name;
}

// The places of each variable of the clean fixture quest, its declaration
// and the words of texts left out.
TEST(RemovalQuestion, UsesComeFromTheLanguageCore) {
    test_support::TempDir dir;
    const std::string main = test_support::FixtureBytes("lint_clean", "main.txt");
    dir.Write("main.txt", main);
    dir.Write("rooms.txt", test_support::FixtureBytes("lint_clean", "rooms.txt"));
    language::QuestWorkspace workspace(dir.path().string(), "main.txt");
    workspace.Refresh();
    // Joins the uses of the variable at `index` as "file:line ", turning each zero-based start
    // line into the 1-based one a file shows.
    const auto places = [&](int index) {
        std::string lines;
        for (const language::Location& place : VariableUses(workspace, index))
            lines += std::filesystem::path(place.path).filename().string() + ":" +
                     std::to_string(place.range.start.line + 1) + " ";
        return lines;
    };
    EXPECT_EQ(places(1), "main.txt:5 main.txt:6 rooms.txt:33 rooms.txt:39 ");
    EXPECT_EQ(places(2), "rooms.txt:13 rooms.txt:19 rooms.txt:33 ");
    // Index 0 and index 3, past the two variables the fixture declares, find nothing.
    EXPECT_EQ(places(0), "");
    EXPECT_EQ(places(3), "");
    // With "key" declared twice, removing one leaves the uses declared.
    dir.Write("main.txt", AddVariable(main, workspace.Quest(), "key", "0", LineBreak::CrLf));
    workspace.Refresh();
    // Guards the edit: without a third declaration the empty results below would prove nothing
    // about the twice-declared name.
    ASSERT_EQ(workspace.Quest().variables.size(), 3u);
    EXPECT_EQ(places(2), "");
    EXPECT_EQ(places(3), "");
    EXPECT_NE(places(1), "");
}

}  // namespace
}  // namespace morvane::studio
