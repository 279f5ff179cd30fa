// How many states per second morvane-check explore plays, on generated
// quests of 2,000 locations with a few flag variables: a corridor with side
// passages, a switch for each flag somewhere along it, and a win at its end
// once every switch is thrown. Each iteration explores a fixed budget of
// states from New Game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/corridor_quest.h"
#include "bench/quest_generator.h"
#include "check/subcommands.h"
#include "explore/explorer.h"
#include "explore/random_player.h"
#include "quest/quest_files.h"

namespace {

// Arguments: flag variables (at least 3), resource files, states explored
// per iteration, whether the quest files are held as read (1) or checked
// at every command as the game does (0).
void BM_ExploreCorridor(benchmark::State& state) {
    const int flags = static_cast<int>(state.range(0));
    const int files = static_cast<int>(state.range(1));
    const std::string dir = morvane::bench::WriteCorridorQuest(flags, files);
    morvane::explore::ExploreOptions options;
    options.max_states = static_cast<std::size_t>(state.range(2));
    options.hold_quest_files = state.range(3) != 0;
    std::size_t expanded = 0;
    for (auto _ : state) {
        morvane::explore::Explorer explorer(dir, "main.txt", options);
        if (!explorer.Start())
            throw std::runtime_error("the generated quest does not start");
        explorer.Run();
        expanded += explorer.Expanded();
    }
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExploreCorridor)
    ->Args({4, 1, 500, 1})
    ->Args({4, 1, 500, 0})
    ->Args({4, 20, 500, 1})
    ->Args({4, 20, 500, 0})
    ->Unit(benchmark::kMillisecond);

// The example quest, its first states or its whole space. Arguments:
// states explored at most per iteration, whether the files are held (as
// above), whether states whose futures cannot differ are explored once (1)
// or apart (0), and the games playing side by side. Timed by the clock on
// the wall, as the games of several threads share it.
void BM_ExploreLantern(benchmark::State& state) {
    morvane::explore::ExploreOptions options;
    options.max_states = static_cast<std::size_t>(state.range(0));
    options.hold_quest_files = state.range(1) != 0;
    options.merge_equivalent_states = state.range(2) != 0;
    options.jobs = static_cast<std::size_t>(state.range(3));
    std::size_t expanded = 0;
    for (auto _ : state) {
        morvane::explore::Explorer explorer(MORVANE_SOURCE_DIR "/examples/lantern", "main.txt",
                                            options);
        if (!explorer.Start())
            throw std::runtime_error("examples/lantern does not start");
        explorer.Run();
        expanded += explorer.Expanded();
    }
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExploreLantern)
    ->Args({500, 1, 1, 1})
    ->Args({500, 0, 1, 1})
    ->Args({1000000, 1, 1, 1})
    ->Args({1000000, 1, 1, 2})
    ->Args({1000000, 1, 0, 1})
    ->Args({1000000, 1, 0, 2})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Rules judged in every state: the example quest's whole space with no rule
// and with four (argument: 0 or 1), one of them at one location. What the
// rules cost is the difference of the two rates.
void BM_ExploreLanternRules(benchmark::State& state) {
    morvane::explore::ExploreOptions options;
    options.max_states = 1000000;
    options.jobs = 1;
    options.read_rules_file = false;
    if (state.range(0) != 0) {
        std::vector<morvane::explore::Rule> rules;
        for (const char* text : {"coins>0", "score<100&score>0", "lit<1", "oil>0 at location 3"}) {
            std::string error;
            rules.push_back(*morvane::explore::ParseRule(text, error));
        }
        options.rules = std::make_shared<const std::vector<morvane::explore::Rule>>(rules);
    }
    std::size_t expanded = 0;
    for (auto _ : state) {
        morvane::explore::Explorer explorer(MORVANE_SOURCE_DIR "/examples/lantern", "main.txt",
                                            options);
        if (!explorer.Start())
            throw std::runtime_error("examples/lantern does not start");
        explorer.Run();
        expanded += explorer.Expanded();
    }
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExploreLanternRules)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// randomplay's games against the explorer on one generated quest of 2,000
// locations (bench/quest_generator), one core each, in the same run: moves
// per second of random games of up to 500 moves, and the explorer's states
// per second on its first 2,000 states. The ratio is what counts: both
// share the machine's mood of the moment.
void BM_RandomPlayAgainstExplore(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    morvane::bench::QuestShape shape;
    shape.locations = 2000;
    shape.files = 4;
    morvane::bench::WriteQuest(pattern, shape);
    const morvane::quest::Quest quest = morvane::quest::ReadQuest(pattern, "main.txt");
    morvane::explore::RandomPlayer player(pattern, "main.txt", quest, pattern);
    if (!player.Open())
        throw std::runtime_error("the generated quest does not start");
    const morvane::quest::QuestOutline outline(player.Game());
    morvane::explore::ExploreOptions options;
    options.max_states = 2000;
    std::size_t moves = 0, states = 0, games = 0;
    double play_seconds = 0, explore_seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int game = 0; game < 20; ++game)
            moves += player.Play(morvane::explore::RunSeed(1, games++), 500, outline).moves.size();
        play_seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        morvane::explore::Explorer explorer(pattern, "main.txt", options);
        if (!explorer.Start())
            throw std::runtime_error("the generated quest does not start");
        explorer.Run();
        states += explorer.Expanded();
        explore_seconds += explorer.Seconds();
    }
    const double moves_per_second = moves / play_seconds;
    const double states_per_second = states / explore_seconds;
    state.counters["moves_per_second"] = moves_per_second;
    state.counters["states_per_second"] = states_per_second;
    state.counters["moves_per_state"] = moves_per_second / states_per_second;
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_RandomPlayAgainstExplore)->Iterations(3)->Unit(benchmark::kMillisecond);

// The whole of morvane-check upgrade on the example quest against itself:
// both versions read, the old one explored for its save points, each loaded
// into the new one and explored to a win.
void BM_UpgradeLantern(benchmark::State& state) {
    const std::string lantern = MORVANE_SOURCE_DIR "/examples/lantern";
    for (auto _ : state) {
        std::ostringstream out, err;
        if (morvane::check::RunCheckProgram({"upgrade", lantern, lantern, "main.txt"}, out, err) ==
            morvane::check::kExitUsage)
            throw std::runtime_error(err.str());
        benchmark::DoNotOptimize(out.str());
    }
}
BENCHMARK(BM_UpgradeLantern)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
