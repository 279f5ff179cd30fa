/*
 * Checks the text of a new quest's main file and the builders of section headers and keys. The
 * preset is written to a temporary file and read back through GetValue and SectionExists, so its
 * form matches what the file reader expects.
 */
#include <gtest/gtest.h>

#include "shared/fileproc.h"
#include "shared/preset.h"
#include "shared/quest_keys.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace morvane;
using namespace morvane::shared;

// The thirteen lines hold 90 characters, and each CRLF adds two: 90 + 26 = 116.
TEST(Preset, IsTheThirteenLinesIn116Bytes) {
    const std::string preset = PresetText();
    EXPECT_EQ(preset.size(), 116u);
    EXPECT_EQ(preset,
              test_support::CrLfLines({"<HEADER>", "Name=", "Author=", "BPSlots=", "VarShowed=",
                                       "VarPt=", "MaxPt=", "About=", "<RESFILES>",
                                       "Num=", "<VARIABLES>", "Num=", "<END>"}));
}

// Each HEADER key is present with nothing after its equals sign, so GetValue finds it and returns
// it empty.
TEST(Preset, EveryValueReadsEmpty) {
    test_support::TempDir dir;
    const std::string file = dir.Write("main.txt", PresetText());
    for (auto key : {keys::kName, keys::kAuthor, keys::kBPSlots, keys::kVarShowed, keys::kVarPt,
                     keys::kMaxPt, keys::kAbout}) {
        EXPECT_EQ(morvane::shared::GetValue(file, keys::kHeader, key), "");
    }
    EXPECT_TRUE(morvane::shared::SectionExists(file, keys::kEnd));
}

// Numbers go through NumberForm: a non-negative one gets a blank, a negative one only its minus,
// as <LOC_-2> shows.
TEST(Keys, HeadersAndKeysUseTheNumberForm) {
    EXPECT_EQ(keys::LocHeader(5), "<LOC_ 5>");
    EXPECT_EQ(keys::LocHeader(120), "<LOC_ 120>");
    EXPECT_EQ(keys::LocHeader(-2), "<LOC_-2>");
    EXPECT_EQ(keys::ActHeader(5, 2), "<ACT_ 5_ 2>");
    EXPECT_EQ(keys::IndexedKey(keys::kYslA, 1), "YslA 1");
    EXPECT_EQ(keys::IndexedKey(keys::kActn, 1), "Actn_ 1");
    EXPECT_EQ(keys::IndexedKey(keys::kYsl, 12), "Ysl 12");
    EXPECT_EQ(keys::IndexedKey(keys::kText, 12), "Text 12");
    EXPECT_EQ(keys::IndexedKey(keys::kStep, 3), "S 3");
    EXPECT_EQ(keys::ResKey(1), "Res 1");
    EXPECT_EQ(keys::ResKey(10), "Res 10");
    EXPECT_EQ(keys::VarNameKey(12), "Var 12A");
    EXPECT_EQ(keys::VarValueKey(1), "Var 1N");
}

}  // namespace
