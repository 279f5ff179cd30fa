// The language server's answers on the example quest: definition,
// references, hover, completion, outline, rename, fixes and colouring, and
// the exploration that runs when the author pauses.
#include <gtest/gtest.h>

#include "tests/check/lsp_session.h"

namespace {

using morvane::lsp::Json;
using morvane::lsp::UriOfPath;
using morvane::test_support::CopyExampleQuest;
using morvane::test_support::CrLfLines;
using morvane::test_support::LspSession;
using morvane::test_support::RangeText;
using morvane::test_support::ReadBytes;
using morvane::test_support::TempDir;

class LspFeatures : public ::testing::Test {
  protected:
    // Each test gets a fresh copy of the example quest in its own temporary folder, so edits made
    // through Edit or Open never reach another test. The copy happens before Start, so main.txt
    // and town.txt are already on disk when the server scans the root.
    LspFeatures() {
        EXPECT_TRUE(CopyExampleQuest("lantern", dir.path()));
        main = dir.File("main.txt");
        town = dir.File("town.txt");
        session.Start(dir.path().string());
    }
    // Unwraps a response to its result member. A JSON-RPC error response carries no result, so
    // tests that check error codes call session.Request directly instead.
    Json Result(const std::string& method, Json params) {
        return session.Request(method, std::move(params))["result"];
    }
    // The lines of `path` that a list of locations names.
    static std::vector<int> LinesIn(const Json& locations, const std::string& path) {
        std::vector<int> lines;
        for (const Json& location : locations) {
            // Only start lines are kept, in the server's order and with duplicates. Callers
            // compare exact vectors only for short lists and use std::find for longer ones.
            if (location["uri"] == UriOfPath(path))
                lines.push_back(location["range"]["start"]["line"].get<int>());
        }
        return lines;
    }
    // True when some item has this label and a detail containing `detail`. The empty default
    // matches any detail because find of an empty string returns 0, so HasLabel(items, "3")
    // accepts item 3 whatever its detail says.
    bool HasLabel(const Json& items, const std::string& label, const std::string& detail = "") {
        for (const Json& item : items) {
            if (item["label"] == label &&
                item["detail"].get<std::string>().find(detail) != std::string::npos)
                return true;
        }
        return false;
    }
    void Edit(const std::string& old_text, const std::string& new_text) {
        // Each call starts again from the bytes on disk, not from the text last opened, so two
        // Edits never stack. That is why the second Edit of "S 1=#coins+1" in the completion test
        // still finds that text.
        std::string text = ReadBytes(town);
        // Only the first occurrence is replaced. If old_text is absent, find returns npos and
        // replace throws std::out_of_range.
        text.replace(text.find(old_text), old_text.size(), new_text);
        session.Open(town, text);
    }

    // Declared before session, so the folder exists when the session starts and is destroyed after
    // it, since members are destroyed in reverse order.
    TempDir dir;
    std::string main, town;
    LspSession session;
};

struct DefinitionCase {
    const char* name;
    // Zero-based editor positions, as LSP counts them.
    int line, character;  // in town.txt, or main.txt when `in_main`
    bool in_main;
    const char* target;  // the file
    // Expected range in RangeText's form: start line:character, then end line:character.
    const char* range;
};

class LspDefinition : public LspFeatures, public ::testing::WithParamInterface<DefinitionCase> {};

TEST_P(LspDefinition, LeadsToWhereTheThingStands) {
    const DefinitionCase& c = GetParam();
    // The position is looked up in main.txt or town.txt according to in_main, while the expected
    // file comes from target, so a case can cross files.
    const Json result = Result("textDocument/definition",
                               LspSession::At(c.in_main ? main : town, c.line, c.character));
    // A single Location object is required; an array or null answer stops the test here and prints
    // the answer.
    ASSERT_TRUE(result.is_object()) << result.dump();
    EXPECT_EQ(result["uri"], UriOfPath(dir.File(c.target)));
    EXPECT_EQ(RangeText(result["range"]), c.range);
}

// The exit value at 2:2 leads to location 2's header at 29:0-29:8. The three variable cases all
// land on the declared name at main.txt 16:7-16:12. ResourceNameToFile lands on the empty range at
// the start of town.txt.
INSTANTIATE_TEST_SUITE_P(
    Lsp, LspDefinition,
    ::testing::Values(DefinitionCase{"ExitToLocation", 2, 2, false, "town.txt", "29:0-29:8"},
                      DefinitionCase{"HeaderNumberToItself", 0, 6, false, "town.txt", "0:0-0:8"},
                      DefinitionCase{"ConditionToVariable", 43, 9, false, "main.txt", "16:7-16:12"},
                      DefinitionCase{"StepToVariable", 70, 6, false, "main.txt", "16:7-16:12"},
                      DefinitionCase{"HeaderKeyToVariable", 4, 11, true, "main.txt", "16:7-16:12"},
                      DefinitionCase{"ResourceNameToFile", 10, 8, true, "town.txt", "0:0-0:0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LspFeatures, DefinitionOfPlainTextIsNone) {
    // A position with nothing to resolve yields a null result, neither an error nor an empty list.
    EXPECT_TRUE(Result("textDocument/definition", LspSession::At(town, 1, 8)).is_null());
}

TEST_F(LspFeatures, ReferencesOfAVariableSpanEveryFile) {
    // 43:9 lies inside the variable name whose rename range is 43:7-43:12.
    Json params = LspSession::At(town, 43, 9);
    params["context"] = {{"includeDeclaration", false}};
    const Json without = Result("textDocument/references", params);
    EXPECT_EQ(LinesIn(without, main), std::vector<int>{4});  // VarShowed
    const std::vector<int> in_town = LinesIn(without, town);
    // Every one of these lines must appear, but the list may hold more and its order is not
    // checked.
    for (const int line : {43, 45, 62, 63, 70, 88, 101})
        EXPECT_NE(std::find(in_town.begin(), in_town.end(), line), in_town.end()) << line;
    params["context"]["includeDeclaration"] = true;
    EXPECT_EQ(LinesIn(Result("textDocument/references", params), main), (std::vector<int>{4, 16}));
}

TEST_F(LspFeatures, ReferencesOfALocationAreTheWaysToIt) {
    Json params = LspSession::At(town, 2, 2);  // N=2
    params["context"] = {{"includeDeclaration", false}};
    const std::vector<int> lines = LinesIn(Result("textDocument/references", params), town);
    EXPECT_NE(std::find(lines.begin(), lines.end(), 2), lines.end());
    // A location's references are the exits that lead to it. Its header counts only as the
    // declaration.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), 29), lines.end());  // its header
    params["context"]["includeDeclaration"] = true;
    const std::vector<int> with = LinesIn(Result("textDocument/references", params), town);
    EXPECT_NE(std::find(with.begin(), with.end(), 29), with.end());
}

struct HoverCase {
    const char* name;
    int line, character;
    const char* says;
};

class LspHover : public LspFeatures, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(LspHover, TellsWhatStandsThere) {
    // Several cases share one position, and each checks one fragment of the same hover text.
    const Json result =
        Result("textDocument/hover", LspSession::At(town, GetParam().line, GetParam().character));
    ASSERT_TRUE(result.is_object());
    EXPECT_NE(result["contents"]["value"].get<std::string>().find(GetParam().says),
              std::string::npos)
        << result["contents"]["value"];
}

// 43:12 is just past the name's range 7-12, on the '<' of the condition. The hover there describes
// the comparison, both its verdict and how the engine splits it.
INSTANTIATE_TEST_SUITE_P(
    Lsp, LspHover,
    ::testing::Values(
        HoverCase{"Location", 2, 2, "location 2 \"The Drowned Rat\" in town.txt"},
        HoverCase{"VariableStart", 43, 9, "variable \"coins\", starts at 2"},
        HoverCase{"VariableChanges", 43, 9, "changed by the steps at town.txt:63"},
        HoverCase{"ConditionVerdict", 43, 12, "holds for some values and fails for others"},
        HoverCase{"ConditionReading", 43, 12, "the '<' test reads the name 'coins' against 4"},
        HoverCase{"Step", 70, 4, "step #: add a number to a variable"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LspFeatures, HoverShowsHowTheEngineReadsAJoin) {
    Edit("Ysl 2=lit=0", "Ysl 2=lit=0&coins>2");
    const Json result = Result("textDocument/hover", LspSession::At(town, 18, 17));
    EXPECT_NE(result["contents"]["value"].get<std::string>().find(
                  "the '>' test reads the name 'lit=0&coins' against 2"),
              std::string::npos)
        << result.dump();
}

TEST_F(LspFeatures, CompletesLocationsVariablesStepsAndKeys) {
    // At the exit value on 2:2, locations are offered with their titles in the detail.
    EXPECT_TRUE(HasLabel(Result("textDocument/completion", LspSession::At(town, 2, 2)), "2",
                         "The Drowned Rat"));
    // 18:6 is the start of "lit", so variables are offered with their starting values.
    EXPECT_TRUE(HasLabel(Result("textDocument/completion", LspSession::At(town, 18, 6)), "lit",
                         "starts at 0"));
    EXPECT_TRUE(
        HasLabel(Result("textDocument/completion", LspSession::At(town, 1, 0)), "Title=", "key"));
    Edit("S 1=#coins+1", "S 1=L");
    EXPECT_TRUE(HasLabel(Result("textDocument/completion", LspSession::At(town, 70, 5)), "3"));
    // With the value empty, character 4 is where a step kind begins, so the kinds themselves are
    // offered.
    Edit("S 1=#coins+1", "S 1=");
    EXPECT_TRUE(HasLabel(Result("textDocument/completion", LspSession::At(town, 70, 4)), "L",
                         "go to a location"));
}

TEST_F(LspFeatures, OutlinesLocationsWithTitlesAndActions) {
    const Json symbols =
        Result("textDocument/documentSymbol", {{"textDocument", {{"uri", UriOfPath(town)}}}});
    ASSERT_TRUE(symbols.is_array() && !symbols.empty());
    // The symbol's name joins the location number and its title.
    EXPECT_EQ(symbols[0]["name"], "1 Saltmere Harbour");
    EXPECT_EQ(RangeText(symbols[0]["range"]), "0:0-28:57");  // over its action sections
    EXPECT_EQ(symbols[0]["children"][0]["name"], "Read the notice board");
}

TEST_F(LspFeatures, RenamesAVariableInEveryFileOrSaysWhyNot) {
    Json params = LspSession::At(town, 43, 9);
    params["newName"] = "gold";
    // Edits come back grouped by file URI under changes.
    const Json changes = Result("textDocument/rename", params)["changes"];
    ASSERT_TRUE(changes.contains(UriOfPath(main)));
    EXPECT_EQ(changes[UriOfPath(main)].size(), 2u);  // VarShowed and the declaration
    for (const Json& change : changes[UriOfPath(town)])
        EXPECT_EQ(change["newText"], "gold");
    // Each refused name draws LSP's RequestFailed code -32803 rather than an empty edit. The
    // refused names include one containing '=', a leading space and the empty string.
    for (const char* refused : {"score", "a=b", " gold", ""}) {
        params["newName"] = refused;
        const Json answer = session.Request("textDocument/rename", params);
        EXPECT_EQ(answer["error"]["code"], -32803) << refused;
    }
    // prepareRename refuses plain text with the same code, and on a variable answers with just the
    // name's range.
    EXPECT_EQ(
        session.Request("textDocument/prepareRename", LspSession::At(town, 1, 8))["error"]["code"],
        -32803);
    EXPECT_EQ(RangeText(Result("textDocument/prepareRename", LspSession::At(town, 43, 9))["range"]),
              "43:7-43:12");
}

struct FixCase {
    const char* name;
    // before and after are a text swap made in town.txt through Edit.
    const char* before;
    const char* after;
    // The line where the zero-width request range sits.
    int line;
    // new_text and range describe the single edit that the one action must carry.
    const char* new_text;
    const char* range;
};

class LspFixes : public LspFeatures, public ::testing::WithParamInterface<FixCase> {};

TEST_P(LspFixes, OfferTheOneSureFix) {
    Edit(GetParam().before, GetParam().after);
    // An empty range at the start of the line stands for a cursor.
    Json range{{"start", {{"line", GetParam().line}, {"character", 0}}},
               {"end", {{"line", GetParam().line}, {"character", 0}}}};
    const Json actions = Result("textDocument/codeAction",
                                {{"textDocument", {{"uri", UriOfPath(town)}}},
                                 {"range", range},
                                 {"context", {{"diagnostics", session.Diagnostics(town)}}}});
    // Exactly one action is expected, so any second fix offered fails the test.
    ASSERT_EQ(actions.size(), 1u) << actions.dump();
    const Json& edit = actions[0]["edit"]["changes"][UriOfPath(town)][0];
    EXPECT_EQ(edit["newText"], GetParam().new_text);
    EXPECT_EQ(RangeText(edit["range"]), GetParam().range);
    // The action must name the diagnostics it resolves.
    EXPECT_FALSE(actions[0]["diagnostics"].empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lsp, LspFixes,
    ::testing::Values(FixCase{"CountBelowItsEntries", "ActNum= 2\r\nTextNum= 3",
                              "ActNum= 1\r\nTextNum= 3", 10, " 2", "10:7-10:9"},
                      FixCase{"FromAnEntryLine", "ActNum= 2\r\nTextNum= 3",
                              "ActNum= 1\r\nTextNum= 3", 15, " 2", "10:7-10:9"},
                      FixCase{"EmptyExit", "NW=0\r\nW=4", "NW=\r\nW=4", 3, "0", "3:3-3:3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LspFeatures, NoFixWhereTheCountHasGaps) {
    // Renumbering the second action to 3 leaves entries 1 and 3, so no single count would fit them
    // and no action is offered. No diagnostics are passed in the context here.
    Edit("Actn_ 2=Look out to sea", "Actn_ 3=Look out to sea");
    Json range{{"start", {{"line", 10}, {"character", 0}}},
               {"end", {{"line", 10}, {"character", 0}}}};
    EXPECT_TRUE(Result("textDocument/codeAction",
                       {{"textDocument", {{"uri", UriOfPath(town)}}}, {"range", range}})
                    .empty());
}

TEST_F(LspFeatures, ColoursHeadersKeysNumbersAndNames) {
    const Json data = Result("textDocument/semanticTokens/full",
                             {{"textDocument", {{"uri", UriOfPath(town)}}}})["data"];
    // LSP semantic tokens come as groups of five integers: line delta, start delta, length, token
    // type and modifiers.
    ASSERT_EQ(data.size() % 5, 0u);
    // "<LOC_ 1>": header, number, header; "Title": key, "=": operator.
    const std::vector<int> first(data.begin(), data.begin() + 25);
    EXPECT_EQ(first, (std::vector<int>{0, 0, 6, 0, 0, 0, 6, 1, 2, 0, 0, 1, 1,
                                       0, 0, 1, 0, 5, 1, 0, 0, 5, 1, 4, 0}));
}

// ---- Exploration while the author pauses -------------------------------------

TEST(LspExplore, PublishesUnreachableLocationsAndNoWinAfterAPause) {
    TempDir dir;
    // main.txt declares one resource file and no variables, so the whole quest lives in loc.txt.
    const std::string main =
        dir.Write("main.txt", CrLfLines({"<HEADER>", "BPSlots= 1", "<RESFILES>", "Num= 1",
                                         "Res 1=loc.txt", "<VARIABLES>", "Num= 0", "<END>"}));
    // All eight exits are closed, so neither location leads anywhere and location 2 cannot be
    // reached from location 1.
    const std::vector<std::string> closed{"N=0", "NW=0", "W=0", "SW=0",
                                          "S=0", "SE=0", "E=0", "NE=0"};
    std::vector<std::string> lines{"<LOC_ 1>", "Title=Start"};
    lines.insert(lines.end(), closed.begin(), closed.end());
    lines.insert(lines.end(), {"ActNum= 0", "TextNum= 0", "<LOC_ 2>", "Title=Away"});
    lines.insert(lines.end(), closed.begin(), closed.end());
    // Location 2 holds the only action, with one step, and that action cannot run while location 2
    // is out of reach.
    lines.insert(lines.end(), {"ActNum= 1", "TextNum= 0", "YslA 1=", "Actn_ 1=Win", "<ACT_ 2_ 1>",
                               "Steps= 1", "S 1=W"});
    const std::string loc = dir.Write("loc.txt", CrLfLines(lines));
    LspSession session;
    // Exploration is switched on with a zero delay and a bound of 1000 states.
    session.Start(dir.path().string(),
                  {{"explore", true}, {"exploreDelayMs", 0}, {"exploreMaxStates", 1000}});
    session.server().WaitForExplore();
    // The unreachable location is reported in the file that holds it, and the missing win in the
    // main file.
    EXPECT_FALSE(session.Diagnostic(loc, "unreachable-location").is_null());
    EXPECT_FALSE(session.Diagnostic(main, "no-win").is_null());
    // The editor opens an exit to 2: the old findings go with the change,
    // and the next pause finds the quest winnable.
    std::string text = ReadBytes(loc);
    // The first "N=0" is location 1's north exit. Location 1's lines come first, and no other exit
    // line contains that text.
    text.replace(text.find("N=0"), 3, "N=2");
    session.Open(loc, text);
    EXPECT_TRUE(session.Diagnostic(loc, "unreachable-location").is_null());
    session.server().WaitForExplore();
    EXPECT_TRUE(session.Diagnostic(main, "no-win").is_null());
    // Location 2 stays reachable after the fresh exploration, so the finding does not come back.
    EXPECT_TRUE(session.Diagnostic(loc, "unreachable-location").is_null());
}

}  // namespace
