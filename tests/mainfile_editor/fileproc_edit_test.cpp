/*
 * Table-driven tests fix the exact bytes that SetValueInText and AddValueInText give for a text, a
 * section header, a key and a value, and which calls they refuse. Each EditCase row holds one call
 * and its expected result. SetValueCases and AddValueCases build the two tables, and the two
 * TEST_P bodies run every row through its function. Each body compares the text and checks that
 * the error is empty exactly when bytes are expected. CaseName names each run, and PrintTo keeps
 * the failure output short. Two plain tests check the wording of a refusal and what SetValueInText
 * does when the section is missing.
 */
#include "mainfile_editor/fileproc_edit.h"

#include <gtest/gtest.h>

#include <optional>

#include "shared/preset.h"
#include "tests/mainfile_editor/case_name.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::shared::PresetText;
using morvane::test_support::CrLfLines;

// One call on a text and the bytes it must give; no bytes when it is refused.
struct EditCase {
    // The label PrintTo prints for the row.
    const char* name;
    std::string text;
    const char* header;
    const char* key;
    const char* value;
    // std::nullopt means the call must be refused: the result carries no text and a non-empty
    // error.
    std::optional<std::string> expected;
};

// gtest finds this overload by argument-dependent lookup, since it shares the anonymous namespace
// with EditCase. A failing row then prints only its name, not every byte of its strings.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

// The expected bytes for the "preset name" row: PresetText with only Name filled in as x.
const std::string kPresetWithName =
    CrLfLines({"<HEADER>", "Name=x", "Author=", "BPSlots=", "VarShowed=", "VarPt=", "MaxPt=",
               "About=", "<RESFILES>", "Num=", "<VARIABLES>", "Num=", "<END>"});
// The value " 1" is written as given, so the leading blank stays on the count line.
const std::string kPresetWithOneRes =
    CrLfLines({"<HEADER>", "Name=", "Author=", "BPSlots=", "VarShowed=", "VarPt=", "MaxPt=",
               "About=", "<RESFILES>", "Num= 1", "<VARIABLES>", "Num=", "<END>"});

// Taken together, the rows set these rules for SetValueInText. Only the first copy of the header
// is searched. Its section ends at the next line that begins with "<", whether or not that line is
// a known header. The first line with the key is replaced, and keys are matched case-sensitively.
// Blank lines ahead of the first non-blank line are dropped, while every other line is kept. Bare
// line feeds come out as CR LF. A value holding a line break is refused.
const std::vector<EditCase>& SetValueCases() {
    // The static table is built on the first call and lives to the end of the program, so the
    // reference returned below stays valid.
    static const std::vector<EditCase> cases = {
        {"preset name", PresetText(), "<HEADER>", "Name", "x", kPresetWithName},
        {"preset resource count", PresetText(), "<RESFILES>", "Num", " 1", kPresetWithOneRes},
        {"key on the last line", "<A>\r\nx=1\r\nk=1", "<A>", "k", "2",
         CrLfLines({"<A>", "x=1", "k=2"})},
        {"first of two keys", CrLfLines({"<A>", "k=1", "k=2"}), "<A>", "k", "new",
         CrLfLines({"<A>", "k=new", "k=2"})},
        {"blank lines inside and behind kept",
         CrLfLines({"<A>", "", "a=1", "", "k=1", "", "<B>", "", "b=2", ""}), "<A>", "k", "9",
         CrLfLines({"<A>", "", "a=1", "", "k=9", "", "<B>", "", "b=2", ""})},
        {"blank lines at the start dropped", CrLfLines({"", "", "<A>", "", "k=1"}), "<A>", "k", "2",
         CrLfLines({"<A>", "", "k=2"})},
        {"lines ahead of the header kept", CrLfLines({"", "x=0", "", "<A>", "k=1"}), "<A>", "k",
         "2", CrLfLines({"x=0", "", "<A>", "k=2"})},
        {"empty value", CrLfLines({"<A>", "k=1"}), "<A>", "k", "", CrLfLines({"<A>", "k="})},
        {"value with = and blanks as it stands", CrLfLines({"<A>", "k=1"}), "<A>", "k", " a=b ",
         CrLfLines({"<A>", "k= a=b "})},
        {"bare line feeds become CR LF", "<A>\nk=1\nx=2\n", "<A>", "k", "2",
         CrLfLines({"<A>", "k=2", "x=2"})},
        {"line that is only the key", CrLfLines({"<A>", "k", "x=1"}), "<A>", "k", "v",
         CrLfLines({"<A>", "k=v", "x=1"})},
        {"key only in the next section", CrLfLines({"<A>", "x=1", "<B>", "k=2"}), "<A>", "k", "v",
         std::nullopt},
        {"key behind a line beginning with <", CrLfLines({"<A>", "<note", "k=2"}), "<A>", "k", "v",
         std::nullopt},
        {"key only in a second copy of the header", CrLfLines({"<A>", "x=1", "<B>", "<A>", "k=2"}),
         "<A>", "k", "v", std::nullopt},
        {"key spelled in another case", CrLfLines({"<A>", "name=1"}), "<A>", "Name", "v",
         std::nullopt},
        {"value with a line break", PresetText(), "<HEADER>", "Name", "a\r\n<END>", std::nullopt},
        {"value with a bare line feed", PresetText(), "<HEADER>", "Name", "a\nb", std::nullopt},
    };
    return cases;
}

// The rows for AddValueInText show these rules. The new line goes right behind the section's last
// non-blank line, for example behind Num= in a preset. Blank lines inside the section, or ahead of
// the file's first line, are dropped, while blank lines in later sections stay. A missing section
// means the line is appended after the last line; for an empty text that gives "\r\nk=v\r\n". The
// value is written after the first "=" as it stands, so "=x=" gives "k==x=".
const std::vector<EditCase>& AddValueCases() {
    static const std::vector<EditCase> cases = {
        {"behind the count of a preset", PresetText(), "<RESFILES>", "Res 1", "town.txt",
         CrLfLines({"<HEADER>", "Name=", "Author=", "BPSlots=", "VarShowed=", "VarPt=", "MaxPt=",
                    "About=", "<RESFILES>", "Num=", "Res 1=town.txt", "<VARIABLES>",
                    "Num=", "<END>"})},
        {"header directly followed by the next", CrLfLines({"<A>", "<B>", "b=1"}), "<A>", "k", "v",
         CrLfLines({"<A>", "k=v", "<B>", "b=1"})},
        {"own blank lines dropped, others kept",
         CrLfLines({"", "<A>", "", "a=1", "", "", "<B>", "", "b=1", ""}), "<A>", "k", "v",
         CrLfLines({"<A>", "a=1", "k=v", "<B>", "", "b=1", ""})},
        {"header on the last line", CrLfLines({"<A>", "x=1", "<B>"}), "<B>", "k", "v",
         CrLfLines({"<A>", "x=1", "<B>", "k=v"})},
        {"no such section goes behind the last line", PresetText(), "<ZZZ>", "k", "v",
         PresetText() + "k=v\r\n"},
        {"no such section in an empty file", "", "<A>", "k", "v", "\r\nk=v\r\n"},
        {"section running to the end keeps its lines", "<A>\r\na=1\r\n\r\nb=2", "<A>", "k", "v",
         CrLfLines({"<A>", "a=1", "b=2", "k=v"})},
        {"a line beginning with < ends the section", CrLfLines({"<A>", "a=1", "<note", "b=2"}),
         "<A>", "k", "v", CrLfLines({"<A>", "a=1", "k=v", "<note", "b=2"})},
        {"first copy of the header", CrLfLines({"<A>", "a=1", "<B>", "<A>", "c=3"}), "<A>", "k",
         "v", CrLfLines({"<A>", "a=1", "k=v", "<B>", "<A>", "c=3"})},
        {"bare line feeds become CR LF", "<A>\na=1\n<B>\n", "<A>", "k", "v",
         CrLfLines({"<A>", "a=1", "k=v", "<B>"})},
        {"empty value and = in the value", CrLfLines({"<A>", "<B>"}), "<A>", "k",
         "=x=", CrLfLines({"<A>", "k==x=", "<B>"})},
        {"value with a line break", PresetText(), "<RESFILES>", "Res 1", "a\r\nb", std::nullopt},
    };
    return cases;
}

// Empty fixtures: TestWithParam only supplies GetParam for the rows below.
class SetValueTable : public ::testing::TestWithParam<EditCase> {};
class AddValueTable : public ::testing::TestWithParam<EditCase> {};

// edited.text is compared as an optional, so a refused row passes only when no text comes back.
// The error is streamed so that a failure shows the refusal's wording.
TEST_P(SetValueTable, GivesExactlyTheseBytes) {
    const EditCase& c = GetParam();
    const auto edited = morvane::mainfile_editor::SetValueInText(c.text, c.header, c.key, c.value);
    EXPECT_EQ(edited.text, c.expected);
    EXPECT_EQ(edited.error.empty(), c.expected.has_value()) << edited.error;
}

// Runs each row of the AddValueInText table and makes the same two checks as the SetValueInText
// body above.
TEST_P(AddValueTable, GivesExactlyTheseBytes) {
    const EditCase& c = GetParam();
    const auto edited = morvane::mainfile_editor::AddValueInText(c.text, c.header, c.key, c.value);
    EXPECT_EQ(edited.text, c.expected);
    EXPECT_EQ(edited.error.empty(), c.expected.has_value()) << edited.error;
}

// Each table row becomes its own test under the prefix Cases. CaseName supplies the test names.
INSTANTIATE_TEST_SUITE_P(Cases, SetValueTable, ::testing::ValuesIn(SetValueCases()),
                         morvane::test_support::CaseName());
INSTANTIATE_TEST_SUITE_P(Cases, AddValueTable, ::testing::ValuesIn(AddValueCases()),
                         morvane::test_support::CaseName());

// The key k sits only in <B>, so the search in <A> ends at the "<B>" line. The message names both
// the section and the key.
TEST(SetValue, RefusalSaysWhy) {
    const auto missing_key = morvane::mainfile_editor::SetValueInText(
        CrLfLines({"<A>", "x=1", "<B>", "k=2"}), "<A>", "k", "v");
    EXPECT_EQ(missing_key.error, "the section <A> holds no line with the key k.");
}

// Unlike a missing key, a missing section is not refused. The key line is appended as the new last
// line, just as AddValueInText does.
TEST(SetValue, WithoutTheSectionAppendsBehindTheLastLine) {
    const auto edited =
        morvane::mainfile_editor::SetValueInText(PresetText(), "<ZZZ>", "Name", "v");
    EXPECT_EQ(edited.text, PresetText() + "Name=v\r\n");
    EXPECT_TRUE(edited.error.empty());
}

}  // namespace
