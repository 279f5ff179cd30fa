// The checker's one reading of a quest file against the game's lookup: the
// same value for every header and key, in short sections (searched in
// order) and long ones (searched through an index).
#include "quest/quest_files.h"

#include <gtest/gtest.h>

#include <random>

#include "shared/fileproc.h"

namespace morvane::check {

using quest::ActionOfHeader;
using quest::ParseQuestFile;
using quest::QuestFile;
using quest::Section;

namespace {

const std::vector<std::string> kHeaders = {"<A>", "<B>", "<LOC_ 5>", "<C>"};
const std::vector<std::string> kKeys = {"k", "k1", "S 1", "Title", "", "<B>", "k ", "x", "=", "<z"};

std::string RandomLine(std::mt19937& random) {
    static const std::vector<std::string> kLines = {
        "<A>", "<B>",     "<LOC_ 5>", "<C>", "k=1",    "k=2",       "k1=a=b", "S 1= step ",
        "k ",  "Title=T", "",         "x",   "=value", "<z=inside", "k1",     "Title=U"};
    return kLines[random() % kLines.size()];
}

std::string RandomText(std::mt19937& random, int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += RandomLine(random) + (random() % 3 == 0 ? "\n" : "\r\n");
    return text;
}

const Section* SectionOf(const QuestFile& file, const std::string& header) {
    return file.Find(header);
}

TEST(QuestFiles, EveryValueIsTheLookupsValue) {
    std::mt19937 random(99);
    for (int round = 0; round < 400; ++round) {
        // Mostly long files, so that some sections pass the index's size.
        const std::string text = RandomText(random, round % 4 == 0 ? 20 : 600);
        const QuestFile file = ParseQuestFile("f.txt", text);
        for (const std::string& header : kHeaders) {
            const Section* section = SectionOf(file, header);
            EXPECT_EQ(section != nullptr, shared::SectionExistsInText(text, header));
            for (const std::string& key : kKeys) {
                const std::string ours = section ? section->Value(key) : std::string();
                ASSERT_EQ(ours, shared::GetValueInText(text, header, key))
                    << "header " << header << " key \"" << key << "\" in:\n"
                    << text;
            }
        }
    }
}

TEST(QuestFiles, LinesAreNumberedFromOneAndHeadersParsed) {
    const QuestFile file =
        ParseQuestFile("f.txt", "intro\r\n<LOC_ 5>\r\nTitle=Hall\r\n\r\nN=0\r\n");
    ASSERT_EQ(file.sections.size(), 1u);
    EXPECT_EQ(file.sections[0].line, 2);
    EXPECT_EQ(file.sections[0].Find("N")->line, 5);
    EXPECT_EQ(quest::LocationOfHeader("<LOC_ 5>"), 5);
    EXPECT_EQ(quest::LocationOfHeader("<LOC_-3>"), -3);
    EXPECT_EQ(quest::LocationOfHeader("<LOC_5>"), std::nullopt);
    EXPECT_EQ(quest::LocationOfHeader("<LOC_ 05>"), std::nullopt);
    EXPECT_EQ(quest::LocationOfHeader("<LOC_ 40000>"), std::nullopt);
}

// An action's header read into its location and action number: the edges of
// the location's range, and the forms that are no action header.
TEST(QuestFiles, ActionOfHeader) {
    using Parsed = std::optional<std::pair<std::int16_t, long long>>;
    const struct {
        const char* header;
        Parsed parsed;
    } kCases[] = {
        {"<ACT_ 5_ 2>", std::make_pair(std::int16_t{5}, 2LL)},
        {"<ACT_-3_ 1>", std::make_pair(std::int16_t{-3}, 1LL)},
        {"<ACT_ 32767_ 1>", std::make_pair(std::int16_t{32767}, 1LL)},
        {"<ACT_-32768_ 1>", std::make_pair(std::int16_t{-32768}, 1LL)},
        {"<ACT_ 32768_ 1>", std::nullopt},
        {"<ACT_-32769_ 1>", std::nullopt},
        {"<ACT_ 5 2>", std::nullopt},
        {"<ACT_ 5_2>", std::nullopt},
        {"<ACT_ 5_ 2", std::nullopt},
        {"<LOC_ 5_ 2>", std::nullopt},
        {"<ACT_>", std::nullopt},
        {"<ACT_ 05_ 2>", std::nullopt},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(quest::ActionOfHeader(c.header), c.parsed) << c.header;
}

}  // namespace
}  // namespace morvane::check
