/*
 * Checks ComposeLocationBlock, which joins a location's boxes, its actions and its texts into one
 * block of CRLF-ended lines. The block holds the head from the boxes, then the two counts, one
 * YslA/Actn_ pair per action, one Ysl/Text pair per text, and one <ACT_> header per action. Each
 * test builds the expected lines with With and CrLfLines and compares the whole block at once.
 */
#include "shared/location_block.h"

#include <gtest/gtest.h>

#include "tests/support/hall_block.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace morvane::shared;
using namespace morvane::test_support;

LocationBoxes Hall() {
    LocationBoxes boxes;
    boxes.number = "5";
    boxes.title = "Hall";
    // The eight exits run N, NW, W, SW, S, SE, E, NE, as the empty-boxes test shows, so only S
    // leads on, to 6.
    boxes.exits = {"0", "0", "0", "0", "6", "0", "0", "0"};
    return boxes;
}

// The ten lines listed here follow the ten of kHallHead, twenty in all; each action's header joins
// the number 5 with the action's place, 1 or 2.
TEST(LocationBlock, WorkedExampleIsTwentyLines) {
    const std::string block =
        ComposeLocationBlock(Hall(), {{"c1", "Open door"}, {"c2", "Look"}}, {{"", "A hall"}});
    EXPECT_EQ(block, CrLfLines(With(kHallHead,
                                    {"ActNum= 2", "TextNum= 1", "YslA 1=c1", "Actn_ 1=Open door",
                                     "YslA 2=c2", "Actn_ 2=Look", "Ysl 1=", "Text 1=A hall",
                                     "<ACT_ 5_ 1>", "<ACT_ 5_ 2>"})));
}

// An empty line stands for each missing list, so two here.
TEST(LocationBlock, NoActionsAndNoTextsEndWithTwoEmptyLines) {
    const std::string block = ComposeLocationBlock(Hall(), {}, {});
    EXPECT_EQ(block, CrLfLines(With(kHallHead, {"ActNum= 0", "TextNum= 0", "", ""})));
}

TEST(LocationBlock, TextsWithoutActions) {
    const std::string block = ComposeLocationBlock(Hall(), {}, {{"k=1", "Dark"}});
    // One empty line for the missing actions; the block ends behind the last Text line.
    EXPECT_EQ(block, CrLfLines(With(kHallHead,
                                    {"ActNum= 0", "TextNum= 1", "", "Ysl 1=k=1", "Text 1=Dark"})));
}

// The empty line for the missing texts comes before the action headers.
TEST(LocationBlock, ActionsWithoutTexts) {
    const std::string block = ComposeLocationBlock(Hall(), {{"", "Go"}}, {});
    EXPECT_EQ(block, CrLfLines(With(kHallHead, {"ActNum= 1", "TextNum= 0", "YslA 1=", "Actn_ 1=Go",
                                                "", "<ACT_ 5_ 1>"})));
}

// Empty boxes leave the blank of each header and the bare keys, as in <LOC_ > and <ACT_ _ 1>.
TEST(LocationBlock, EmptyBoxesAreCopiedAsTheyStand) {
    const std::string block = ComposeLocationBlock(LocationBoxes{}, {{"", ""}}, {});
    EXPECT_EQ(block,
              CrLfLines({"<LOC_ >", "Title=", "N=", "NW=", "W=", "SW=", "S=", "SE=", "E=", "NE=",
                         "ActNum= 1", "TextNum= 0", "YslA 1=", "Actn_ 1=", "", "<ACT_ _ 1>"}));
}

}  // namespace
