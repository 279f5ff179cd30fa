// The quest index against the literal lookup on generated quests of 100,
// 2,000 and 20,000 locations (1, 20 and 200 resource files; 8 texts and 6
// actions of 3 steps a location): one compass move, one Do It, one New Game.
// The second argument says how the quest files are read: 2 with the index and
// its change watch (the game's default), 1 with the index checking every file
// with stat at every command (MORVANE_QUEST_WATCH=off), 0 without the index
// (MORVANE_QUEST_INDEX=off); the three stand side by side in one run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/quest_generator.h"
#include "game/game.h"
#include "tests/support/null_screen.h"

namespace {

using morvane::game::Game;
using morvane::shared::QuestIndex;
using morvane::test_support::NullScreen;

// One generated quest per size for the whole run, removed at exit.
class GeneratedQuests {
  public:
    ~GeneratedQuests() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::string& Dir(int locations) {
        auto found = dirs_.find(locations);
        if (found != dirs_.end())
            return found->second;
        const std::string dir = root_ + "/" + std::to_string(locations);
        std::filesystem::create_directories(dir);
        morvane::bench::QuestShape shape;
        shape.locations = locations;
        shape.files = locations / 100;
        morvane::bench::WriteQuest(dir, shape);
        // Files written a moment ago are read again at every command until
        // their times lie safely in the past: wait for that.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return dirs_.emplace(locations, dir).first->second;
    }

  private:
    std::string root_ = (std::filesystem::temp_directory_path() /
                         ("morvane-quest-bench-" + std::to_string(::getpid())))
                            .string();
    std::map<int, std::string> dirs_;
};

GeneratedQuests& Quests() {
    static GeneratedQuests quests;
    return quests;
}

// How the quest files are read: the benchmarks' second argument.
enum Reading { kLiteral = 0, kIndexedStat = 1, kIndexedWatched = 2 };

// A started game of the quest with `locations` locations, standing in the
// middle of the ring.
struct QuestGame {
    QuestGame(int locations, std::int64_t reading) {
        QuestIndex& files = game.QuestFiles();
        files.SetMode(reading == kLiteral ? QuestIndex::Mode::Literal : QuestIndex::Mode::Indexed);
        files.SetWatching(reading == kIndexedWatched);
        game.OpenQuest(Quests().Dir(locations), "main.txt");
        if (!game.RunQuest())
            throw std::runtime_error("the generated quest does not start");
        game.ShowLocation(static_cast<std::int16_t>(locations / 2));
    }
    NullScreen screen;
    Game game{screen};
};

void BM_CompassMove(benchmark::State& state) {
    QuestGame quest(static_cast<int>(state.range(0)), state.range(1));
    // North and back south: every move displays a location of another file
    // at the file boundaries, and the ring never ends.
    bool north = true;
    for (auto _ : state) {
        quest.game.Move(north ? morvane::game::Direction::N : morvane::game::Direction::S);
        north = !north;
        benchmark::DoNotOptimize(quest.game.View().description.data());
    }
}

void BM_DoIt(benchmark::State& state) {
    QuestGame quest(static_cast<int>(state.range(0)), state.range(1));
    for (auto _ : state) {
        // The steps count the variables up: start them afresh, so the
        // action stays on offer.
        for (auto& var : quest.game.State().Vars)
            var.Value = 0;
        // Action 1 runs its three steps, then the location is shown again.
        quest.game.DoIt(std::size_t{0});
        benchmark::DoNotOptimize(quest.game.View().actions.data());
    }
}

void BM_NewGame(benchmark::State& state) {
    QuestGame quest(static_cast<int>(state.range(0)), state.range(1));
    for (auto _ : state) {
        quest.game.Quit();
        benchmark::DoNotOptimize(quest.game.RunQuest());
    }
}

// The first New Game of a program run: with the index, every quest file is
// read and split here.
void BM_FirstNewGame(benchmark::State& state) {
    for (auto _ : state) {
        QuestGame quest(static_cast<int>(state.range(0)), state.range(1));
        benchmark::DoNotOptimize(quest.game.View().caption.data());
    }
}

// What the freshness promise costs alone: one stat of the main file and of
// every resource file, as each command makes them.
void BM_StatQuestFiles(benchmark::State& state) {
    const int locations = static_cast<int>(state.range(0));
    const std::string& dir = Quests().Dir(locations);
    std::vector<std::string> paths = {dir + "/main.txt"};
    for (int file = 1; file <= locations / 100; ++file)
        paths.push_back(dir + "/res" + std::to_string(file) + ".txt");
    for (auto _ : state) {
        for (const std::string& path : paths)
            benchmark::DoNotOptimize(morvane::shared::LookAtFile(path));
    }
}
BENCHMARK(BM_StatQuestFiles)
    ->ArgNames({"locations"})
    ->Arg(100)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"locations", "reading"});
    for (const int locations : {100, 2000, 20000}) {
        for (const int reading : {kIndexedWatched, kIndexedStat, kLiteral})
            benchmark->Args({locations, reading});
    }
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CompassMove)->Apply(Sizes);
BENCHMARK(BM_DoIt)->Apply(Sizes);
BENCHMARK(BM_NewGame)->Apply(Sizes);
BENCHMARK(BM_FirstNewGame)->Apply(Sizes)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
