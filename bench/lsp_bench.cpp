// morvane-check lsp: the time from an edit of a 1 MB resource file to the
// diagnostics of every quest file published, with the checker's own lint of
// the same quest (read from disk) measured beside it for the ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/quest_generator.h"
#include "check/lint.h"
#include "check/lsp/server.h"
#include "check/lsp/uri.h"
#include "check/quest_files.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::lsp::Json;

// A quest whose one resource file holds at least 1 MB.
std::filesystem::path MegabyteQuest() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("morvane-lsp-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    morvane::bench::QuestShape shape;
    shape.files = 1;
    for (shape.locations = 300;; shape.locations += shape.locations / 4) {
        morvane::bench::WriteQuest(dir.string(), shape);
        if (std::filesystem::file_size(dir / "res1.txt") >= (1u << 20))
            break;
    }
    return dir;
}

std::string Message(Json message) {
    message["jsonrpc"] = "2.0";
    return message.dump();
}

// One keystroke in the middle of the file, undone by the next: each edit
// is followed by the check of the whole quest and the diagnostics sent.
void BM_DiagnosticsAfterAnEdit(benchmark::State& state) {
    const std::filesystem::path dir = MegabyteQuest();
    const std::string resource = (dir / "res1.txt").string();
    const std::string uri = morvane::lsp::UriOfPath(resource);
    const std::string text = morvane::test_support::ReadBytes(resource);
    std::size_t published = 0;
    morvane::lsp::Server server([&published](const std::string& body) {
        published += body.find("publishDiagnostics") != std::string::npos;
    });
    server.Handle(Message({{"id", 1},
                           {"method", "initialize"},
                           {"params",
                            {{"rootUri", morvane::lsp::UriOfPath(dir.string())},
                             {"initializationOptions", {{"explore", false}}}}}}));
    server.Handle(Message({{"method", "initialized"}}));
    server.Handle(
        Message({{"method", "textDocument/didOpen"},
                 {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", text}}}}}}));
    const int line =
        static_cast<int>(std::count(text.begin(), text.begin() + text.size() / 2, '\n'));
    int version = 1;
    bool inserted = false;
    for (auto _ : state) {
        const Json start{{"line", line}, {"character", 0}};
        const Json end{{"line", line}, {"character", inserted ? 1 : 0}};
        server.Handle(
            Message({{"method", "textDocument/didChange"},
                     {"params",
                      {{"textDocument", {{"uri", uri}, {"version", ++version}}},
                       {"contentChanges", Json::array({{{"range", {{"start", start}, {"end", end}}},
                                                        {"text", inserted ? "" : "x"}}})}}}}));
        inserted = !inserted;
    }
    state.counters["file_bytes"] = static_cast<double>(text.size());
    state.counters["publishes"] = static_cast<double>(published);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DiagnosticsAfterAnEdit)->Unit(benchmark::kMillisecond);

// The same quest linted by `morvane-check lint`'s own path, from disk.
void BM_LintFromDisk(benchmark::State& state) {
    const std::filesystem::path dir = MegabyteQuest();
    for (auto _ : state) {
        const auto quest = morvane::check::ReadQuest(dir.string(), "main.txt");
        benchmark::DoNotOptimize(morvane::check::LintQuest(quest).size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LintFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
