// The language core asked directly, as the language server and the studio
// ask it: every place where a variable's name can stand (the header's
// VarShowed and VarPt, the declaration, conditions, and every step that
// takes a name) found by references, renamed, completed, hovered and led to
// its declaration; column conversion; diagnostics; and the background
// exploration's callback.
#include "language/language.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <ostream>
#include <set>
#include <tuple>

#include "language/background_explore.h"
#include "language/workspace.h"
#include "tests/support/temp_dir.h"

namespace morvane::language {
// Failures name the run, not its bytes.
void PrintTo(const LineSemanticRun& run, std::ostream* out) {
    *out << "{" << run.begin << ", " << run.end << ", " << SemanticTypeName(run.type)
         << (run.declaration ? ", declaration}" : "}");
}
}  // namespace morvane::language

namespace {

using namespace morvane::language;
using morvane::test_support::CrLfLines;
using morvane::test_support::TempDir;

// A quest that names the variable "gold" in every place a name can stand,
// beside "golden", which holds the name but is another variable, and a text
// that holds the word.
class LanguageCore : public ::testing::Test {
  protected:
    // Writes main.txt, which declares "gold" starting at 5 beside "golden" starting at 0 and names
    // "gold" in VarShowed and VarPt, then rooms.txt, which holds one location whose lines put
    // "gold" in every place a name can stand. Refresh runs last so that every test queries a
    // workspace that has already read both files.
    LanguageCore() {
        main = dir.Write(
            "main.txt",
            CrLfLines({"<HEADER>", "Name=Places", "BPSlots= 1", "VarShowed=gold", "VarPt=gold",
                       "<RESFILES>", "Num= 1", "Res 1=rooms.txt", "<VARIABLES>", "Num= 2",
                       "Var 1A=gold", "Var 1N=5", "Var 2A=golden", "Var 2N=0", "<END>"}));
        rooms = dir.Write("rooms.txt", CrLfLines({"<LOC_ 1>",
                                                  "Title=Vault",
                                                  "N=0",
                                                  "NW=0",
                                                  "W=0",
                                                  "SW=0",
                                                  "S=0",
                                                  "SE=0",
                                                  "E=0",
                                                  "NE=0",
                                                  "ActNum= 1",
                                                  "TextNum= 1",
                                                  "YslA 1=gold>2&golden=0",
                                                  "Actn_ 1=Count",
                                                  "Ysl 1=gold^3",
                                                  "Text 1=Coins of gold/",
                                                  "<ACT_ 1_ 1>",
                                                  "Steps= 6",
                                                  "S 1=#gold+1",
                                                  "S 2=$gold=4",
                                                  "S 3=rgold*6",
                                                  "S 4=Vgolden=gold",
                                                  "S 5=Vgold+golden",
                                                  "S 6=:gold<9:#gold*2"}));
        // Queries below read the workspace's last refresh, so the files must be read here, after
        // both writes.
        workspace.Refresh();
    }
    // The places are in two files; each row's in_main flag picks the path through this helper.
    std::string PathOf(bool in_main) const { return in_main ? main : rooms; }

    // The declaration order matters: members are built in this order, so dir exists when
    // workspace's initializer calls dir.path().
    TempDir dir;
    std::string main, rooms;
    QuestWorkspace workspace{dir.path().string(), "main.txt"};
};

// One spot where "gold" stands, given in editor coordinates from 0.
struct Place {
    const char* name;
    bool in_main;
    int line, column;  // where "gold" starts
    // Only the declaration row is true; References without the declaration drop exactly that row.
    bool declares;
    // False only for the declaration, where completion must not offer the variables.
    bool completes;  // completion offers the variables there
};

// Lets a failing parameterized test print the row's name.
void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name;
}

// Columns are where "gold" begins. For example, "VarShowed=" is 10 characters, so the header row
// is at 10, and in "S 6=:gold<9:#gold*2" the name under the condition starts after "#" at 13.
const Place kPlaces[] = {
    {"HeaderVarShowed", true, 3, 10, false, true},
    {"HeaderVarPt", true, 4, 6, false, true},
    {"Declaration", true, 10, 7, true, false},
    {"ActionCondition", false, 12, 7, false, true},
    {"TextCondition", false, 14, 6, false, true},
    {"StepAdd", false, 18, 5, false, true},
    {"StepSet", false, 19, 5, false, true},
    {"StepRandom", false, 20, 5, false, true},
    {"StepCopySource", false, 21, 12, false, true},
    {"StepCopyTarget", false, 22, 5, false, true},
    {"StepCondition", false, 23, 5, false, true},
    {"StepUnderCondition", false, 23, 13, false, true},
};

using Spot = std::tuple<std::string, int, int, int>;  // path, line, start, end

// Runs each test once per place, so a query made from any one place must find the same whole set.
class VariablePlaces : public LanguageCore, public ::testing::WithParamInterface<Place> {
  protected:
    // Every place spans 4 characters ("gold"). Dropping only declaring rows gives the set a query
    // without the declaration must return.
    std::set<Spot> Expected(bool with_declaration) const {
        std::set<Spot> spots;
        for (const Place& place : kPlaces) {
            if (with_declaration || !place.declares)
                spots.insert({PathOf(place.in_main), place.line, place.column, place.column + 4});
        }
        return spots;
    }
    // The default offset 1 puts the cursor inside the name rather than on its first character;
    // CompletionOffersTheVariables passes 2, just after the typed "go".
    Position At(int offset = 1) const { return {GetParam().line, GetParam().column + offset}; }
};

// The sets must be equal, so a hit on "golden", which holds the name, or on the word in the text
// fails the test as surely as a missed place does.
TEST_P(VariablePlaces, ReferencesFindEveryPlaceAndNoOther) {
    for (const bool with_declaration : {true, false}) {
        std::set<Spot> found;
        for (const Location& location :
             References(workspace, PathOf(GetParam().in_main), At(), with_declaration))
            found.insert({location.path, location.range.start.line, location.range.start.character,
                          location.range.end.character});
        EXPECT_EQ(found, Expected(with_declaration)) << "declaration " << with_declaration;
    }
}

// A rename must edit the declaration too, so edits are compared with Expected(true).
TEST_P(VariablePlaces, RenameEditsEveryPlace) {
    std::set<Spot> edited;
    for (const auto& [path, edits] :
         Rename(workspace, PathOf(GetParam().in_main), At(), "silver")) {
        for (const TextEdit& edit : edits) {
            EXPECT_EQ(edit.new_text, "silver");
            edited.insert({path, edit.range.start.line, edit.range.start.character,
                           edit.range.end.character});
        }
    }
    EXPECT_EQ(edited, Expected(true));
    // PrepareRename is asked from inside the name, yet its range must start at the name's first
    // column and its placeholder must hold the whole name.
    const RenameTarget target = PrepareRename(workspace, PathOf(GetParam().in_main), At());
    EXPECT_EQ(target.placeholder, "gold");
    EXPECT_EQ(target.range.start.character, GetParam().column);
}

// The detail text carries the start value from "Var 1N=5".
TEST_P(VariablePlaces, CompletionOffersTheVariables) {
    // The author has typed "go" of the name.
    bool offered = false;
    for (const CompletionItem& item : Complete(workspace, PathOf(GetParam().in_main), At(2)))
        offered = offered || (item.label == "gold" && item.kind == CompletionKind::Variable &&
                              item.detail == "variable, starts at 5");
    EXPECT_EQ(offered, GetParam().completes);
}

TEST_P(VariablePlaces, HoverAndDefinitionKnowTheVariable) {
    const auto hover = Hover(workspace, PathOf(GetParam().in_main), At());
    ASSERT_TRUE(hover);
    EXPECT_NE(hover->text.find("variable \"gold\", starts at 5"), std::string::npos) << hover->text;
    const auto definition = Definition(workspace, PathOf(GetParam().in_main), At());
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->path, main);
    EXPECT_EQ(definition->range.start.line, 10);
}

INSTANTIATE_TEST_SUITE_P(Language, VariablePlaces, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// A step's meaning is what hover says of its parts: the condition's
// verdict first, then the command; nothing off a step line.
TEST_F(LanguageCore, StepMeaningSaysWhatHoverSaysOfEachPart) {
    // A row pairs a quest line with the text StepMeaning must give for it.
    struct Row {
        const char* name;
        int line;  // quest line, from 1
        std::string wanted;
    };
    // Converts a quest line, counted from 1, to the editor line Hover takes. When Hover gives
    // nothing, the lambda returns the text "(no hover)".
    const auto hover_at = [this](int line, int column) {
        const auto hover = Hover(workspace, rooms, {line - 1, column});
        return hover ? hover->text : std::string("(no hover)");
    };
    const Row rows[] = {
        {"command", 19, hover_at(19, 4)},
        {"under a condition", 24, hover_at(24, 9) + "\n" + hover_at(24, 12)},
        {"the count of steps", 18, ""},
        {"an action line", 14, ""},
        {"a header", 17, ""},
    };
    // Pins the hover text itself, so the rows above are not compared with an empty or wrong text
    // on both sides.
    EXPECT_EQ(hover_at(19, 4),
              "step #: add a number to a variable, or multiply it: "
              "#name+number, #name*number");
    for (const Row& row : rows)
        EXPECT_EQ(StepMeaning(workspace, rooms, row.line), row.wanted) << row.name;
    EXPECT_NE(StepMeaning(workspace, rooms, 24).find("condition \"gold<9\": holds for some"),
              std::string::npos);
}

TEST_F(LanguageCore, AWordInATextIsNoVariable) {
    EXPECT_TRUE(References(workspace, rooms, {15, 16}, true).empty());
    EXPECT_THROW(PrepareRename(workspace, rooms, {15, 16}), Refusal);
}

TEST_F(LanguageCore, RefusesAFileOutsideTheQuestAndAnUnfitName) {
    try {
        Symbols(workspace, dir.File("other.txt"));
        // Reached only when the call returns instead of throwing.
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.kind, Refusal::Kind::NotInQuest);
    }
    try {
        Rename(workspace, rooms, {18, 6}, "golden");
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.kind, Refusal::Kind::CannotRename);
        EXPECT_NE(std::string(refusal.what()).find("already has a variable"), std::string::npos);
    }
}

// The editor's text is used in place of the file on disk until DropText. After the drop, the disk
// text, whose exits are all 0, is read again and the finding goes.
TEST_F(LanguageCore, AnEditorsTextStandsInAndItsFindingsHaveRanges) {
    // The exit north leads nowhere in the editor's text only.
    std::string text = morvane::test_support::ReadBytes(rooms);
    text.replace(text.find("N=0"), 3, "N=7");
    workspace.SetEditorText(rooms, text);
    workspace.Refresh();
    const auto diagnostics = DiagnosticsByPath(workspace);
    // main.txt has no finding here, yet it must still have an entry.
    ASSERT_EQ(diagnostics.count(main), 1u);  // every file has its list
    bool found = false;
    for (const Diagnostic& diagnostic : diagnostics.at(rooms)) {
        if (diagnostic.code == "missing-location") {
            found = true;
            EXPECT_EQ(diagnostic.range, (Range{{2, 2}, {2, 3}}));
        }
    }
    EXPECT_TRUE(found);
    workspace.DropText(rooms);
    workspace.Refresh();
    // The map is held by name: a range over a member of a temporary would
    // read it after its end.
    const auto after = DiagnosticsByPath(workspace);
    // The finding has to vanish once the editor's text is dropped and the workspace refreshed.
    for (const Diagnostic& diagnostic : after.at(rooms))
        EXPECT_NE(diagnostic.code, "missing-location");
}

// The rules file is checked with the quest: on disk, or as an editor has
// it; each finding covers its rule's whole line, and a mended text clears it.
TEST_F(LanguageCore, TheRulesFileHasItsDiagnostics) {
    // No rules file exists yet, so there must be no diagnostics entry for its path.
    const std::string rules = workspace.RulesPath();
    EXPECT_EQ(DiagnosticsByPath(workspace).count(rules), 0u);  // none yet
    dir.Write("rules.morvane", "gold>0\nglod>0\n");
    workspace.Refresh();
    const auto on_disk = DiagnosticsByPath(workspace);
    ASSERT_EQ(on_disk.count(rules), 1u);
    std::set<std::string> codes;
    for (const Diagnostic& diagnostic : on_disk.at(rules)) {
        codes.insert(diagnostic.code);
        EXPECT_EQ(diagnostic.range, (Range{{1, 0}, {1, 6}})) << diagnostic.message;
    }
    EXPECT_EQ(codes.count("unknown-variable"), 1u);
    workspace.SetEditorText(rules, "# rules\nvault: gold=1 at location 9\ngold>0\n");
    workspace.Refresh();
    const auto edited = DiagnosticsByPath(workspace);
    ASSERT_EQ(edited.at(rules).size(), 1u);
    EXPECT_EQ(edited.at(rules)[0].code, "bad-rule");
    EXPECT_EQ(edited.at(rules)[0].range, (Range{{1, 0}, {1, 27}}));
    // The mended text leaves an empty list for the rules file: the entry stays, so at() does not
    // throw.
    workspace.SetEditorText(rules, "gold>0\n");
    workspace.Refresh();
    EXPECT_TRUE(DiagnosticsByPath(workspace).at(rules).empty());
}

// The outline has one location, named by number and title, with its action "Count" as its only
// child.
TEST_F(LanguageCore, OutlinesAndColoursTheFile) {
    const std::vector<Symbol> symbols = Symbols(workspace, rooms);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].name, "1 Vault");
    EXPECT_EQ(symbols[0].kind, SymbolKind::Location);
    ASSERT_EQ(symbols[0].children.size(), 1u);
    EXPECT_EQ(symbols[0].children[0].name, "Count");
    EXPECT_EQ(symbols[0].range.end.line, 24);  // with its action section, to the end
    // "S 1=#gold+1": key, operator, step letter, variable, operator, number.
    std::vector<std::tuple<int, int, SemanticType>> line18;
    for (const SemanticToken& token : SemanticTokens(workspace, rooms)) {
        if (token.line == 18)
            line18.emplace_back(token.start, token.length, token.type);
    }
    EXPECT_EQ(line18,
              (std::vector<std::tuple<int, int, SemanticType>>{{0, 3, SemanticType::Key},
                                                               {3, 1, SemanticType::Operator},
                                                               {4, 1, SemanticType::Keyword},
                                                               {5, 4, SemanticType::Variable},
                                                               {9, 1, SemanticType::Operator},
                                                               {10, 1, SemanticType::Number}}));
}

// ---- One line's coloured runs ----------------------------------------------

struct RunsCase {
    // One line handed to SemanticRunsOfLine, the kind of section it is read in, and the runs it
    // must give.
    const char* name;
    SectionKind section;
    const char* line;
    std::vector<LineSemanticRun> runs;
};

void PrintTo(const RunsCase& row, std::ostream* out) {
    *out << row.name;
}

class LineRuns : public ::testing::TestWithParam<RunsCase> {};

// SemanticRunsOfLine needs only a section kind and a line's text, no workspace.
TEST_P(LineRuns, FollowTheTokenizerAndCutTheHeaderAroundItsNumbers) {
    EXPECT_EQ(SemanticRunsOfLine(GetParam().section, GetParam().line), GetParam().runs);
}

using T = SemanticType;
// In "<LOC_ 12>" the number spans bytes 6 to 8, between "<LOC_ " and ">". Without the space,
// "<LOC_12>" stays one run. Only a "Var" line's name is marked as a declaration. The byte-string
// title's six bytes after "=" make a single run measured in bytes. A line with no "=", or an empty
// line, gives no runs.
INSTANTIATE_TEST_SUITE_P(
    Language, LineRuns,
    ::testing::Values(
        RunsCase{"LocationHeaderCutAroundItsNumber",
                 SectionKind::Location,
                 "<LOC_ 12>",
                 {{0, 6, T::Section}, {6, 8, T::Number}, {8, 9, T::Section}}},
        RunsCase{"ActionHeaderCutAroundItsLocation",
                 SectionKind::Action,
                 "<ACT_ 3_ 1>",
                 {{0, 6, T::Section}, {6, 7, T::Number}, {7, 11, T::Section}}},
        RunsCase{
            "HeaderWithoutNumberIsOneRun", SectionKind::Header, "<HEADER>", {{0, 8, T::Section}}},
        RunsCase{
            "NumberOutOfNumberFormIsNotCut", SectionKind::Other, "<LOC_12>", {{0, 8, T::Section}}},
        RunsCase{"DeclarationOfAVariable",
                 SectionKind::Variables,
                 "Var 1A=gold",
                 {{0, 6, T::Key}, {6, 7, T::Operator}, {7, 11, T::Variable, true}}},
        RunsCase{"VariableShownIsNoDeclaration",
                 SectionKind::Header,
                 "VarShowed=gold",
                 {{0, 9, T::Key}, {9, 10, T::Operator}, {10, 14, T::Variable}}},
        RunsCase{"StepWithLetterVariableAndNumber",
                 SectionKind::Action,
                 "S 2=$gold=4",
                 {{0, 3, T::Key},
                  {3, 4, T::Operator},
                  {4, 5, T::Keyword},
                  {5, 9, T::Variable},
                  {9, 10, T::Operator},
                  {10, 11, T::Number}}},
        RunsCase{"TextWithItsMarker",
                 SectionKind::Location,
                 "Text 1=Coins/",
                 {{0, 6, T::Key}, {6, 7, T::Operator}, {7, 12, T::Text}, {12, 13, T::Marker}}},
        RunsCase{"ExitIsANumber",
                 SectionKind::Location,
                 "N=12",
                 {{0, 1, T::Key}, {1, 2, T::Operator}, {2, 4, T::Number}}},
        RunsCase{"FileNameIsText",
                 SectionKind::ResFiles,
                 "Res 1=rooms.txt",
                 {{0, 5, T::Key}, {5, 6, T::Operator}, {6, 15, T::Text}}},
        RunsCase{"CyrillicTextInBytes",
                 SectionKind::Location,
                 "Title=\xD0\x9B\xD0\xB5\xD1\x81",
                 {{0, 5, T::Key}, {5, 6, T::Operator}, {6, 12, T::Text}}},
        RunsCase{"LineWithoutEqualsHasNone", SectionKind::Location, "just words", {}},
        RunsCase{"EmptyLineHasNone", SectionKind::Location, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Columns in UTF-16 units and in bytes ----------------------------------

struct ColumnCase {
    // A line, a byte column in it, the UTF-16 column it maps to, and the byte column that UTF-16
    // column maps back to.
    const char* name;
    const char* line;  // UTF-8
    std::size_t byte_column;
    int utf16_column;
    std::size_t back;  // the byte column of utf16_column
};

class Columns : public ::testing::TestWithParam<ColumnCase> {};

// Both directions are checked, so a byte column inside a character comes back as that character's
// start.
TEST_P(Columns, ConvertBetweenBytesAndUtf16) {
    EXPECT_EQ(Utf16Column(GetParam().line, GetParam().byte_column), GetParam().utf16_column);
    EXPECT_EQ(Utf8Column(GetParam().line, GetParam().utf16_column), GetParam().back);
}

// "Title=" is 6 bytes. One two-byte character and "t" take byte column 8 to UTF-16 column 7. Byte
// 7, inside the two-byte character, gives its start, 6. A four-byte character after "M" counts two
// UTF-16 units, so byte 5 maps to 3. A column past "abc" clamps to 3.
INSTANTIATE_TEST_SUITE_P(
    Language, Columns,
    ::testing::Values(ColumnCase{"Ascii", "Title=Vault", 6, 6, 6},
                      ColumnCase{"AfterTwoByteLetter", "Title=\xc3\xa9t\xc3\xa9", 8, 7, 8},
                      ColumnCase{"InsideACharacterIsItsStart", "Title=\xc3\xa9t", 7, 6, 6},
                      ColumnCase{"AfterAnAstralCharacter", "M\xf0\x9f\x90\x89x", 5, 3, 5},
                      ColumnCase{"PastTheEndIsTheEnd", "abc", 9, 3, 3},
                      ColumnCase{"StartOfLine", "\xc3\xa9", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The background exploration ------------------------------------------

TEST_F(LanguageCore, TheBackgroundExplorationHandsItsFindingsToTheCallback) {
    // The callback stores into results under this mutex, and the test takes the same mutex before
    // it reads them.
    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::pair<std::uint64_t, std::vector<morvane::quest::Finding>>> results;
    // The callback receives each reported job's generation together with its findings.
    BackgroundExplore explore(
        [&](std::uint64_t generation, std::vector<morvane::quest::Finding> found) {
            std::lock_guard<std::mutex> lock(mutex);
            results.emplace_back(generation, std::move(found));
            done.notify_all();
        });
    // The first job is replaced before its pause ends: only the second runs.
    explore.Schedule(ExploreJobOf(workspace, 1, 1000, std::chrono::hours(1)));
    explore.Schedule(ExploreJobOf(workspace, 2, 1000, std::chrono::milliseconds(0)));
    // After WaitIdle, exactly one result is expected, and it must carry generation 2.
    explore.WaitIdle();
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, 2u);
    // The quest has no way to win, so the exploration must report "no-win".
    bool no_win = false;
    for (const morvane::quest::Finding& finding : results[0].second)
        no_win = no_win || finding.code == "no-win";
    EXPECT_TRUE(no_win);  // nothing in the quest wins
}

}  // namespace
