/*
 * Tests LocationEditor without windows: a RecordingScreen records what it puts on the clipboard
 * and in message boxes. AddAction and AddText queue entries in the editor's Pending lists.
 * CopyBlock writes one block from the location boxes and those entries to the clipboard, says "All
 * OK", and empties both lists, so numbering starts at 1 again. The parameterized suite fills each
 * list to kPendingCapacity and checks that one more entry is refused.
 */
#include "location_editor/location_editor.h"

#include <gtest/gtest.h>

#include "tests/location_editor/recording_screen.h"
#include "tests/support/hall_block.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace morvane::location_editor;
using namespace morvane::shared;
using namespace morvane::test_support;

// Location 5 "Hall" with every exit closed, then exit index 4 (S) leading to 6. kHallHead is the
// expected head of the block for these boxes.
LocationBoxes Hall() {
    LocationBoxes boxes;
    boxes.number = "5";
    boxes.title = "Hall";
    LocationEditor::CloseAllExits(boxes);
    boxes.exits[4] = "6";  // S
    return boxes;
}

struct LocationEditorTest : ::testing::Test {
    RecordingScreen screen;
    LocationEditor editor{screen};
};

// Every exit text becomes "0", whether it is blank, padded, non-numeric or negative. Number and
// title are left alone.
TEST(LocationEditorExits, SetsEveryExitToZeroAndKeepsNumberAndTitle) {
    LocationBoxes boxes;
    boxes.number = "12";
    boxes.title = "Cellar";
    boxes.exits = {"1", "", " 0", "00", "x", "-3", "7", "8"};
    LocationEditor::CloseAllExits(boxes);
    EXPECT_EQ(boxes.number, "12");
    EXPECT_EQ(boxes.title, "Cellar");
    for (const auto& exit : boxes.exits)
        EXPECT_EQ(exit, "0");
}

// After the head come the counts, then a YslA/Actn_ pair for each action, then a Ysl/Text pair for
// each text. Last comes one "<ACT_ 5_ n>" header per action, built from location number 5. Numbers
// are padded with a leading space, as in " 1".
TEST_F(LocationEditorTest, OkCopiesTheWorkedExampleThenSaysAllOk) {
    ASSERT_TRUE(editor.AddAction({"c1", "Open door"}));
    ASSERT_TRUE(editor.AddAction({"c2", "Look"}));
    ASSERT_TRUE(editor.AddText({"", "A hall"}));
    editor.CopyBlock(Hall());

    ASSERT_EQ(screen.clipboard.size(), 1u);
    EXPECT_EQ(screen.clipboard[0],
              CrLfLines(With(kHallHead, {"ActNum= 2", "TextNum= 1", "YslA 1=c1",
                                         "Actn_ 1=Open door", "YslA 2=c2", "Actn_ 2=Look", "Ysl 1=",
                                         "Text 1=A hall", "<ACT_ 5_ 1>", "<ACT_ 5_ 2>"})));
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0].text, "All OK");
    EXPECT_EQ(screen.messages[0].title, "VISTREL");
    EXPECT_FALSE(screen.messages[0].warning);
    EXPECT_EQ(editor.Pending().ActCount(), 0);
    EXPECT_EQ(editor.Pending().TextCount(), 0);
}

// The second copy has zero counts and no entry lines, but keeps the same head and the empty lines.
TEST_F(LocationEditorTest, SecondOkInARowHasNoEntriesButTheSameBoxes) {
    editor.AddAction({"", "Go"});
    editor.AddText({"", "Dark"});
    editor.CopyBlock(Hall());
    editor.CopyBlock(Hall());
    ASSERT_EQ(screen.clipboard.size(), 2u);
    EXPECT_EQ(screen.clipboard[1], CrLfLines(With(kHallHead, {"ActNum= 0", "TextNum= 0", "", ""})));
    EXPECT_EQ(screen.messages.size(), 2u);
}

// The fourth action added after the first OK becomes number 1, with its condition "k=1" kept.
TEST_F(LocationEditorTest, EntriesAfterOkAreNumberedFromOneAgain) {
    for (const char* name : {"One", "Two", "Three"})
        editor.AddAction({"", name});
    editor.CopyBlock(Hall());
    editor.AddAction({"k=1", "Four"});
    editor.CopyBlock(Hall());
    EXPECT_EQ(screen.clipboard[1],
              CrLfLines(With(kHallHead, {"ActNum= 1", "TextNum= 0", "YslA 1=k=1", "Actn_ 1=Four",
                                         "", "<ACT_ 5_ 1>"})));
}

// Empty entries, duplicates and a trailing "/" are all stored unchanged, and adding never shows a
// message.
TEST_F(LocationEditorTest, EntriesAreStoredAsTheyStandInTheOrderAdded) {
    editor.AddText({"", ""});
    editor.AddText({"a>1", "Text ends with a marker/"});
    editor.AddText({"a>1", "Text ends with a marker/"});
    const auto& texts = editor.Pending().Texts();
    ASSERT_EQ(editor.Pending().TextCount(), 3);
    EXPECT_EQ(texts[0].Cond, "");
    EXPECT_EQ(texts[0].Text, "");
    EXPECT_EQ(texts[1].Cond, "a>1");
    EXPECT_EQ(texts[2].Text, "Text ends with a marker/");
    EXPECT_TRUE(screen.messages.empty());
}

// Each list holds kPendingCapacity entries; one more is refused with a
// warning and leaves both lists as they were.
struct FullListCase {
    // Names the list in failure output and in the test name.
    const char* what;
    // The adder under test, the count of the list it fills, and the count of the list that must
    // stay empty.
    bool (LocationEditor::*add)(CondText);
    std::int16_t (morvane::location_editor::PendingEntries::*count)() const;
    std::int16_t (morvane::location_editor::PendingEntries::*other_count)() const;
};

// Lets gtest print the parameter as "text list" or "action list".
void PrintTo(const FullListCase& list, std::ostream* out) {
    *out << list.what << " list";
}

class LocationEditorFullList : public LocationEditorTest,
                               public ::testing::WithParamInterface<FullListCase> {};

// Fills the list to kPendingCapacity. The warning quoting 10000 and the line " 10000=entry 10000"
// hold only while that capacity is 10000.
TEST_P(LocationEditorFullList, OneMoreIsRefusedWithAWarningAndNothingStored) {
    const FullListCase& list = GetParam();
    for (int i = 1; i <= kPendingCapacity; ++i) {
        ASSERT_TRUE((editor.*list.add)({"c", "entry " + std::to_string(i)}));
    }
    EXPECT_TRUE(screen.messages.empty());

    EXPECT_FALSE((editor.*list.add)({"c", "one too many"}));
    EXPECT_EQ((editor.Pending().*list.count)(), kPendingCapacity);
    EXPECT_EQ((editor.Pending().*list.other_count)(), 0);
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0].title, "VISTREL");
    EXPECT_TRUE(screen.messages[0].warning);
    EXPECT_NE(screen.messages[0].text.find("Cannot add this " + std::string(list.what)),
              std::string::npos);
    EXPECT_NE(screen.messages[0].text.find("10000"), std::string::npos);

    // The refused entry is nowhere in the block, the last stored one is.
    editor.CopyBlock(Hall());
    const std::string& block = screen.clipboard.at(0);
    EXPECT_EQ(block.find("one too many"), std::string::npos);
    EXPECT_NE(block.find(" 10000=entry 10000\r\n"), std::string::npos);

    // After OK the list takes entries from number 1 again.
    EXPECT_TRUE((editor.*list.add)({"", "fresh"}));
    EXPECT_EQ((editor.Pending().*list.count)(), 1);
}

// The third argument names the instances "text" and "action".
INSTANTIATE_TEST_SUITE_P(
    Lists, LocationEditorFullList,
    ::testing::Values(FullListCase{"text", &LocationEditor::AddText,
                                   &morvane::location_editor::PendingEntries::TextCount,
                                   &morvane::location_editor::PendingEntries::ActCount},
                      FullListCase{"action", &LocationEditor::AddAction,
                                   &morvane::location_editor::PendingEntries::ActCount,
                                   &morvane::location_editor::PendingEntries::TextCount}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
