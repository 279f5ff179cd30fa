// The section index against the literal lookup it replaces: named cases for
// the rules, and random quests over a small alphabet where every lookup must
// give exactly what Fileproc gives.
#include "shared/section_index.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "shared/fileproc.h"
#include "shared/quest_file_read.h"
#include "shared/text_file.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::shared::LineCursor;
using morvane::shared::SectionIndex;
using morvane::test_support::CrLfLines;

// A section of `lines` key lines "k<i>=v<i>", larger than a section that is
// scanned, so its keys come from a key table.
std::vector<std::string> LongSection(const std::string& header, int lines) {
    std::vector<std::string> text = {header};
    for (int i = 0; i < lines; ++i)
        text.push_back("k" + std::to_string(i) + "=v" + std::to_string(i));
    return text;
}

std::string Join(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return CrLfLines(first);
}

struct IndexCase {
    const char* name;
    std::string file;
    std::string header;
    std::string key;
    std::string expected;
};

void PrintTo(const IndexCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<IndexCase> IndexCases() {
    const auto big = LongSection("<A>", 200);
    return {
        {"key table: a key near the end", Join(big, {}), "<A>", "k199", "v199"},
        {"key table: the first of two equal keys", Join(big, {"k5=second"}), "<A>", "k5", "v5"},
        {"key table: the closing header line is compared as a key",
         Join(big, {"<B>=closing", "k=after"}), "<A>", "<B>", "closing"},
        {"key table: nothing behind the closing line", Join(big, {"<B>", "z=1"}), "<A>", "z", ""},
        {"key table: a line that is just the key", Join(big, {"solo", "solo=2"}), "<A>", "solo",
         ""},
        {"key table: an empty key finds the first empty line", Join(big, {"", "=x"}), "<A>", "",
         ""},
        {"key table: an empty key finds =x", Join(big, {"=x"}), "<A>", "", "x"},
        {"key with a CR of a CR LF break is not the key", "<A>\r\nk\r\n", "<A>", "k\r", ""},
        {"a CR at the very end stays in the line", "<A>\r\nk\r", "<A>", "k\r", ""},
        {"a CR at the very end is no break", "<A>\r\nk=v\r", "<A>", "k", "v\r"},
        {"a key holding = is never found", CrLfLines({"<A>", "a=b=c"}), "<A>", "a=b", ""},
        {"a header that does not begin with <", CrLfLines({"x", "k=1", "<B>"}), "x", "k", "1"},
        {"the first of two equal headers", CrLfLines({"<A>", "<A>", "k=2"}), "<A>", "k", ""},
        {"a key line is no header", CrLfLines({"<A>", "k=1", "<LOC_ 1>", "t=2"}), "<LOC_ 1>", "t",
         "2"},
        {"bare LF and CR LF mixed", "<A>\nx=1\r\nk=2\n", "<A>", "k", "2"},
        {"an empty file", "", "<A>", "k", ""},
    };
}

class IndexTable : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexTable, AnswersAsTheLiteralLookup) {
    const IndexCase& c = GetParam();
    const SectionIndex index(c.file);
    EXPECT_EQ(index.GetValue(c.header, c.key), c.expected);
    // The case's expectation is the literal lookup's own answer.
    EXPECT_EQ(morvane::shared::GetValueInText(c.file, c.header, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(SectionIndex, IndexTable, ::testing::ValuesIn(IndexCases()));

TEST(SectionIndex, LineNumbersOfHeadersAndKeys) {
    const std::string file = Join(LongSection("<A>", 100), {"<B>", "", "t=1", "<B>", "t=2"});
    const SectionIndex index(file);
    EXPECT_EQ(index.HeaderLine("<A>"), 1u);
    EXPECT_EQ(index.KeyLine("<A>", "k0"), 2u);
    EXPECT_EQ(index.KeyLine("<A>", "k99"), 101u);
    EXPECT_EQ(index.HeaderLine("<B>"), 102u);  // the first of the two
    EXPECT_EQ(index.KeyLine("<B>", "t"), 104u);
    EXPECT_EQ(index.KeyLine("<B>", "k0"), std::nullopt);
    EXPECT_EQ(index.HeaderLine("<C>"), std::nullopt);
}

TEST(SectionIndex, LocationHeadersInTheirExactForm) {
    struct Case {
        const char* header;
        std::optional<std::int16_t> location;
    };
    for (const Case& c : std::vector<Case>{{"<LOC_ 5>", 5},
                                           {"<LOC_-3>", -3},
                                           {"<LOC_ 0>", 0},
                                           {"<LOC_ 32767>", 32767},
                                           {"<LOC_-32768>", -32768},
                                           {"<LOC_ 32768>", std::nullopt},
                                           {"<LOC_5>", std::nullopt},
                                           {"<LOC_ 05>", std::nullopt},
                                           {"<LOC_ -3>", std::nullopt},
                                           {"<LOC_ 5> ", std::nullopt},
                                           {"<ACT_ 5_ 1>", std::nullopt}}) {
        EXPECT_EQ(morvane::shared::LocationOfHeader(c.header), c.location) << c.header;
    }
    const SectionIndex index(CrLfLines({"<LOC_ 2>", "<LOC_-7>", "x", "<LOC_ 2>", "<LOC_ 02>"}));
    EXPECT_EQ(index.Locations(), (std::vector<std::int16_t>{2, -7, 2}));
}

// ---- Random quests: index and literal lookup side by side ----------------

// A file of random lines from the small alphabet of the quest format. A
// sparse file has few header lines, so that many of its sections outgrow a
// scan and get key tables.
std::string RandomQuest(std::mt19937& random, bool sparse) {
    static const std::string alphabet = "<<>==\r\n\n01ab  ";
    std::string text;
    const int lines = std::uniform_int_distribution<int>(0, sparse ? 300 : 120)(random);
    for (int line = 0; line < lines; ++line) {
        const int kind = std::uniform_int_distribution<int>(0, sparse ? 59 : 9)(random);
        if (kind < 4) {
            const int length = std::uniform_int_distribution<int>(0, 6)(random);
            for (int i = 0; i < length; ++i)
                text += alphabet[random() % alphabet.size()];
        } else if (kind < 6) {
            text += "<" + std::string(1, "ab0"[random() % 3]) + ">";
        } else {
            text += std::string(1, "ab01 "[random() % 5]) + std::string(random() % 2, 'a') + "=" +
                    std::string(random() % 40, "xyz="[random() % 4]);
        }
        text += random() % 5 == 0 ? "\n" : "\r\n";
    }
    if (random() % 3 == 0 && !text.empty())
        text.pop_back();  // a last line without its line feed, or a lone CR
    return text;
}

// Headers and keys to ask for: the file's own lines and keys (so most are
// found), variants with stray CRs and blanks, and a few that never occur.
std::vector<std::string> Probes(const std::string& text, std::mt19937& random) {
    std::vector<std::string> probes = {"", "<a>", "<b>", "<0>", "a", "b", "<", "a\r", "x=y", "\n"};
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(line)) {
        probes.emplace_back(line);
        probes.emplace_back(morvane::shared::KeyOfLine(line));
        if (random() % 4 == 0)
            probes.push_back(std::string(line) + "\r");
    }
    return probes;
}

// The largest run of bytes between two lines that begin with "<".
std::size_t LargestSection(const std::string& text) {
    std::size_t largest = 0, start = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = text.find('\n', pos) + 1) {
        if (text[pos] == '<') {
            largest = std::max(largest, pos - start);
            start = pos;
        }
        if (text.find('\n', pos) == std::string::npos)
            break;
    }
    return largest;
}

TEST(SectionIndexDifferential, RandomQuestsGiveTheLiteralResults) {
    std::mt19937 random(20261213);
    std::size_t compared = 0, with_key_tables = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::string text = RandomQuest(random, round % 2 == 1);
        with_key_tables += LargestSection(text) > 600;
        const SectionIndex index(text);
        const std::vector<std::string> probes = Probes(text, random);
        for (int ask = 0; ask < 60; ++ask) {
            const std::string& header = probes[random() % probes.size()];
            const std::string& key = probes[random() % probes.size()];
            ASSERT_EQ(index.GetValue(header, key),
                      morvane::shared::GetValueInText(text, header, key))
                << "round " << round << " header [" << header << "] key [" << key << "]";
            ASSERT_EQ(index.SectionExists(header),
                      morvane::shared::SectionExistsInText(text, header))
                << "round " << round << " header [" << header << "]";
            ++compared;
        }
    }
    EXPECT_EQ(compared, 1500u * 60u);
    // Both ways of finding a key were compared many times.
    EXPECT_GT(with_key_tables, 200u);
}

TEST(SectionIndexDifferential, LiteralSplitIsTheLiteralLookup) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const std::string text = RandomQuest(random, round % 2 == 1);
        const SectionIndex literal(text, SectionIndex::Split::Literal);
        EXPECT_FALSE(literal.IsIndexed());
        for (const std::string& header : Probes(text, random)) {
            ASSERT_EQ(literal.GetValue(header, "a"),
                      morvane::shared::GetValueInText(text, header, "a"));
        }
    }
}

// ---- Walking every section and line -------------------------------------

using morvane::shared::SectionLine;

std::vector<SectionLine> WalkLines(const SectionIndex& index, std::size_t id) {
    std::vector<SectionLine> lines;
    auto walk = index.Lines(id);
    for (SectionLine line; walk.Next(line);)
        lines.push_back(line);
    return lines;
}

std::string Shown(const SectionLine& line) {
    return std::to_string(line.line) + ":[" + std::string(line.key) + "]=[" +
           std::string(line.value) + "]";
}

TEST(SectionIndexWalk, SectionsAndLinesAsTheLookupCutsThem) {
    // CR LF and bare LF, a line without "=", a blank line, an empty key, a
    // repeated key, a closing "<" line with a value, a repeated header, a
    // last line ending in a lone CR.
    const std::string file =
        "intro\r\n<A>\r\nk=1\r\nk=2\nsolo\r\n\r\n=v\r\n<B>=x\r\n<A>\r\nz=\r\n<C>\r\nlast=\r";
    struct Expected {
        const char* header;
        std::size_t line;
        std::vector<std::string> lines;
    };
    const std::vector<Expected> expected = {
        {"<A>", 2, {"3:[k]=[1]", "4:[k]=[2]", "5:[solo]=[]", "6:[]=[]", "7:[]=[v]", "8:[<B>]=[x]"}},
        {"<B>=x", 8, {"9:[<A>]=[]"}},
        {"<A>", 9, {"10:[z]=[]", "11:[<C>]=[]"}},
        {"<C>", 11, {"12:[last]=[\r]"}},
    };
    for (const auto split : {SectionIndex::Split::Indexed, SectionIndex::Split::Literal}) {
        const SectionIndex index(file, split);
        ASSERT_EQ(index.SectionCount(), expected.size());
        for (std::size_t id = 0; id < expected.size(); ++id) {
            EXPECT_EQ(index.HeaderAt(id).text, expected[id].header);
            EXPECT_EQ(index.HeaderAt(id).line, expected[id].line);
            std::vector<std::string> shown;
            for (const SectionLine& line : WalkLines(index, id))
                shown.push_back(Shown(line));
            EXPECT_EQ(shown, expected[id].lines) << "section " << id;
        }
        EXPECT_EQ(index.SectionId("<A>"), 0u);  // the first of the two
        EXPECT_EQ(index.SectionId("<B>"), std::nullopt);
        EXPECT_EQ(index.SectionId("intro"), std::nullopt);  // no "<": opens no section
        EXPECT_EQ(Shown(*index.FindLine(0, "k")), "3:[k]=[1]");
        EXPECT_EQ(Shown(*index.FindLine(0, "")), "6:[]=[]");
        EXPECT_EQ(Shown(*index.FindLine(2, "z")), "10:[z]=[]");
        EXPECT_EQ(index.FindLine(2, "k"), std::nullopt);
        EXPECT_EQ(index.FindLine(0, "k=1"), std::nullopt);
    }
}

// A walk over the plain line cursor: the header lines and every line, as
// the reference for the split's walk.
struct PlainLines {
    std::vector<std::string_view> lines;    // line n at n - 1
    std::vector<std::size_t> header_lines;  // lines that begin with "<"
};

PlainLines PlainWalk(const std::string& text) {
    PlainLines plain;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(line)) {
        plain.lines.push_back(line);
        if (!line.empty() && line.front() == '<')
            plain.header_lines.push_back(plain.lines.size());
    }
    return plain;
}

// Walking a file gives the lines the plain cursor gives, and the first
// section with a header and the first line with a key found by walking are
// the ones that GetValue, HeaderLine, KeyLine, FindLine and FindValue answer
// with, in short sections (scanned) and long ones (key tables) alike.
TEST(SectionIndexDifferential, WalkingAgreesWithTheLookups) {
    std::mt19937 random(1313);
    std::size_t keys_compared = 0, probes_compared = 0;
    for (int round = 0; round < 800; ++round) {
        const std::string text = RandomQuest(random, round % 2 == 1);
        const PlainLines plain = PlainWalk(text);
        const std::vector<std::string> probes = Probes(text, random);
        for (const auto split : {SectionIndex::Split::Indexed, SectionIndex::Split::Literal}) {
            const SectionIndex index(text, split);
            ASSERT_EQ(index.SectionCount(), plain.header_lines.size()) << "round " << round;
            std::set<std::string_view> headers_seen;
            for (std::size_t id = 0; id < index.SectionCount(); ++id) {
                const auto header = index.HeaderAt(id);
                ASSERT_EQ(header.line, plain.header_lines[id]);
                ASSERT_EQ(header.text, plain.lines[header.line - 1]);
                const bool first = headers_seen.insert(header.text).second;
                const std::string header_text(header.text);
                if (first) {
                    ASSERT_EQ(index.SectionId(header.text), id);
                    ASSERT_EQ(index.HeaderLine(header_text), header.line);
                }
                // The section's lines: the next ones up to and including the
                // next header line, or to the end.
                const std::size_t last = id + 1 < plain.header_lines.size()
                                             ? plain.header_lines[id + 1]
                                             : plain.lines.size();
                const std::vector<SectionLine> lines = WalkLines(index, id);
                ASSERT_EQ(lines.size(), last - header.line) << "round " << round;
                std::set<std::string_view> keys_seen;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    const SectionLine& line = lines[i];
                    const std::string_view plain_line = plain.lines[header.line + i];
                    ASSERT_EQ(line.line, header.line + 1 + i);
                    ASSERT_EQ(line.key, morvane::shared::KeyOfLine(plain_line));
                    ASSERT_EQ(line.value,
                              plain_line.substr(std::min(plain_line.size(), line.key.size() + 1)));
                    if (!keys_seen.insert(line.key).second)
                        continue;
                    const auto found = index.FindLine(id, line.key);
                    ASSERT_TRUE(found);
                    ASSERT_EQ(Shown(*found), Shown(line)) << "round " << round;
                    ASSERT_EQ(index.FindValue(id, line.key), line.value);
                    if (first) {
                        const std::string key(line.key);
                        ASSERT_EQ(index.GetValue(header_text, key), line.value);
                        ASSERT_EQ(index.KeyLine(header_text, key), line.line);
                        ++keys_compared;
                    }
                }
                // Keys that the walk does not meet are not found either.
                for (int ask = 0; ask < 10; ++ask) {
                    const std::string& probe = probes[random() % probes.size()];
                    ASSERT_EQ(index.FindLine(id, probe).has_value(), keys_seen.count(probe) > 0)
                        << "round " << round << " key [" << probe << "]";
                    ASSERT_EQ(index.FindValue(id, probe).has_value(), keys_seen.count(probe) > 0);
                    ++probes_compared;
                }
            }
        }
    }
    EXPECT_GT(keys_compared, 10000u);
    EXPECT_GT(probes_compared, 10000u);
}

// ---- When a file read may be trusted unchanged ---------------------------

TEST(FileSignature, RacyUntilItsTimesAreSafelyOlderThanTheRead) {
    constexpr std::int64_t kSecond = 1000000000;
    const std::int64_t read = 1000 * kSecond + 500000000;  // 1000.5 s
    struct Case {
        const char* name;
        std::int64_t modified, changed;
        bool settled;
    };
    for (const Case& c : std::vector<Case>{
             {"written long before the read", read - 10 * kSecond, read - 10 * kSecond, true},
             {"written in the same tick", read, read, false},
             {"written after the read began", read + 1, read + 1, false},
             {"modified just before, within a coarse tick", read - 5000000, read - 5000000, false},
             {"an old time put back, but changed just now", read - 10 * kSecond, read, false},
             {"whole seconds, one second before", 999 * kSecond, 999 * kSecond, false},
             {"whole seconds, three seconds before", 997 * kSecond, 997 * kSecond, true},
         }) {
        morvane::shared::FileSignature signature;
        signature.modified_ns = c.modified;
        signature.changed_ns = c.changed;
        EXPECT_EQ(morvane::shared::IsSettled(signature, read), c.settled) << c.name;
    }
}

}  // namespace
