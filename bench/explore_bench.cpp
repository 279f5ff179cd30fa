// How many states per second morvane-check explore plays, on generated
// quests of 2,000 locations with a few flag variables: a corridor with side
// passages, a switch for each flag somewhere along it, and a win at its end
// once every switch is thrown. Each iteration explores a fixed budget of
// states from New Game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/corridor_quest.h"
#include "check/explorer.h"

namespace {

// Arguments: flag variables (at least 3), resource files, states explored
// per iteration, whether the quest files are held as read (1) or checked
// at every command as the game does (0).
void BM_ExploreCorridor(benchmark::State& state) {
    const int flags = static_cast<int>(state.range(0));
    const int files = static_cast<int>(state.range(1));
    const std::string dir = morvane::bench::WriteCorridorQuest(flags, files);
    morvane::check::ExploreOptions options;
    options.max_states = static_cast<std::size_t>(state.range(2));
    options.hold_quest_files = state.range(3) != 0;
    std::size_t expanded = 0;
    for (auto _ : state) {
        morvane::check::Explorer explorer(dir, "main.txt", options);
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
    morvane::check::ExploreOptions options;
    options.max_states = static_cast<std::size_t>(state.range(0));
    options.hold_quest_files = state.range(1) != 0;
    options.merge_equivalent_states = state.range(2) != 0;
    options.jobs = static_cast<std::size_t>(state.range(3));
    std::size_t expanded = 0;
    for (auto _ : state) {
        morvane::check::Explorer explorer(MORVANE_SOURCE_DIR "/examples/lantern", "main.txt",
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

}  // namespace
BENCHMARK_MAIN();
