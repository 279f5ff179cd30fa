// "morvane-check translate check" on a small quest: each fault of a
// catalog is found, and found once.
#include "translation/translation_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "check/subcommands.h"
#include "tests/support/temp_dir.h"
#include "tests/translation/gettext_tools.h"

namespace morvane::check {

using quest::Finding;
using quest::Severity;
using translation::CheckQuestTranslations;

namespace {

// A minimal main file with one resource file and no variables; its Name, Author and About values
// are the three header entries that GoodEntries translates.
const char* const kMain =
    "<HEADER>\nName=Bell\nAuthor=Ann\nBPSlots= 1\nVarShowed=\nVarPt=\nMaxPt=\nAbout=Ring.\n"
    "<RESFILES>\nNum= 1\nRes 1=rooms.txt\n<VARIABLES>\nNum= 0\n<END>\n";
const char* const kRooms =
    "<LOC_ 1>\nTitle=Hall\nN=0\nNW=0\nW=0\nSW=0\nS=0\nSE=0\nE=0\nNE=0\nActNum= 2\nTextNum= 2\n"
    "YslA 1=\nActn_ 1=Ring\nYslA 2=\nActn_ 2=Wait\nYsl 1=\nText 1=A bell./\nYsl 2=\n"
    "Text 2=Dust.\n<ACT_ 1_ 1>\nSteps= 1\nS 1=MDong.\n<ACT_ 1_ 2>\nSteps= 1\nS 1=W\n";

// One catalog entry as PoText writes it; fuzzy adds the fuzzy flag line ahead of the entry.
struct Entry {
    std::string context;
    std::string source;
    std::string translation;
    bool fuzzy = false;
};

// The quest's texts, translated by putting "Х" (Cyrillic) in front.
std::vector<Entry> GoodEntries() {
    // Nine entries, one per text of the quest: three header texts, the title, two actions, two
    // location texts and one step message, which is last so that pop_back drops it.
    const std::pair<const char*, const char*> texts[] = {
        {"main.txt, header, name", "Bell"},
        {"main.txt, header, author", "Ann"},
        {"main.txt, header, about", "Ring."},
        {"rooms.txt, location 1, title", "Hall"},
        {"rooms.txt, location 1, action 1", "Ring"},
        {"rooms.txt, location 1, action 2", "Wait"},
        {"rooms.txt, location 1, text 1", "A bell./"},
        {"rooms.txt, location 1, text 2", "Dust."},
        {"rooms.txt, location 1, action 1, step 1", "Dong."},
    };
    std::vector<Entry> entries;
    for (const auto& [context, source] : texts)
        entries.push_back({context, source, std::string("\xD0\xA5") + source});
    return entries;
}

// Escapes a PO string: a quote or backslash gets a backslash in front and a newline becomes
// backslash-n, so a\n<LOC_ 2> is written as "a\n<LOC_ 2>"; all other bytes, UTF-8 included, pass
// through unchanged.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The header always declares UTF-8; --encoding names the code page the quest is judged or written
// in, not the catalog's.
std::string PoText(const std::vector<Entry>& entries, const std::string& extra) {
    std::string po =
        "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: Bell\\n\"\n\"Language: ru\\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n\n";
    // Entries are written in vector order, and extra is appended verbatim after them, so the
    // obsolete #~ entries of some cases come last.
    for (const Entry& entry : entries) {
        po += entry.fuzzy ? "#, fuzzy\n" : "";
        po += "msgctxt " + Quoted(entry.context) + "\nmsgid " + Quoted(entry.source) + "\nmsgstr " +
              Quoted(entry.translation) + "\n\n";
    }
    return po + extra;
}

// One kind of fault: change edits the good entries, and status is 1 for the cases whose finding
// fails the check and 0 for those that are only reported.
struct CheckCase {
    const char* name;
    void (*change)(std::vector<Entry>& entries);
    const char* extra;     // more PO text at the end
    const char* encoding;  // --encoding
    const char* code;      // the one finding expected; "" for none
    int status;
};

// Throws with the context as its message, so a context missing from GoodEntries ends the test with
// an error.
Entry& Find(std::vector<Entry>& entries, const std::string& context) {
    for (Entry& entry : entries) {
        if (entry.context == context)
            return entry;
    }
    throw std::logic_error(context);
}

// Contexts shared by several cases.
const char* const kText1 = "rooms.txt, location 1, text 1";
const char* const kAction2 = "rooms.txt, location 1, action 2";

// Each case changes one thing in the good catalog, so exactly one finding is expected.
const CheckCase kCases[] = {
    {"complete", [](std::vector<Entry>&) {}, "", "UTF-8", "", 0},
    {"complete_in_cp1251", [](std::vector<Entry>&) {}, "", "cp1251", "", 0},
    {"untranslated", [](std::vector<Entry>& e) { Find(e, kText1).translation = ""; }, "", "UTF-8",
     "untranslated", 0},
    {"missing_entry", [](std::vector<Entry>& e) { e.pop_back(); }, "", "UTF-8", "untranslated", 0},
    {"fuzzy", [](std::vector<Entry>& e) { Find(e, kText1).fuzzy = true; }, "", "UTF-8",
     "fuzzy-translation", 0},
    {"final_slash_dropped", [](std::vector<Entry>& e) { Find(e, kText1).translation = "Bell."; },
     "", "UTF-8", "marker-lost", 1},
    {"death_marker_added",
     [](std::vector<Entry>& e) { Find(e, "rooms.txt, location 1, text 2").translation = "Dust.@"; },
     "", "UTF-8", "marker-added", 1},
    {"code_page_cannot_hold",
     [](std::vector<Entry>& e) { Find(e, kText1).translation = "Gr\xC3\xBC\xC3\x9F/"; }, "",
     "cp1251", "not-encodable", 1},
    {"source_changed", [](std::vector<Entry>& e) { Find(e, kText1).source = "A big bell./"; }, "",
     "UTF-8", "source-changed", 0},
    {"actions_made_equal",
     [](std::vector<Entry>& e) { Find(e, kAction2).translation = "\xD0\xA5Ring"; }, "", "UTF-8",
     "structure-changed", 1},
    {"line_break_in_text",
     [](std::vector<Entry>& e) {
         // Once written, the newline would put <LOC_ 2> at the start of a line of its own in
         // rooms.txt.
         Find(e, "rooms.txt, location 1, text 2").translation = "a\n<LOC_ 2>";
     },
     "", "UTF-8", "structure-changed", 1},
    {"obsolete_entry", [](std::vector<Entry>&) {},
     "#~ msgctxt \"rooms.txt, location 9, title\"\n#~ msgid \"Gone\"\n#~ msgstr \"Weg\"\n", "UTF-8",
     "obsolete-entry", 0},
    // Obsolete, though its place is still a text of the quest (the live
    // entry translates it).
    {"obsolete_entry_whose_place_stands", [](std::vector<Entry>&) {},
     "#~ msgctxt \"rooms.txt, location 1, text 2\"\n#~ msgid \"Old dust.\"\n"
     "#~ msgstr \"Alter Staub.\"\n",
     "UTF-8", "obsolete-entry", 0},
    // Obsolete, though its text still stands at another place.
    {"obsolete_entry_whose_text_stands_elsewhere", [](std::vector<Entry>&) {},
     "#~ msgctxt \"rooms.txt, location 9, title\"\n#~ msgid \"Hall\"\n#~ msgstr \"Saal\"\n",
     "UTF-8", "obsolete-entry", 0},
};

class TranslationCheck : public testing::TestWithParam<CheckCase> {};

// Each case writes the quest and its catalog afresh, so one case's change never carries into the
// next.
TEST_P(TranslationCheck, FindsTheFaultOnce) {
    const CheckCase& test = GetParam();
    test_support::TempDir temp;
    temp.Write("quest/main.txt", kMain);
    temp.Write("quest/rooms.txt", kRooms);
    std::vector<Entry> entries = GoodEntries();
    test.change(entries);
    const std::string po = temp.Write("ru.po", PoText(entries, test.extra));
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCheckProgram({"translate", "check", temp.File("quest"), "main.txt", po,
                                        "--encoding", test.encoding, "--json"},
                                       out, err);
    EXPECT_EQ(status, test.status) << err.str();
    const std::string report = out.str();
    // An empty JSON list means no finding at all.
    if (std::string(test.code).empty()) {
        EXPECT_EQ(report, "[]\n") << err.str();
        return;
    }
    // The JSON key-value text that the report is searched for.
    const std::string code = "\"code\": \"" + std::string(test.code) + "\"";
    const std::size_t first = report.find(code);
    EXPECT_NE(first, std::string::npos) << report;
    // The first code in the report must be the expected one, and no other code may follow it, so
    // exactly one finding is reported.
    EXPECT_EQ(report.find("\"code\": "), first) << "one finding only: " << report;
    EXPECT_EQ(report.find("\"code\": ", first + 1), std::string::npos) << report;
}

TEST(TranslationApply, KeepsFuzzyAndUntranslatedTextsAndCountsThem) {
    test_support::TempDir temp;
    temp.Write("quest/main.txt", kMain);
    temp.Write("quest/rooms.txt", kRooms);
    std::vector<Entry> entries = GoodEntries();
    // One fuzzy entry and one empty translation; the remaining seven are translated.
    Find(entries, kText1).fuzzy = true;
    Find(entries, kAction2).translation = "";
    const std::string po = temp.Write("ru.po", PoText(entries, ""));
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCheckProgram({"translate", "apply", temp.File("quest"), "main.txt", po, "-o",
                               temp.File("out")},
                              out, err),
              0)
        << err.str();
    // The tally adds up to the nine entries: 7, 1 and 1.
    EXPECT_EQ(err.str(),
              "7 translated, 1 fuzzy and 1 untranslated (these keep the original text)\n");
    const std::string rooms = test_support::ReadBytes(temp.File("out/rooms.txt"));
    // The fuzzy text and the untranslated action keep their English, while action 1 carries the
    // prefix.
    EXPECT_NE(rooms.find("\nText 1=A bell./\n"), std::string::npos) << rooms;
    EXPECT_NE(rooms.find("\nActn_ 2=Wait\n"), std::string::npos) << rooms;
    EXPECT_NE(rooms.find("\nActn_ 1=\xD0\xA5Ring\n"), std::string::npos) << rooms;
    // A folder inside the quest's is not copied into itself.
    ASSERT_EQ(RunCheckProgram({"translate", "apply", temp.File("quest"), "main.txt", po, "-o",
                               temp.File("quest/ru")},
                              out, err),
              0);
    // Written inside the quest folder, the copy holds the quest's files but not the output folder
    // itself, so no ru/ru appears.
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.File("quest/ru/rooms.txt")));
    EXPECT_FALSE(std::filesystem::exists(temp.File("quest/ru/ru")));
    // The quest folder itself is never the output.
    EXPECT_EQ(RunCheckProgram({"translate", "apply", temp.File("quest"), "main.txt", po, "-o",
                               temp.File("quest")},
                              out, err),
              2);
}

// Entries the translated quest must not use: text 1 keeps its original.
struct KeptCase {
    // The same parts as a CheckCase; these cases expect no particular finding, only that text 1
    // keeps its English text.
    const char* name;
    void (*change)(std::vector<Entry>& entries);
    const char* extra;
};

const KeptCase kKeptCases[] = {
    {"fuzzy", [](std::vector<Entry>& e) { Find(e, kText1).fuzzy = true; }, ""},
    {"source_changed_since", [](std::vector<Entry>& e) { Find(e, kText1).source = "A bell!/"; },
     ""},
    // The text's only entry is obsolete, though made for the very text.
    {"only_an_obsolete_entry",
     [](std::vector<Entry>& e) {
         // Removes the text 1 entry by its index, taken from its address within the vector's data;
         // the obsolete entry in extra then stays the only entry for that text.
         e.erase(e.begin() + static_cast<long>(&Find(e, kText1) - e.data()));
     },
     "#~ msgctxt \"rooms.txt, location 1, text 1\"\n#~ msgid \"A bell./\"\n"
     "#~ msgstr \"Eine Glocke./\"\n"},
};

class TranslationApplyKeeps : public testing::TestWithParam<KeptCase> {};

TEST_P(TranslationApplyKeeps, TheOriginalText) {
    const KeptCase& test = GetParam();
    test_support::TempDir temp;
    temp.Write("quest/main.txt", kMain);
    temp.Write("quest/rooms.txt", kRooms);
    std::vector<Entry> entries = GoodEntries();
    test.change(entries);
    const std::string po = temp.Write("ru.po", PoText(entries, test.extra));
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCheckProgram({"translate", "apply", temp.File("quest"), "main.txt", po, "-o",
                               temp.File("out")},
                              out, err),
              0)
        << err.str();
    const std::string rooms = test_support::ReadBytes(temp.File("out/rooms.txt"));
    // Text 1 keeps its English text in each of these cases.
    EXPECT_NE(rooms.find("\nText 1=A bell./\n"), std::string::npos) << rooms;
    // The other texts are translated.
    EXPECT_NE(rooms.find("\nText 2=\xD0\xA5"
                         "Dust.\n"),
              std::string::npos)
        << rooms;
}

// Test names are built from the case names, so those may use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Entries, TranslationApplyKeeps, testing::ValuesIn(kKeptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the studio lists in Problems: every catalog of the translations
// folder, each finding naming its catalog.
TEST(QuestTranslations, EveryCatalogJudgedAndNamed) {
    test_support::TempDir temp;
    temp.Write("quest/main.txt", kMain);
    temp.Write("quest/rooms.txt", kRooms);
    // Without a translations folder there is nothing to judge, so there are no findings.
    EXPECT_TRUE(CheckQuestTranslations(temp.File("quest"), "main.txt").empty());
    std::vector<Entry> entries = GoodEntries();
    Find(entries, kText1).fuzzy = true;
    temp.Write("quest/translations/ru.po", PoText(entries, ""));
    // uk is complete, ru has one fuzzy entry, and de's msgstr string is never closed, so it cannot
    // be read.
    temp.Write("quest/translations/uk.po", PoText(GoodEntries(), ""));
    temp.Write("quest/translations/de.po", "msgid \"a\"\nmsgstr \"b\nmsgctxt\n\"\n");
    const std::vector<Finding> findings = CheckQuestTranslations(temp.File("quest"), "main.txt");
    // Two findings in all: none for uk, one error for de and one warning for ru, with de's finding
    // first.
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].file, "translations/de.po");
    EXPECT_EQ(findings[0].code, "unreadable-catalog");
    EXPECT_EQ(findings[0].severity, Severity::Error);
    EXPECT_EQ(findings[1].file, "rooms.txt");
    EXPECT_EQ(findings[1].code, "fuzzy-translation");
    EXPECT_EQ(findings[1].line, 18);
    // The message starts with the catalog's path inside the quest, then the quoted context.
    EXPECT_EQ(findings[1].message.rfind("translations/ru.po: \"" + std::string(kText1) + "\"", 0),
              0u)
        << findings[1].message;
}

TEST(TranslationCheckInput, ABrokenOrMissingCatalogIsNamedNotCrashedOn) {
    test_support::TempDir temp;
    temp.Write("quest/main.txt", kMain);
    temp.Write("quest/rooms.txt", kRooms);
    const std::string broken = temp.Write("broken.po", "msgid \"a\"\nmsgstr \"b\nmsgctxt\n\"\n");
    // An unclosed string, a file that does not exist, and a folder given where a catalog should
    // be.
    for (const std::string& catalog : {broken, temp.File("missing.po"), temp.File("quest")}) {
        std::ostringstream out;
        std::ostringstream err;
        // Each of these must end with exit status 2, and err must name the path it was given.
        EXPECT_EQ(RunCheckProgram({"translate", "check", temp.File("quest"), "main.txt", catalog},
                                  out, err),
                  2)
            << catalog;
        EXPECT_NE(err.str().find(catalog), std::string::npos) << err.str();
    }
}

// Test names are the case names, which use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, TranslationCheck, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::check
