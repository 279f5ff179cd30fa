// The language core says what the game does: a conditional step's tail
// joined across its colons (":a=1:L5:6" goes to location 56), blanks and
// signs ahead of a number as the number reading skips them, a step beyond
// its action's count that the game never runs, and a finding underlined
// where its subject stands rather than where its words first occur.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <tuple>

#include "language/language.h"
#include "language/workspace.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace morvane::language;
using morvane::test_support::CrLfLines;
using morvane::test_support::TempDir;

// Editor lines of rooms.txt, from 0, with the columns that matter.
constexpr int kCondition = 4;     // "YslA 1=gold=0&go=1": "go" at 14
constexpr int kJoined = 7;        // "S 1=:a=1:L5:6": L at 9, 5 at 10, ":" at 11, 6 at 12
constexpr int kTab = 8;           // "S 2=L\t5": 5 at 6
constexpr int kSplitName = 9;     // "S 3=:a=1:#go:ld+1": "go" at 10, "ld" at 13
constexpr int kSign = 10;         // "S 4=*+5": + at 5, 5 at 6
constexpr int kDoubleColon = 11;  // "S 5=:a=1::L5": L at 10, 5 at 11
constexpr int kBeyond = 12;       // "S 6=L5", beyond "Steps= 5"
constexpr int kFive = 13;         // "<LOC_ 5>"
constexpr int kFiftySix = 15;     // "<LOC_ 56>"

class EngineReading : public ::testing::Test {
  protected:
    EngineReading() {
        main = dir.Write(
            "main.txt", CrLfLines({"<HEADER>", "Name=Reading", "BPSlots= 1", "<RESFILES>", "Num= 1",
                                   "Res 1=rooms.txt", "<VARIABLES>", "Num= 2", "Var 1A=gold",
                                   "Var 1N=0", "Var 2A=a", "Var 2N=1", "<END>"}));
        rooms = dir.Write(
            "rooms.txt",
            CrLfLines({"<LOC_ 1>", "Title=Start", "ActNum= 1", "Actn_ 1=Go", "YslA 1=gold=0&go=1",
                       "<ACT_ 1_ 1>", "Steps= 5", "S 1=:a=1:L5:6", "S 2=L\t5", "S 3=:a=1:#go:ld+1",
                       "S 4=*+5", "S 5=:a=1::L5", "S 6=L5", "<LOC_ 5>", "Title=Five", "<LOC_ 56>",
                       "Title=Fifty-six"}));
        workspace.Refresh();
    }

    TempDir dir;
    std::string main, rooms;
    QuestWorkspace workspace{dir.path().string(), "main.txt"};
};

// ---- Go to definition --------------------------------------------------------

struct DefinitionCase {
    const char* name;
    int line, column;
    bool in_main;             // where the definition stands
    std::optional<int> goes;  // its line; none: nothing here
};

void PrintTo(const DefinitionCase& row, std::ostream* out) {
    *out << row.name;
}

const DefinitionCase kDefinitions[] = {
    {"JoinedStepLetter", kJoined, 9, false, kFiftySix},
    {"JoinedFirstPiece", kJoined, 10, false, kFiftySix},
    {"JoinedDroppedColon", kJoined, 11, false, kFiftySix},
    {"JoinedLastPiece", kJoined, 12, false, kFiftySix},
    {"TabAheadOfTheNumber", kTab, 6, false, kFive},
    {"SignAheadOfTheNumber", kSign, 5, false, kFive},
    {"NumberBehindItsSign", kSign, 6, false, kFive},
    {"ColonRightBehindTheCondition", kDoubleColon, 11, false, kFive},
    {"StepBeyondTheCountRunsNever", kBeyond, 5, false, std::nullopt},
    {"NameFirstPiece", kSplitName, 10, true, 8},
    {"NameDroppedColon", kSplitName, 12, true, 8},
    {"NameLastPiece", kSplitName, 14, true, 8},
};

class Definitions : public EngineReading, public ::testing::WithParamInterface<DefinitionCase> {};

TEST_P(Definitions, GoWhereTheGameGoes) {
    const DefinitionCase& row = GetParam();
    const auto found = Definition(workspace, rooms, {row.line, row.column});
    if (!row.goes) {
        EXPECT_FALSE(found) << found->path << ":" << found->range.start.line;
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, row.in_main ? main : rooms);
    EXPECT_EQ(found->range.start.line, *row.goes);
}

INSTANTIATE_TEST_SUITE_P(Language, Definitions, ::testing::ValuesIn(kDefinitions),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- References and rename ---------------------------------------------------

using Spot = std::tuple<std::string, int, int, int>;  // path, line, start, end

std::set<Spot> Spots(const std::vector<Location>& locations) {
    std::set<Spot> spots;
    for (const Location& location : locations) {
        EXPECT_EQ(location.range.start.line, location.range.end.line);
        spots.insert({location.path, location.range.start.line, location.range.start.character,
                      location.range.end.character});
    }
    return spots;
}

TEST_F(EngineReading, ReferencesOfALocationAreTheStepsThatGoThere) {
    // 56: only the joined step; 5: not the joined step's first piece, and
    // not the step the game never runs.
    EXPECT_EQ(Spots(References(workspace, rooms, {kFiftySix, 6}, false)),
              (std::set<Spot>{{rooms, kJoined, 10, 13}}));
    EXPECT_EQ(
        Spots(References(workspace, rooms, {kFive, 6}, false)),
        (std::set<Spot>{{rooms, kTab, 6, 7}, {rooms, kSign, 5, 7}, {rooms, kDoubleColon, 11, 12}}));
}

TEST_F(EngineReading, ANameSplitByAColonIsOneReferenceAndRenamesWhole) {
    const std::set<Spot> wanted{
        {main, 8, 7, 11}, {rooms, kCondition, 7, 11}, {rooms, kSplitName, 10, 15}};
    EXPECT_EQ(Spots(References(workspace, rooms, {kSplitName, 13}, true)), wanted);
    std::set<Spot> edited;
    for (const auto& [path, edits] : Rename(workspace, rooms, {kSplitName, 10}, "silver")) {
        for (const TextEdit& edit : edits) {
            EXPECT_EQ(edit.new_text, "silver");
            edited.insert({path, edit.range.start.line, edit.range.start.character,
                           edit.range.end.character});
        }
    }
    EXPECT_EQ(edited, wanted);
}

// ---- Hover -------------------------------------------------------------------

struct HoverCase {
    const char* name;
    int line, column;
    const char* says;  // a part of the hover's text
};

void PrintTo(const HoverCase& row, std::ostream* out) {
    *out << row.name;
}

class Hovers : public EngineReading, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(Hovers, SayWhatTheGameDoes) {
    const auto hover = Hover(workspace, rooms, {GetParam().line, GetParam().column});
    ASSERT_TRUE(hover);
    EXPECT_NE(hover->text.find(GetParam().says), std::string::npos) << hover->text;
}

INSTANTIATE_TEST_SUITE_P(
    Language, Hovers,
    ::testing::Values(HoverCase{"JoinedPiece", kJoined, 10, "location 56 \"Fifty-six\""},
                      HoverCase{"JoinedLetter", kJoined, 9, "location 56 \"Fifty-six\""},
                      HoverCase{"TabAheadOfTheNumber", kTab, 6, "location 5 \"Five\""},
                      HoverCase{"StepBeyondTheCount", kBeyond, 4,
                                "the game never runs it (Steps= 5)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineReading, StepMeaningOfAStepBeyondTheCountSaysItNeverRuns) {
    // Quest lines count from 1.
    EXPECT_NE(StepMeaning(workspace, rooms, kBeyond + 1).find("the game never runs it"),
              std::string::npos);
    EXPECT_NE(StepMeaning(workspace, rooms, kJoined + 1).find("location 56"), std::string::npos);
}

// ---- Colouring of a whole file -------------------------------------------------

TEST_F(EngineReading, AStepBeyondTheCountIsNotColouredAsAStep) {
    bool keyword = false;
    for (const SemanticToken& token : SemanticTokens(workspace, rooms))
        keyword = keyword || (token.line == kBeyond && token.type == SemanticType::Keyword);
    EXPECT_FALSE(keyword);
}

// An editor that colours a line at a time (the studio's) reads the line
// in the kind SectionKindsByLine gives it and colours it as the server does.
TEST_F(EngineReading, TheLineByLineColouringAgreesOnEveryStep) {
    const auto kinds = SectionKindsByLine(workspace, rooms);
    const std::vector<SemanticToken> whole = SemanticTokens(workspace, rooms);
    const TextMap& map = workspace.MapOf(*workspace.FileAt(rooms));
    for (const int line : {kJoined, kTab, kSplitName, kSign, kDoubleColon, kBeyond}) {
        ASSERT_TRUE(kinds.at(static_cast<std::size_t>(line)));
        const std::string_view text = map.QuestLine(line + 1);  // quest lines from 1
        std::vector<std::tuple<int, int, SemanticType>> by_line, by_file;
        for (const LineSemanticRun& run :
             SemanticRunsOfLine(*kinds[static_cast<std::size_t>(line)], text))
            by_line.emplace_back(static_cast<int>(run.begin), static_cast<int>(run.end - run.begin),
                                 run.type);
        for (const SemanticToken& token : whole) {
            if (token.line == line)
                by_file.emplace_back(token.start, token.length, token.type);
        }
        EXPECT_EQ(by_line, by_file) << "line " << line;
        EXPECT_FALSE(by_line.empty());
    }
}

// ---- Diagnostics ---------------------------------------------------------------

// The unknown name "go" stands behind "gold", which holds it: the
// underline is on "go", where the game reads the name.
TEST_F(EngineReading, AFindingIsUnderlinedWhereItsSubjectStands) {
    bool found = false;
    const auto diagnostics = DiagnosticsByPath(workspace);
    for (const Diagnostic& diagnostic : diagnostics.at(rooms)) {
        if (diagnostic.code != "unknown-variable" || diagnostic.range.start.line != kCondition)
            continue;
        found = true;
        EXPECT_EQ(diagnostic.range, (Range{{kCondition, 14}, {kCondition, 16}}));
    }
    EXPECT_TRUE(found);
}

}  // namespace
