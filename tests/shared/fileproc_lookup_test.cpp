/*
 * Tests GetValue and SectionExists against quest files written to a temporary folder. A section
 * starts at a line that equals the header exactly. Only the first such header counts, and any
 * later line beginning with '<' ends the section. A key matches the text before the first '='
 * exactly and case-sensitively, and the value is everything after that '='. CR LF and bare LF line
 * ends both work. A missing file, a folder, a missing section or a missing key all give "".
 */
#include <gtest/gtest.h>

#include "shared/fileproc.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::test_support::CrLfLines;
using morvane::test_support::TempDir;

struct LookupCase {
    const char* name;
    // The raw file content. Most cases build it with CrLfLines, and a few spell out odd line ends.
    std::string file;
    const char* header;
    const char* key;
    // "" stands for both an empty value and no match, since GetValue returns the same for each.
    const char* expected;
};

const std::vector<LookupCase>& LookupCases() {
    // In "first header wins" the second <A> is never searched, so k=2 gives "". In "blank in key"
    // the key is "k " and does not match. In "CR inside a line is kept" only the CR before the LF
    // is dropped, giving "a\rb". In "line that is exactly the key" a bare "k" with no '=' makes
    // the lookup give "" although k=2 follows.
    static const std::vector<LookupCase> cases = {
        {"plain", CrLfLines({"<HEADER>", "Name=Castle"}), "<HEADER>", "Name", "Castle"},
        {"first key wins", CrLfLines({"<A>", "k=1", "k=2"}), "<A>", "k", "1"},
        {"first header wins", CrLfLines({"<A>", "x=1", "<B>", "<A>", "k=2"}), "<A>", "k", ""},
        {"key of next section", CrLfLines({"<A>", "x=1", "<B>", "k=2"}), "<A>", "k", ""},
        {"key of last section not reached", CrLfLines({"<A>", "<B>", "<C>", "k=2"}), "<A>", "k",
         ""},
        {"key behind a line beginning with <", CrLfLines({"<A>", "<note", "k=2"}), "<A>", "k", ""},
        {"header on last line", CrLfLines({"<A>", "k=1", "<B>"}), "<B>", "k", ""},
        {"empty value", CrLfLines({"<A>", "k="}), "<A>", "k", ""},
        {"value beginning with =", CrLfLines({"<A>", "k==x"}), "<A>", "k", "=x"},
        {"further = belong to the value", CrLfLines({"<A>", "About=a=b=c"}), "<A>", "About",
         "a=b=c"},
        {"blanks at both ends kept", CrLfLines({"<A>", "k= v "}), "<A>", "k", " v "},
        {"key case matters", CrLfLines({"<A>", "bpslots=4"}), "<A>", "BPSlots", ""},
        {"blank in key", CrLfLines({"<A>", "k =4"}), "<A>", "k", ""},
        {"header with trailing blank", CrLfLines({"<A> ", "k=1"}), "<A>", "k", ""},
        {"blank lines passed over", CrLfLines({"<A>", "", "  ", "k=3"}), "<A>", "k", "3"},
        {"last line without break", "<A>\r\nk=last", "<A>", "k", "last"},
        {"bare LF line ends", "<A>\nk=unix\n", "<A>", "k", "unix"},
        {"CR inside a line is kept", "<A>\r\nk=a\rb\r\n", "<A>", "k", "a\rb"},
        {"line that is exactly the key", CrLfLines({"<A>", "k", "k=2"}), "<A>", "k", ""},
        {"missing section", CrLfLines({"<A>", "k=1"}), "<Z>", "k", ""},
        {"missing key", CrLfLines({"<A>", "k=1"}), "<A>", "j", ""},
        {"empty file", "", "<A>", "k", ""},
    };
    return cases;
}

void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

class LookupTable : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTable, GetValueFollowsTheSectionRules) {
    TempDir dir;
    const auto& c = GetParam();
    const std::string file = dir.Write("quest.txt", c.file);
    // Each case gets its own folder, and the file is read afresh for each lookup.
    EXPECT_EQ(morvane::shared::GetValue(file, c.header, c.key), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LookupTable, ::testing::ValuesIn(LookupCases()),
                         [](const auto& info) {
                             // gtest parameter names may hold only letters, digits and
                             // underscores, so "first key wins" becomes "first_key_wins".
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast to unsigned char keeps isalnum defined for bytes above
                                 // 127.
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

TEST(Lookup, MissingOrUnreadableFileReadsAsMissingSection) {
    TempDir dir;
    EXPECT_EQ(morvane::shared::GetValue(dir.File("absent.txt"), "<A>", "k"), "");
    EXPECT_FALSE(morvane::shared::SectionExists(dir.File("absent.txt"), "<A>"));
    // A folder is no quest file either.
    EXPECT_EQ(morvane::shared::GetValue(dir.path().string(), "<A>", "k"), "");
    EXPECT_FALSE(morvane::shared::SectionExists(dir.path().string(), "<A>"));
}

TEST(Lookup, SectionExistsMatchesWholeLinesExactly) {
    TempDir dir;
    const std::string file = dir.Write("q.txt", CrLfLines({"x=1", "<LOC_ 5>", "Title=Hall"}));
    // The match takes the whole line, including the inner blank and letter case.
    EXPECT_TRUE(morvane::shared::SectionExists(file, "<LOC_ 5>"));
    EXPECT_FALSE(morvane::shared::SectionExists(file, "<LOC_5>"));
    EXPECT_FALSE(morvane::shared::SectionExists(file, "<LOC_ 5"));
    EXPECT_FALSE(morvane::shared::SectionExists(file, "<loc_ 5>"));
}

TEST(Lookup, ChangesOnDiskAreSeenByTheNextLookup) {
    TempDir dir;
    const std::string file = dir.Write("q.txt", CrLfLines({"<A>", "k=old"}));
    // Nothing is cached between calls, so the rewritten file's value is seen at once.
    EXPECT_EQ(morvane::shared::GetValue(file, "<A>", "k"), "old");
    dir.Write("q.txt", CrLfLines({"<A>", "k=new"}));
    EXPECT_EQ(morvane::shared::GetValue(file, "<A>", "k"), "new");
}

}  // namespace
