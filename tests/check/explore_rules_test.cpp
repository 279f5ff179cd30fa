// Rules that must always hold: read from --always and from the quest
// folder's rules file, judged by the explorer in every state, each broken one
// reported once with its shortest way, written as a walkthrough that the
// terminal front end replays; and lint on the rules file.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "check/subcommands.h"
#include "explore/explore_report.h"
#include "explore/explorer.h"
#include "explore/rules.h"
#include "game/tty/program.h"
#include "lint/lint.h"
#include "tests/check/check_command.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::check {

using explore::AnalyseWins;
using explore::BuildExploreReport;
using explore::ExploreOptions;
using explore::Explorer;
using explore::kRulesFileName;
using explore::ParseRule;
using explore::Rule;
using explore::RuleJudge;
using lint::LintQuest;
using quest::Finding;
using quest::ReadQuest;

namespace {

using test_support::ReadBytes;
using test_support::SourceDir;
using test_support::TempDir;

std::string Shop() {
    return (SourceDir() / "tests" / "fixtures" / "rules_shop").string();
}

// morvane-tty --check on a walkthrough (no draws in the shop): its status.
int ReplayStatus(const std::string& walkthrough, const std::string& quest, std::string& said) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        game::tty::RunProgram({"--check", walkthrough, quest, "main.txt"}, in, out, err, false);
    said = out.str() + err.str();
    return status;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A copy of the shop with `rules` as its rules file.
std::string ShopWithRules(const TempDir& dir, const std::string& rules) {
    std::filesystem::copy_file(Shop() + "/main.txt", dir.File("main.txt"));
    dir.Write(kRulesFileName, rules);
    return dir.path().string();
}

TEST(RuleLines, ReadNameConditionAndLocation) {
    struct Case {
        const char* text;
        const char* condition;  // null: no rule
        const char* name;
        int location;  // 0: none
    };
    for (const Case& c : {Case{"coins>0", "coins>0", "", 0},
                          Case{"  never broke:  coins>0 ", "coins>0", "never broke", 0},
                          Case{"door=1 at location 5", "door=1", "", 5},
                          Case{"gate: door=1 at location -3", "door=1", "gate", -3},
                          Case{"door=1 at location five", nullptr, "", 0},
                          Case{"door=1 at location 40000", nullptr, "", 0},
                          Case{"name only:", nullptr, "", 0}, Case{"   ", nullptr, "", 0}}) {
        std::string error;
        const std::optional<Rule> rule = ParseRule(c.text, error);
        ASSERT_EQ(rule.has_value(), c.condition != nullptr) << c.text;
        if (!rule) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(rule->condition, c.condition) << c.text;
        EXPECT_EQ(rule->name, c.name) << c.text;
        EXPECT_EQ(rule->location.value_or(0), c.location) << c.text;
    }
}

// The verdicts the judge keeps are those the engine's evaluation gives each
// time: random rules over five variables (and a name no variable has),
// judged on random values, with and without keeping.
TEST(RuleJudge, KeptVerdictsAreTheEvaluationsOwn) {
    std::mt19937 random(29);
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "x"};
    const std::string operators = "=><^";
    const auto pick = [&random](std::size_t count) {
        return static_cast<std::size_t>(random() % count);
    };
    std::vector<Rule> rules;
    for (int i = 0; i < 200; ++i) {
        std::string condition;
        const std::size_t parts = 1 + pick(5);
        for (std::size_t part = 0; part < parts; ++part) {
            if (part > 0)
                condition += pick(2) ? "&" : "@";
            condition += names[pick(names.size())] + operators[pick(4)] +
                         std::to_string(static_cast<int>(pick(7)) - 3);
        }
        rules.push_back({condition, "", std::nullopt, "", 0});
    }
    // a to e are variables 1 to 5.
    const auto index_of = [](const std::string& name) -> std::int16_t {
        return name.size() == 1 && name[0] >= 'a' && name[0] <= 'e' ? name[0] - 'a' + 1 : 0;
    };
    RuleJudge kept(rules);
    RuleJudge plain(rules, false);
    for (int row = 0; row < 3000; ++row) {
        std::int16_t values[5];
        for (std::int16_t& value : values)
            value = static_cast<std::int16_t>(static_cast<int>(pick(9)) - 4);
        std::vector<std::uint16_t> by_kept, by_plain;
        kept.Judge(1, values, index_of, by_kept);
        plain.Judge(1, values, index_of, by_plain);
        ASSERT_EQ(by_kept, by_plain) << row;
    }
}

// A rule limited to one location, standing between two others: it is
// judged only there, and the rules after it everywhere, kept or not.
TEST(RuleJudge, ARuleAtOneLocationLeavesTheOthersJudgedEverywhere) {
    std::string error;
    std::vector<Rule> rules;
    for (const char* text : {"a>0", "gate: b=1 at location 5", "a<3", "b>0 at location 7"})
        rules.push_back(*ParseRule(text, error));
    const auto index_of = [](const std::string& name) -> std::int16_t {
        return name == "a" ? 1 : name == "b" ? 2 : 0;
    };
    struct Case {
        std::int16_t location;
        std::int16_t a, b;
        std::vector<std::uint16_t> broken;
    };
    // ">" holds while the value is the number or more, "<" while it is the
    // number or less.
    for (const Case& c : {Case{5, 1, 1, {}}, Case{5, 1, 0, {1}}, Case{4, 1, 0, {}},
                          Case{4, -1, 0, {0}}, Case{4, 4, 0, {2}}, Case{5, 4, 0, {1, 2}},
                          Case{7, -1, -2, {0, 3}}, Case{7, 0, 0, {}}, Case{-5, 4, -2, {2}}}) {
        for (const bool memo : {true, false}) {
            RuleJudge judge(rules, memo);
            const std::int16_t values[] = {c.a, c.b};
            std::vector<std::uint16_t> broken;
            judge.Judge(c.location, values, index_of, broken);
            EXPECT_EQ(broken, c.broken) << "at " << c.location << " a=" << c.a << " b=" << c.b;
        }
    }
}

struct AlwaysCase {
    const char* name;
    const char* rule;
    const char* title;  // as reports name it
    int status;
    const char* path;  // null: the rule holds
    const char* where;
};

class AlwaysRule : public testing::TestWithParam<AlwaysCase> {};

// Buying a loaf with too few coins drives coins below 0; bread stays below
// 3; at the street, coins are 1 or more until the second loaf was bought.
TEST_P(AlwaysRule, IsReportedOnceWithItsShortestWayThatReplays) {
    const AlwaysCase& c = GetParam();
    TempDir dir;
    const CommandRun run = Check(
        {"explore", Shop(), "main.txt", "--always", c.rule, "--walkthroughs", dir.path().string()});
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    const std::string walkthrough = dir.File("broken-rule-1.txt");
    if (!c.path) {
        EXPECT_EQ(Count(run.out, "[broken-rule]"), 0u) << run.out;
        EXPECT_NE(run.out.find("Rules: 0 of 1 broken."), std::string::npos) << run.out;
        EXPECT_FALSE(std::filesystem::exists(walkthrough));
        return;
    }
    EXPECT_EQ(Count(run.out, "[broken-rule]"), 1u) << run.out;
    EXPECT_NE(run.out.find("main.txt: error: --always the rule " + std::string(c.title) +
                           " is broken after " + c.path),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(c.where), std::string::npos) << run.out;
    ASSERT_TRUE(std::filesystem::exists(walkthrough)) << run.err;
    std::string said;
    EXPECT_EQ(ReplayStatus(walkthrough, Shop(), said), 0) << ReadBytes(walkthrough) << said;
    EXPECT_NE(ReadBytes(walkthrough).find("expect var coins = -1\nquit\n"), std::string::npos)
        << ReadBytes(walkthrough);
}

INSTANTIATE_TEST_SUITE_P(
    Shop, AlwaysRule,
    testing::Values(AlwaysCase{"Broken", "coins>0", "\"coins>0\"", 1,
                               "3 moves (new, e, do 1, do 1)",
                               "at location 2 \"Shop\", where coins = -1"},
                    AlwaysCase{"Holds", "bread<2", "", 0, nullptr, ""},
                    AlwaysCase{"AtOneLocation", "coins>1 at location 1",
                               "\"coins>1\" at location 1", 1, "4 moves (new, e, do 1, do 1, w)",
                               "at location 1 \"Street\", where coins = -1"}),
    [](const testing::TestParamInfo<AlwaysCase>& info) { return std::string(info.param.name); });

// A walkthrough that replays proves the state; one whose values were wrong
// would fail: the replay checks the expectation lines it ends in.
TEST(AlwaysRule, AWrongExpectationFailsTheReplay) {
    TempDir dir;
    Check({"explore", Shop(), "main.txt", "--always", "coins>0", "--walkthroughs",
           dir.path().string()});
    std::string text = ReadBytes(dir.File("broken-rule-1.txt"));
    text.replace(text.find("coins = -1"), 10, "coins = 1");
    dir.Write("wrong.txt", text);
    std::string said;
    EXPECT_NE(ReplayStatus(dir.File("wrong.txt"), Shop(), said), 0) << said;
}

TEST(AlwaysRule, AMalformedRuleIsAWrongCommandLine) {
    const CommandRun run =
        Check({"explore", Shop(), "main.txt", "--always", "coins>0 at location x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--always \"coins>0 at location x\""), std::string::npos) << run.err;
}

TEST(RulesFile, EachBrokenRuleIsAnErrorAtItsLine) {
    TempDir dir;
    const std::string quest = ShopWithRules(dir,
                                            "# the shop's promises\n"
                                            "never in debt: coins>0\r\n"
                                            "bread<2\n"
                                            "\n"
                                            "solvent at the street: coins>1 at location 1\n"
                                            "half a rule:\n");
    const CommandRun run = Check({"explore", quest, "main.txt", "--json"});
    EXPECT_EQ(run.status, 1);
    for (const char* expected :
         {"\"file\": \"rules.morvane\", \"line\": 2, \"severity\": \"error\", \"code\": "
          "\"broken-rule\", \"message\": \"the rule \\\"never in debt\\\" (coins>0) is broken "
          "after 3 moves",
          "\"file\": \"rules.morvane\", \"line\": 5, \"severity\": \"error\", \"code\": "
          "\"broken-rule\", \"message\": \"the rule \\\"solvent at the street\\\" (coins>1) at "
          "location 1 is broken after 4 moves",
          "\"file\": \"rules.morvane\", \"line\": 6, \"severity\": \"error\", \"code\": "
          "\"bad-rule\"",
          "\"rules\": 3, \"broken_rules\": 2"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    EXPECT_EQ(Count(run.out, "broken-rule"), 2u) << run.out;
}

// The explorer's players judge the rules side by side: the first state met
// that breaks a rule is the same for any number of them.
TEST(RulesFile, TheSameFindingsForAnyNumberOfJobs) {
    TempDir dir;
    const std::string quest = ShopWithRules(dir, "coins>0\ncoins>1 at location 1\nbread<1\n");
    std::vector<Finding> first;
    for (std::size_t jobs : {1u, 3u}) {
        ExploreOptions options;
        options.jobs = jobs;
        Explorer explorer(quest, "main.txt", options);
        ASSERT_TRUE(explorer.Start());
        explorer.Run();
        const std::vector<Finding> findings =
            BuildExploreReport(explorer, AnalyseWins(explorer), "main.txt").findings;
        if (jobs == 1) {
            first = findings;
            EXPECT_EQ(explorer.BrokenRules().size(), 3u);
            continue;
        }
        ASSERT_EQ(findings.size(), first.size());
        for (std::size_t i = 0; i < findings.size(); ++i)
            EXPECT_EQ(findings[i].message, first[i].message);
    }
}

TEST(RulesFile, LintChecksItsLines) {
    TempDir dir;
    const std::string quest = ShopWithRules(dir,
                                            "coin>0\n"
                                            "rich: coins>5&coins<3\n"
                                            "bread<2 at location 9\n"
                                            "coins>0 at location x\n"
                                            "coins>0\n"
                                            "bread  =0\n");
    const std::vector<Finding> findings = LintQuest(ReadQuest(quest, "main.txt"));
    struct Expected {
        int line;
        const char* code;
        const char* words;
    };
    for (const Expected& expected :
         {Expected{1, "unknown-variable", "did you mean \"coins\""},
          Expected{2, "never-holds", "never holds"}, Expected{3, "bad-rule", "no quest file"},
          Expected{4, "bad-rule", "location number"},
          // Blanks before the operator: the game reads them into the name.
          Expected{6, "misread-condition",
                   "it reads the name \"bread  \", blanks included (did you mean \"bread\"?) (no "
                   "variable has it: it reads as 0); so with bread = -32768 it holds where it "
                   "looks false"}}) {
        const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.file == kRulesFileName && f.line == expected.line && f.code == expected.code &&
                   f.message.find(expected.words) != std::string::npos;
        });
        EXPECT_NE(found, findings.end()) << expected.line << " " << expected.code;
    }
    EXPECT_TRUE(std::none_of(findings.begin(), findings.end(), [](const Finding& f) {
        return f.file == kRulesFileName &&
               (f.line == 5 || (f.line == 6 && f.code == "unknown-variable"));
    }));
}

}  // namespace
}  // namespace morvane::check
