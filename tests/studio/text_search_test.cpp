// Find and replace over the quest's texts: matching by case and by whole
// words in Latin and Cyrillic, the next match round the end, replacing all,
// the places in files by line, and the texts searched (the editors' unsaved
// ones in place of the disk's, an 8-bit file shown as UTF-8).
#include "studio/text_search.h"

#include <gtest/gtest.h>

#include "studio/studio_session.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::studio {
namespace {

using test_support::TempDir;

// The matched texts, for reading a row at a glance.
std::vector<std::string> Matched(std::string_view text, const std::vector<TextMatch>& matches) {
    // Collects the substring each match spans, taking begin as a byte offset and end minus begin
    // as the length, so that a row compares plain strings rather than pairs of offsets.
    std::vector<std::string> texts;
    for (const TextMatch& match : matches)
        texts.emplace_back(text.substr(match.begin, match.end - match.begin));
    return texts;
}

// Each row runs FindInText with that row's options. The rows show that empty braces ignore case
// and match inside words, that {true, false} keeps case, and that {false, true} matches whole
// words only.
TEST(FindInText, MatchesByCaseAndByWord) {
    struct Row {
        const char* name;
        std::string text;
        std::string query;
        SearchOptions options;
        std::vector<std::string> expected;
    };
    // The "no overlap" row shows that scanning resumes at a match's end, so "aaaa" searched for
    // "aa" gives matches at 0 and 2 and not three. The last two rows show that a stray byte, or a
    // sequence cut off at the end, leaves the rest of the text still searched.
    const Row rows[] = {
        {"any case", "Door door DOOR", "door", {}, {"Door", "door", "DOOR"}},
        {"case kept", "Door door DOOR", "door", {true, false}, {"door"}},
        {"cyrillic any case", "Дверь дверь ДВЕРЬ", "дВерь", {}, {"Дверь", "дверь", "ДВЕРЬ"}},
        {"cyrillic ё and е differ", "Ёж еж", "ёж", {}, {"Ёж"}},
        {"latin-1 any case", "Éte été", "ÉTÉ", {}, {"été"}},
        {"the alphabets' first and last capitals fold",
         "AZ ÀÞ АЯ ЀЏ",
         "az àþ ая ѐџ",
         {},
         {"AZ ÀÞ АЯ ЀЏ"}},
        {"the multiplication sign is no letter", "×", "÷", {}, {}},
        {"inside words", "doors indoor door", "door", {}, {"door", "door", "door"}},
        {"whole words", "doors indoor door. (door)", "door", {false, true}, {"door", "door"}},
        {"whole words at the ends", "door", "door", {false, true}, {"door"}},
        {"a cyrillic letter is a word's", "дверьx xдверь дверь", "дверь", {false, true}, {"дверь"}},
        {"underscore joins words", "var_2 var", "var", {false, true}, {"var"}},
        {"no overlap", "aaaa", "aa", {}, {"aa", "aa"}},
        {"empty query", "door", "", {}, {}},
        {"longer than the text", "do", "door", {}, {}},
        {"a stray byte", std::string("a\xFF") + "door", "door", {}, {"door"}},
        {"a cut sequence at the end", std::string("door\xD0"), "door", {}, {"door"}},
    };
    // The row's name goes onto the failure message, so a failing case can be told from the others.
    for (const Row& row : rows)
        EXPECT_EQ(Matched(row.text, FindInText(row.text, row.query, row.options)), row.expected)
            << row.name;
}

// Offsets count bytes, not letters. "Ворота" is six two-byte Cyrillic letters, so with the space
// "gate" begins at byte 13, and the match ends at the text's size, 17.
TEST(FindInText, PlacesAreBytesOfTheText) {
    const std::string text = "Ворота gate";
    const std::vector<TextMatch> matches = FindInText(text, "GATE", {});
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].begin, text.find("gate"));
    EXPECT_EQ(matches[0].end, text.size());
}

// Forward, the first match that begins at or after `from` is chosen. Backward, the last match that
// ends at or before `from` is chosen. From 11 backward, {10,12} ends after 11 and is passed over,
// so {2,4} wins. With nothing past 21 forward, or before 3 backward, the search wraps to the other
// end of the list.
TEST(NextMatch, GoesOnAndRoundTheEnd) {
    const std::vector<TextMatch> matches = {{2, 4}, {10, 12}, {20, 22}};
    struct Row {
        const char* name;
        std::size_t from;
        bool forward;
        std::size_t expected_begin;
    };
    const Row rows[] = {
        {"forward from the start", 0, true, 2},
        {"forward from a match's start finds it", 10, true, 10},
        {"forward past the last wraps", 21, true, 2},
        {"back from a match's end finds it", 12, false, 10},
        {"back inside a match skips it", 11, false, 2},
        {"back before the first wraps", 3, false, 20},
    };
    for (const Row& row : rows) {
        const auto match = NextMatch(matches, row.from, row.forward);
        ASSERT_TRUE(match) << row.name;
        EXPECT_EQ(match->begin, row.expected_begin) << row.name;
    }
    // An empty list of matches gives no match, whatever the starting place.
    EXPECT_FALSE(NextMatch({}, 0, true));
}

// Each call sets count afresh, as the last case's 0 after a 3 shows. Replacements are not searched
// again, so each of the three "a" becomes "aa", giving six. Whole words spare "doors", while case
// folding still replaces "Door" and "DOOR".
TEST(ReplaceAll, ReplacesEachMatchAndCounts) {
    std::size_t count = 0;
    EXPECT_EQ(ReplaceAll("Door doors DOOR", "door", "gate", {false, true}, &count),
              "gate doors gate");
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa", {}, &count), "aaaaaa");
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(ReplaceAll("abc", "x", "y", {}, &count), "abc");
    EXPECT_EQ(count, 0u);
}

TEST(FindInTexts, PlacesEachMatchOnItsLine) {
    const std::map<std::string, std::string> texts = {
        {"/q/a.txt", "one\r\ntwo door\r\nthree"},
        {"/q/b.txt", "door\nx\rdoor door"},
        {"/q/c.txt", "nothing"},
    };
    const std::vector<FileMatch> found = FindInTexts(texts, "door", {});
    ASSERT_EQ(found.size(), 4u);
    const auto row = [](const FileMatch& match) {
        return match.path + ":" + std::to_string(match.line) + ":" + std::to_string(match.column) +
               ":" + std::to_string(match.length) + ":" + match.line_text;
    };
    EXPECT_EQ(row(found[0]), "/q/a.txt:2:4:4:two door");
    EXPECT_EQ(row(found[1]), "/q/b.txt:1:0:4:door");
    EXPECT_EQ(row(found[2]), "/q/b.txt:3:0:4:door door");
    EXPECT_EQ(row(found[3]), "/q/b.txt:3:5:4:door door");
}

// Only town.txt is given an unsaved text. Tower.txt must then match the disk byte for byte, and
// the rules file, written in the 8-bit code page, must come back holding the Cyrillic phrase as
// UTF-8.
TEST(QuestTexts, TheEditorsTextsStandInForTheDisks) {
    TempDir dir;
    ASSERT_TRUE(test_support::CopyExampleQuest("lantern", dir.path()));
    // A rules file in the 8-bit code page, read as the editor shows it.
    dir.Write("rules.morvane", test_support::FixtureBytes("cp1251", "main.txt").substr(0, 40));
    StudioSession session(dir.path().string(), "main.txt");
    session.Refresh();
    const std::string town = session.PathOf("town.txt");
    const std::string tower = session.PathOf("tower.txt");
    const std::map<std::string, std::string> texts =
        QuestTexts(session, {{town, "Title=Unsaved Harbour\r\n"}});
    ASSERT_EQ(texts.count(town), 1u);
    EXPECT_EQ(texts.at(town), "Title=Unsaved Harbour\r\n");
    EXPECT_EQ(texts.at(tower), test_support::ReadBytes(tower));
    EXPECT_EQ(texts.count(session.PathOf("main.txt")), 1u);
    EXPECT_NE(texts.at(session.PathOf("rules.morvane")).find("Старый замок"), std::string::npos);
    const std::vector<FileMatch> found = FindInTexts(texts, "unsaved harbour", {});
    ASSERT_EQ(found.size(), 1u);
    // The one match is in town.txt, so the unsaved text was the one searched.
    EXPECT_EQ(found[0].path, town);
    // The disk's text of town.txt is not searched while its editor holds
    // another.
    EXPECT_TRUE(FindInTexts(texts, "Saltmere Harbour", {}).empty());
}

}  // namespace
}  // namespace morvane::studio
