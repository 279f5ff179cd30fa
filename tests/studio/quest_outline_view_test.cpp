// The Outline read with its cache, file by file, against the Outline read
// afresh, after each of a row of edits to the clean fixture quest split over
// two resource files: the rows of an unchanged file come from the cache,
// while its item flags follow the steps of the other.
#include "studio/quest_outline_view.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::studio {
namespace {

using test_support::FixtureBytes;
using test_support::ReadBytes;
using test_support::TempDir;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

using Rows =
    std::vector<std::tuple<std::string, std::string, bool, bool, int, std::string, int, bool>>;

// Every row of the view, flattened for comparing.
Rows Flat(const OutlineView& view) {
    Rows rows;
    for (const OutlineFileRow& file : view.files) {
        rows.emplace_back(file.name, file.path, file.main, file.readable, 0, "", 0, false);
        for (const OutlineLocationRow& location : file.locations)
            rows.emplace_back(file.name, "", false, false, location.number, location.title,
                              location.line, location.item);
    }
    for (const OutlineVariableRow& variable : view.variables)
        rows.emplace_back("", variable.name, false, false, 0, variable.start, variable.line, false);
    return rows;
}

TEST(OutlineCache, EqualsTheOutlineReadAfreshAfterEachEdit) {
    TempDir dir;
    dir.Write("main.txt",
              Replaced(Replaced(FixtureBytes("lint_clean", "main.txt"), "Num= 1", "Num= 2"),
                       "Res 1=rooms.txt", "Res 1=rooms.txt\nRes 2=more.txt"));
    const std::string rooms = dir.Write("rooms.txt", FixtureBytes("lint_clean", "rooms.txt"));
    const std::string more =
        dir.Write("more.txt", "<LOC_ 7>\nTitle=Attic\nN=0\n<ACT_ 7_ 1>\nSteps= 1\nS 1=*1\n<END>\n");
    language::QuestWorkspace workspace(dir.path().string(), "main.txt");
    OutlineCache cache;
    std::string rooms_text = FixtureBytes("lint_clean", "rooms.txt");
    std::string more_text = ReadBytes(more);
    const struct {
        const char* name;
        bool in_rooms;
        std::string from, to;
        std::set<int> items;  // the rows flagged as items
    } kEdits[] = {
        {"nothing yet", true, "", "", {1, 3}},
        {"a title changed", true, "Title=Hall", "Title=Great hall", {1, 3}},
        {"an item step moved", true, "S 2=*3", "S 2=*2", {1, 2}},
        // The game never runs a step beyond its action's count.
        {"the other file's count below its item step", false, "Steps= 1", "Steps= 0", {2}},
        {"the other file's item step gone", false, "S 1=*1", "S 1=$gold=1", {2}},
        {"a line inserted above the locations", true, "<LOC_ 1>", "\n<LOC_ 1>", {2}},
        {"a location added", false, "<END>", "<LOC_ 8>\nTitle=Cellar\n<END>", {2}},
        {"a location header broken", true, "<LOC_ 2>", "<LOC 2>", {}},
        {"an item step to the new location", true, "S 2=*2", "S 2=*8", {8}},
    };
    for (const auto& edit : kEdits) {
        std::string& text = edit.in_rooms ? rooms_text : more_text;
        if (!edit.from.empty())
            text = Replaced(text, edit.from, edit.to);
        workspace.SetText(edit.in_rooms ? rooms : more, text, language::Encoding::Utf8);
        workspace.Refresh();
        const OutlineView view = ReadOutline(workspace, &cache);
        EXPECT_EQ(Flat(view), Flat(ReadOutline(workspace))) << edit.name;
        std::set<int> items;
        for (const OutlineFileRow& file : view.files) {
            for (const OutlineLocationRow& location : file.locations) {
                if (location.item)
                    items.insert(location.number);
            }
        }
        EXPECT_EQ(items, edit.items) << edit.name;
    }
}

}  // namespace
}  // namespace morvane::studio
