// The sectioned-file lookup, which every value the game shows goes through:
// a key near the top and a key at the end of a quest file of a few hundred
// lines, read from disk afresh each time as the game does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shared/fileproc.h"
#include "shared/quest_keys.h"

namespace {

// A resource file of `locations` locations with ten keys each.
std::string WriteQuestFile(int locations) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("morvane-bench-" + std::to_string(::getpid())))
            .string();
    std::ofstream out(path, std::ios::binary);
    for (int loc = 1; loc <= locations; ++loc) {
        out << morvane::shared::keys::LocHeader(loc) << "\r\nTitle=Room " << loc << "\r\n";
        for (auto exit : morvane::shared::keys::kExitKeys)
            out << exit << "=0\r\n";
        out << "ActNum= 0\r\n";
    }
    return path;
}

void BM_GetValue(benchmark::State& state) {
    const int locations = 40;
    const std::string path = WriteQuestFile(locations);
    const std::string header = morvane::shared::keys::LocHeader(state.range(0) ? locations : 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(morvane::shared::GetValue(path, header, "ActNum"));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_GetValue)->Arg(0)->Arg(1)->ArgNames({"last_location"});

}  // namespace

BENCHMARK_MAIN();
