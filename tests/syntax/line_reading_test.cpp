// Headers, keys, exits and whole lines by named cases; the step table and
// the engine's cases; the headers against the builders the game looks up by.
#include "syntax/line_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "game/step_cases.h"
#include "shared/quest_keys.h"
#include "syntax/counts.h"
#include "syntax/step_table.h"
#include "tests/syntax/source_bytes.h"

namespace morvane::syntax {
namespace {

using test_support::BytesAt;

// One row of the header table: the line to read, the kind it must read as, and, for a location or
// an action, the number and the exact bytes its span covers; rows of other kinds carry zeros and
// empty strings that the test never compares.
struct HeaderCase {
    const char* name;
    std::string line;
    SectionKind kind;
    int location;
    std::string location_form;  // the bytes at location_span
    long long index;
    std::string index_form;
};

class Headers : public ::testing::TestWithParam<HeaderCase> {};

// The number and its span are compared only for the kinds that carry them, so a reading of kind
// Other is checked for its kind alone.
TEST_P(Headers, OnlyTheFormsTheGameBuildsNameALocationOrAnAction) {
    const HeaderCase& c = GetParam();
    const HeaderReading reading = ReadHeader(c.line);
    EXPECT_EQ(reading.kind, c.kind);
    if (c.kind == SectionKind::Location || c.kind == SectionKind::Action) {
        EXPECT_EQ(reading.location, c.location);
        // The span covers the blank or minus sign ahead of the digits: "<LOC_ 5>" gives " 5" and
        // "<LOC_-3>" gives "-3", so a tool following the span gets the whole written form.
        EXPECT_EQ(BytesAt(c.line, {reading.location_span}), c.location_form);
    }
    if (c.kind == SectionKind::Action) {
        EXPECT_EQ(reading.index, c.index);
        EXPECT_EQ(BytesAt(c.line, {reading.index_span}), c.index_form);
    }
}

// The accepted form is one blank or a minus sign, then digits with no leading zero; a missing or
// second blank, a plus sign, lower case, a leading zero, 40000, a missing index or a blank behind
// ">" each turn the line into Other.
INSTANTIATE_TEST_SUITE_P(
    Lines, Headers,
    ::testing::Values(
        HeaderCase{"location", "<LOC_ 5>", SectionKind::Location, 5, " 5", 0, ""},
        HeaderCase{"negative_location", "<LOC_-3>", SectionKind::Location, -3, "-3", 0, ""},
        HeaderCase{"location_zero", "<LOC_ 0>", SectionKind::Location, 0, " 0", 0, ""},
        HeaderCase{"no_blank", "<LOC_5>", SectionKind::Other, 0, "", 0, ""},
        HeaderCase{"two_blanks", "<LOC_  5>", SectionKind::Other, 0, "", 0, ""},
        HeaderCase{"leading_zero", "<LOC_ 05>", SectionKind::Other, 0, "", 0, ""},
        HeaderCase{"plus_sign", "<LOC_+5>", SectionKind::Other, 0, "", 0, ""},
        HeaderCase{"letter_case", "<loc_ 5>", SectionKind::Other, 0, "", 0, ""},
        HeaderCase{"overflow", "<LOC_ 40000>", SectionKind::Other, 0, "", 0, ""},
        HeaderCase{"action", "<ACT_ 5_ 2>", SectionKind::Action, 5, " 5", 2, " 2"},
        HeaderCase{"negative_action", "<ACT_-1_ 13>", SectionKind::Action, -1, "-1", 13, " 13"},
        HeaderCase{"action_without_blank", "<ACT_ 5_2>", SectionKind::Other, 0, "", 0, ""},
        HeaderCase{"action_without_index", "<ACT_ 5>", SectionKind::Other, 0, "", 0, ""},
        HeaderCase{"main_header", "<HEADER>", SectionKind::Header, 0, "", 0, ""},
        HeaderCase{"resource_files", "<RESFILES>", SectionKind::ResFiles, 0, "", 0, ""},
        HeaderCase{"variables", "<VARIABLES>", SectionKind::Variables, 0, "", 0, ""},
        HeaderCase{"end", "<END>", SectionKind::End, 0, "", 0, ""},
        HeaderCase{"trailing_blank", "<LOC_ 5> ", SectionKind::Other, 0, "", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The game finds a section only by the header it builds: the reading names
// a location or an action exactly for those.
TEST(HeadersAgainstTheBuilders, EveryBuiltHeaderReadsBackAndNearMissesDoNot) {
    // Steps of 97 sample the signed 16-bit range from its lowest value upward, building each
    // header and reading it back.
    for (long long n = -32768; n <= 32767; n += 97) {
        const std::string loc = shared::keys::LocHeader(n);
        // The offset 3 shifts every span as if the line began at byte 3 of a file; the location
        // span then starts 5 bytes in, past "<LOC_", and stops before the closing byte.
        const HeaderReading location = ReadHeader(loc, 3);
        ASSERT_EQ(location.kind, SectionKind::Location) << loc;
        EXPECT_EQ(location.location, n);
        EXPECT_EQ(location.location_span, (Span{8, 3 + loc.size() - 1}));
        // The index n % 50 + 50 always lies in 1..99, since C++ gives a negative remainder for
        // negative n: for n = -32768 the remainder is -18 and the index 32.
        const std::string act = shared::keys::ActHeader(n, n % 50 + 50);
        const HeaderReading action = ReadHeader(act);
        ASSERT_EQ(action.kind, SectionKind::Action) << act;
        EXPECT_EQ(action.location, n);
        EXPECT_EQ(action.index, n % 50 + 50);
        // A blank more or less is another section.
        EXPECT_EQ(ReadHeader("<LOC_ " + loc.substr(5)).kind, SectionKind::Other);
        // Swapping the final ">" for " >" adds a blank ahead of the end, the trailing_blank row in
        // action form.
        EXPECT_EQ(ReadHeader(act.substr(0, act.size() - 1) + " >").kind, SectionKind::Other);
    }
}

// One row of the key table; index stays empty for keys that carry none, and index_form is the
// bytes its span covers.
struct KeyCase {
    const char* name;
    SectionKind section;
    std::string key;
    KeyKind kind;
    std::optional<long long> index;
    std::string index_form;
};

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, TheKeyAndItsIndexAsTheGameBuildsThem) {
    const KeyCase& c = GetParam();
    // The offset 10 shifts the key's spans, so the check below prefixes the key with ten bytes to
    // put it back in place.
    const KeyReading reading = ReadKey(c.section, c.key, 10);
    EXPECT_EQ(reading.kind, c.kind);
    EXPECT_EQ(reading.index, c.index);
    // Only keys with an index have a span to compare.
    if (c.index) {
        EXPECT_EQ(BytesAt("0123456789" + c.key, {reading.index_span}), c.index_form);
    }
}

// The same key reads by section: "S 3" is a step only in an action, "S" alone is an exit in a
// location, and "N" outside a location is Other; a non-negative index needs its blank ("S3"
// fails), and the index span of "Var 2A" and "Var 2N" stops before the trailing letter.
INSTANTIATE_TEST_SUITE_P(
    Lines, Keys,
    ::testing::Values(
        KeyCase{"step", SectionKind::Action, "S 3", KeyKind::Step, 3, " 3"},
        KeyCase{"step_without_blank", SectionKind::Action, "S3", KeyKind::Other, {}, ""},
        KeyCase{"negative_step", SectionKind::Action, "S-1", KeyKind::Step, -1, "-1"},
        KeyCase{"steps", SectionKind::Action, "Steps", KeyKind::Steps, {}, ""},
        KeyCase{"step_in_a_location", SectionKind::Location, "S 3", KeyKind::Other, {}, ""},
        KeyCase{"exit_south", SectionKind::Location, "S", KeyKind::Exit, {}, ""},
        KeyCase{"action_condition", SectionKind::Location, "YslA 12", KeyKind::ActionCondition, 12,
                " 12"},
        KeyCase{"text_condition", SectionKind::Location, "Ysl 2", KeyKind::TextCondition, 2, " 2"},
        KeyCase{"action_name", SectionKind::Location, "Actn_ 4", KeyKind::ActionName, 4, " 4"},
        KeyCase{"text", SectionKind::Location, "Text 1", KeyKind::Text, 1, " 1"},
        KeyCase{"title", SectionKind::Location, "Title", KeyKind::Title, {}, ""},
        KeyCase{"variable_name", SectionKind::Variables, "Var 2A", KeyKind::VariableName, 2, " 2"},
        KeyCase{"variable_value", SectionKind::Variables, "Var 2N", KeyKind::VariableValue, 2,
                " 2"},
        KeyCase{"resource", SectionKind::ResFiles, "Res 1", KeyKind::Resource, 1, " 1"},
        KeyCase{"count_of_variables", SectionKind::Variables, "Num", KeyKind::Num, {}, ""},
        KeyCase{"exit_outside_a_location", SectionKind::Header, "N", KeyKind::Other, {}, ""},
        KeyCase{"leading_zero", SectionKind::Location, "Text 01", KeyKind::Other, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With offset 100 the key "S 1" spans 100..103, "=" 103..104 and the value the rest of the 13-byte
// line; the conditional value's inner step "L" joins the digits at line bytes 10 and 12 into 56,
// at file spans 110 and 112.
TEST(LineReading, AStepLineMapsTheJoinedTailToTheFile) {
    const std::string line = "S 1=:a=1:L5:6";
    const LineReading reading = ReadLine(line, SectionKind::Action, 100);
    EXPECT_EQ(reading.kind, LineKind::Key);
    EXPECT_EQ(reading.key.kind, KeyKind::Step);
    EXPECT_EQ(reading.key.index, 1);
    EXPECT_EQ(reading.key_span, (Span{100, 103}));
    EXPECT_EQ(reading.equals, (Span{103, 104}));
    EXPECT_EQ(reading.value_span, (Span{104, 113}));
    ASSERT_TRUE(reading.step && reading.step->inner && reading.step->inner->number);
    EXPECT_EQ(reading.step->inner->number->whole, 56);
    EXPECT_EQ(reading.step->inner->number->RunSpans(), (std::vector<Span>{{110, 111}, {112, 113}}));
}

// Only the value "0" exactly closes an exit; anything else, even an empty value, names a target
// location.
TEST(LineReading, ExitsTextsCountsAndOtherLines) {
    const LineReading closed = ReadLine("N=0", SectionKind::Location);
    ASSERT_TRUE(closed.exit);
    EXPECT_TRUE(closed.exit->closed);
    // Only "0" exactly is closed: " 0" and the empty exit lead to location 0.
    const LineReading open = ReadLine("NE= 0", SectionKind::Location);
    EXPECT_EQ(open.key.exit, 7);
    EXPECT_FALSE(open.exit->closed);
    EXPECT_EQ(open.exit->target.whole, 0);
    // The target span covers only the digit at byte 4, not the blank ahead of it at byte 3.
    EXPECT_EQ(open.exit->target.RunSpans(), (std::vector<Span>{{4, 5}}));
    const LineReading empty = ReadLine("W=", SectionKind::Location);
    EXPECT_FALSE(empty.exit->closed);
    EXPECT_EQ(empty.exit->target.whole, 0);

    // The final "@" is split off as the marker at 15..16, leaving the text at 7..15 without it.
    const LineReading death = ReadLine("Text 2=You fall@", SectionKind::Location);
    EXPECT_EQ(death.value_kind, ValueKind::Text);
    EXPECT_EQ(death.text.marker_char, '@');
    EXPECT_EQ(death.text.marker, (Span{15, 16}));
    EXPECT_EQ(death.text.text, (Span{7, 15}));
    // A title keeps its last byte.
    EXPECT_FALSE(ReadLine("Title=Up/", SectionKind::Location).text.marker);

    // A count value is read as a number, and IndexLimit drops the fraction: "2.5" gives 2.
    const LineReading count = ReadLine("Steps=2.5", SectionKind::Action);
    EXPECT_EQ(count.value_kind, ValueKind::Count);
    EXPECT_EQ(IndexLimit(count.number->text.Text()), 2);

    // With offset 5 the condition's "=" at line byte 8 lands at 13 in the file.
    const LineReading condition = ReadLine("YslA 1=a=1", SectionKind::Location, 5);
    ASSERT_TRUE(condition.condition);
    EXPECT_EQ(condition.condition->comparisons[0].op_span, (Span{13, 14}));

    // A key line without "=": the key is the line, the value empty.
    const LineReading bare = ReadLine("S 2", SectionKind::Action);
    EXPECT_EQ(bare.kind, LineKind::Key);
    EXPECT_FALSE(bare.equals);
    // The value is empty, so the step has no letter.
    EXPECT_EQ(bare.step->letter, 0);

    // An empty line and an unknown key are Other; a header line reads as Header whatever section
    // it stands in.
    EXPECT_EQ(ReadLine("", SectionKind::Location).kind, LineKind::Other);
    EXPECT_EQ(ReadLine("Colour=red", SectionKind::Location).kind, LineKind::Other);
    EXPECT_EQ(ReadLine("<LOC_ 1>", SectionKind::Location).kind, LineKind::Header);
}

// IndexLimit drops a fraction and a leading blank, gives 0 for a negative or empty text, clamps a
// large value to kMaxCount and caps at its second argument, as "5" with 3 gives 3.
TEST(Counts, TheIndicesAnActionWalks) {
    EXPECT_EQ(IndexLimit("2"), 2);
    EXPECT_EQ(IndexLimit(" 2.9"), 2);
    EXPECT_EQ(IndexLimit("-1"), 0);
    EXPECT_EQ(IndexLimit(""), 0);
    EXPECT_EQ(IndexLimit("99999"), kMaxCount);
    EXPECT_EQ(IndexLimit("5", 3), 3);
}

// Each table row must have an engine case and be the row FindStepForm returns for its letter; the
// letters joined in table order must equal StepLetters(), and lower-case "l" is in neither.
TEST(StepTable, EveryRowHasAnEngineCaseAndTheLettersAreTheRows) {
    std::string letters;
    for (const StepForm* form = StepTableBegin(); form != StepTableEnd(); ++form) {
        EXPECT_TRUE(game::HasStepCase(form->letter)) << form->letter;
        EXPECT_EQ(FindStepForm(form->letter), form);
        EXPECT_FALSE(form->summary.empty());
        letters += form->letter;
    }
    EXPECT_EQ(letters, StepLetters());
    EXPECT_EQ(FindStepForm('l'), nullptr);
    EXPECT_FALSE(game::HasStepCase('l'));
}

}  // namespace
}  // namespace morvane::syntax
