// The explorer's two shortcuts against the plain exploration, on random
// quests: states that cannot differ in their future explored once, and
// games playing side by side. Every verdict must be the one that exploring
// each state apart with one game gives, and the number of games must not
// change a single state or path.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "explore/explorer.h"
#include "explore/soft_locks.h"
#include "explore/walkthrough_writer.h"
#include "tests/support/temp_dir.h"

namespace morvane::check {

using explore::AnalyseWins;
using explore::EndingSeen;
using explore::ExploreOptions;
using explore::Explorer;
using explore::MoveCommand;
using explore::ShortestWin;
using explore::SoftLock;
using explore::StateId;
using explore::WinAnalysis;

namespace {

using test_support::TempDir;

template <typename T>
const T& Pick(std::mt19937& random, const std::vector<T>& choices) {
    return choices[random() % choices.size()];
}

// Four rooms, two items whose own locations step back ("P"), two small
// variables and a backpack of two slots: every rule the shortcuts lean on
// (the backpack's order, PrevLoc, draws, deaths, wins, missing locations)
// turns up, in a space small enough to explore whole.
std::string RandomQuest(std::mt19937& random) {
    const std::vector<std::string> conditions{"", "", "a=0", "a>0", "b=1", "b=0&a<2", "a=2"};
    const std::vector<std::string> steps{
        "*50", "*51", "R50",  "R51",  "P",    "L1",        "L2",        "L3",     "L4",  "L9",
        "W",   "@",   "$a=0", "$b=1", "$b=0", ":a<2:#a+1", ":b=0:rb*2", ":b=1:W", "MHi", ":a=1:P"};
    const std::vector<std::string> exits{"0", "0", "0", "1", "2", "3", "4"};
    std::string text =
        "<HEADER>\nName=Random\nBPSlots= 2\nVarShowed=a\nVarPt=a\nMaxPt=9\n<RESFILES>\nNum= "
        "0\n<VARIABLES>\nNum= 2\nVar 1A=a\nVar 1N=0\nVar 2A=b\nVar 2N=0\n<END>\n";
    std::string actions;
    for (const int location : {1, 2, 3, 4, 50, 51}) {
        const std::string number = " " + std::to_string(location);
        text += "<LOC_" + number + ">\nTitle=Place" + number + "\n";
        for (const char* key : {"N", "NW", "W", "SW", "S", "SE", "E", "NE"})
            text += std::string(key) + "=" + (location < 50 ? Pick(random, exits) : "0") + "\n";
        const int action_count = 1 + static_cast<int>(random() % 3);
        text += "ActNum= " + std::to_string(action_count) + "\nTextNum= 2\n";
        for (int i = 1; i <= action_count; ++i) {
            const std::string index = " " + std::to_string(i);
            const bool empty_text = i == 1 && random() % 4 == 0;
            text += "YslA" + index + "=" + Pick(random, conditions) + "\nActn_" + index + "=" +
                    (empty_text ? "" : "Act" + index) + "\n";
            const int step_count = 1 + static_cast<int>(random() % 3);
            actions +=
                "<ACT_" + number + "_" + index + ">\nSteps= " + std::to_string(step_count) + "\n";
            for (int j = 1; j <= step_count; ++j) {
                // An item's first action puts it back where it was looked at.
                const std::string step =
                    location >= 50 && i == 1 && j == 1 ? "P" : Pick(random, steps);
                actions += "S " + std::to_string(j) + "=" + step + "\n";
            }
        }
        const bool deadly = location < 50 && random() % 6 == 0;
        text += "Ysl 1=\nText 1=Here.\nYsl 2=" + Pick(random, conditions) +
                "\nText 2=" + (deadly ? "You fall.@" : "Still here.") + "\n";
    }
    return text + actions;
}

// What an exploration says, in terms that do not depend on how states are
// numbered.
struct Verdict {
    bool exhausted = false;
    bool sampled = false;
    int win_moves = -1;
    bool lost = false;
    std::set<int> soft_lock_locations;
    std::map<int, std::uint32_t> deaths;  // location -> moves to the state it happens from
    std::map<int, std::uint32_t> ends;
    std::map<std::string, std::uint32_t> messages;
    std::vector<bool> reached;
    std::vector<std::vector<bool>> offered;
    std::vector<std::vector<bool>> shown;

    bool operator==(const Verdict& other) const {
        return exhausted == other.exhausted && sampled == other.sampled &&
               win_moves == other.win_moves && lost == other.lost &&
               soft_lock_locations == other.soft_lock_locations && deaths == other.deaths &&
               ends == other.ends && messages == other.messages && reached == other.reached &&
               offered == other.offered && shown == other.shown;
    }
};

std::map<int, std::uint32_t> Depths(const Explorer& explorer,
                                    const std::map<std::int16_t, EndingSeen>& endings) {
    std::map<int, std::uint32_t> depths;
    for (const auto& [location, seen] : endings)
        depths[location] = explorer.ArrivalOf(seen.from).depth;
    return depths;
}

Verdict VerdictOf(const Explorer& explorer) {
    Verdict verdict;
    verdict.exhausted = explorer.Exhausted();
    verdict.sampled = explorer.Sampled();
    if (explorer.FirstWin())
        verdict.win_moves = static_cast<int>(ShortestWin(explorer).size());
    const WinAnalysis analysis = AnalyseWins(explorer);
    verdict.lost = analysis.lost_states > 0;
    for (const SoftLock& lock : analysis.soft_locks)
        verdict.soft_lock_locations.insert(lock.location);
    verdict.deaths = Depths(explorer, explorer.Deaths());
    verdict.ends = Depths(explorer, explorer.Ends());
    for (const auto& [text, seen] : explorer.Messages())
        verdict.messages[text] = explorer.ArrivalOf(seen.from).depth;
    const auto& locations = explorer.Outline().Locations();
    for (std::size_t i = 0; i < locations.size(); ++i) {
        const int index = static_cast<int>(i);
        verdict.reached.push_back(explorer.Reached(index));
        verdict.offered.emplace_back();
        for (std::size_t j = 0; j < locations[i].actions.size(); ++j)
            verdict.offered.back().push_back(explorer.Offered(index, j));
        verdict.shown.emplace_back();
        for (std::size_t j = 0; j < locations[i].texts.size(); ++j)
            verdict.shown.back().push_back(explorer.Shown(index, j));
    }
    return verdict;
}

std::unique_ptr<Explorer> Explore(const std::string& quest, bool merge, std::size_t jobs) {
    ExploreOptions options;
    options.max_states = 200000;
    options.merge_equivalent_states = merge;
    options.jobs = jobs;
    auto explorer = std::make_unique<Explorer>(quest, "main.txt", options);
    if (!explorer->Start() || explorer->StartEnding())
        return nullptr;
    explorer->Run();
    return explorer;
}

// Same states in the same order, reached the same way.
void ExpectSameExploration(const Explorer& a, const Explorer& b, int seed) {
    ASSERT_EQ(a.StateCount(), b.StateCount()) << "seed " << seed;
    for (StateId id = 0; id < a.StateCount(); ++id) {
        ASSERT_TRUE(std::equal(a.StateRow(id), a.StateRow(id) + a.StateWidth(), b.StateRow(id)))
            << "seed " << seed << ", state " << id;
        ASSERT_EQ(a.ArrivalOf(id).parent, b.ArrivalOf(id).parent) << "seed " << seed;
        ASSERT_EQ(MoveCommand(a.ArrivalOf(id).move), MoveCommand(b.ArrivalOf(id).move));
        ASSERT_EQ(a.ChoicesOf(id), b.ChoicesOf(id));
        ASSERT_TRUE(std::equal(a.SuccessorsBegin(id), a.SuccessorsEnd(id), b.SuccessorsBegin(id),
                               b.SuccessorsEnd(id)))
            << "seed " << seed << ", state " << id;
    }
}

TEST(ExploreShortcuts, GiveThePlainExplorationsVerdictsOnRandomQuests) {
    int merged_fewer = 0;
    int explored = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
        TempDir dir;
        dir.Write("main.txt", RandomQuest(random));
        const auto plain = Explore(dir.path().string(), false, 1);
        if (!plain)
            continue;  // the opening kills: nothing to explore
        ++explored;
        const Verdict expected = VerdictOf(*plain);
        ASSERT_TRUE(expected.exhausted) << "seed " << seed;

        const auto merged = Explore(dir.path().string(), true, 1);
        EXPECT_TRUE(VerdictOf(*merged) == expected) << "merged, seed " << seed;
        EXPECT_LE(merged->StateCount(), plain->StateCount());
        merged_fewer += merged->StateCount() < plain->StateCount();

        const auto merged_side_by_side = Explore(dir.path().string(), true, 3);
        ExpectSameExploration(*merged, *merged_side_by_side, seed);
        EXPECT_TRUE(VerdictOf(*merged_side_by_side) == expected) << "3 games, seed " << seed;

        const auto plain_side_by_side = Explore(dir.path().string(), false, 2);
        ExpectSameExploration(*plain, *plain_side_by_side, seed);
    }
    EXPECT_GT(explored, 40);
    // The shortcut is no shortcut if it never merges anything.
    EXPECT_GT(merged_fewer, 10);
}

}  // namespace
}  // namespace morvane::check
