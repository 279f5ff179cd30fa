// morvane-check lint on a generated quest of 20,000 locations: reading every
// file once and running every check, as an author runs it after each edit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bench/check_grid_quest.h"
#include "lint/lint.h"
#include "quest/quest_files.h"

namespace {

std::filesystem::path GridDir(int locations) {
    return std::filesystem::temp_directory_path() /
           ("morvane-check-bench-" + std::to_string(::getpid()) + "-" + std::to_string(locations));
}

void BM_LintGridQuest(benchmark::State& state) {
    const int locations = static_cast<int>(state.range(0));
    const std::filesystem::path dir = GridDir(locations);
    morvane::check_bench::WriteGridQuest(dir, locations);
    std::size_t findings = 0;
    for (auto _ : state) {
        const auto quest = morvane::quest::ReadQuest(dir.string(), "main.txt");
        findings = morvane::lint::LintQuest(quest).size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["locations/s"] =
        benchmark::Counter(static_cast<double>(locations) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LintGridQuest)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One location with `count` actions and texts, every entry present, in a
// section of megabytes: the lines of its keys are numbered for the
// findings, which must not cost a walk from the section's start each.
void WriteOneLargeLocation(const std::filesystem::path& dir, int count) {
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "main.txt", std::ios::binary);
    out << "<HEADER>\r\nBPSlots= 1\r\n<RESFILES>\r\nNum= 0\r\n<VARIABLES>\r\nNum= 1\r\n"
           "Var 1A=v\r\nVar 1N= 0\r\n<LOC_ 1>\r\nTitle=Large\r\n"
        << "ActNum= " << count << "\r\nTextNum= " << count << "\r\n";
    for (int i = 1; i <= count; ++i)
        out << "YslA " << i << "=v=1\r\nActn_ " << i << "=Act " << i << "\r\nYsl " << i
            << "=v>0\r\nText " << i << "=Text " << i << "\r\n";
    out << "<END>\r\n";
}

void BM_LintOneLargeLocation(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::filesystem::path dir = GridDir(-count);
    WriteOneLargeLocation(dir, count);
    for (auto _ : state) {
        const auto quest = morvane::quest::ReadQuest(dir.string(), "main.txt");
        benchmark::DoNotOptimize(morvane::lint::LintQuest(quest).size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LintOneLargeLocation)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_ReadGridQuest(benchmark::State& state) {
    const int locations = static_cast<int>(state.range(0));
    const std::filesystem::path dir = GridDir(locations);
    morvane::check_bench::WriteGridQuest(dir, locations);
    for (auto _ : state)
        benchmark::DoNotOptimize(morvane::quest::ReadQuest(dir.string(), "main.txt"));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadGridQuest)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
