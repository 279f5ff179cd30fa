// How long the engine takes for what a player does most: showing a location
// and pressing Do It, on the example quest. Every lookup reads the quest
// files afresh, so these are mostly file reads.
#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "game/game.h"
#include "tests/support/null_screen.h"

namespace {

using morvane::game::Game;
using morvane::test_support::NullScreen;

// A new game of the example quest, standing at `location`.
struct LanternGame {
    explicit LanternGame(std::int16_t location) {
        game.OpenQuest(MORVANE_SOURCE_DIR "/examples/lantern", "main.txt");
        if (!game.RunQuest())
            throw std::runtime_error("examples/lantern does not start");
        game.ShowLocation(location);
    }
    std::optional<std::size_t> Row(const std::string& action) const {
        const auto& actions = game.View().actions;
        for (std::size_t row = 0; row < actions.size(); ++row) {
            if (actions[row] == action)
                return row;
        }
        throw std::runtime_error("no action " + action);
    }

    NullScreen screen;
    Game game{screen};
};

void BM_ShowLocation(benchmark::State& state) {
    LanternGame lantern(static_cast<std::int16_t>(state.range(0)));
    // A full backpack: each item is looked up in every quest file.
    lantern.game.State().Backpack = {50, 51, 53};
    for (auto _ : state) {
        lantern.game.ShowLocation(static_cast<std::int16_t>(state.range(0)));
        benchmark::DoNotOptimize(lantern.game.View().description.data());
    }
}
// The harbour (3 texts, 2 actions) and the lantern room (4 and 4).
BENCHMARK(BM_ShowLocation)->Arg(1)->Arg(14);

void BM_DoIt(benchmark::State& state) {
    LanternGame lantern(2);
    // Two messages, then the tavern is shown again.
    const auto row = lantern.Row("Ask Bram about the keeper");
    for (auto _ : state) {
        lantern.game.DoIt(row);
        benchmark::DoNotOptimize(lantern.game.View().actions.data());
    }
}
BENCHMARK(BM_DoIt);

void BM_DoItDice(benchmark::State& state) {
    LanternGame lantern(2);
    // Eight steps, most of them conditional; the purse is refilled so the
    // action stays on offer.
    const auto row = lantern.Row("Roll dice with Bram (1 coin)");
    for (auto _ : state) {
        lantern.game.State().Vars[1].Value = 2;
        lantern.game.DoIt(row);
        benchmark::DoNotOptimize(lantern.game.View().actions.data());
    }
}
BENCHMARK(BM_DoItDice);

}  // namespace

BENCHMARK_MAIN();
