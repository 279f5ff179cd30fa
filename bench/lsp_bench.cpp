// morvane-check lsp: the time from an edit of a 1 MB resource file to the
// diagnostics of every quest file published, with the checker's own lint of
// the same quest (read from disk) measured beside it for the ratio; and the
// time from opening a quest, and from an edit, to the exploration's findings
// published, with `morvane-check explore --jobs 1` on the same quest beside
// it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "bench/corridor_quest.h"
#include "bench/quest_generator.h"
#include "check/subcommands.h"
#include "lint/lint.h"
#include "lsp/server.h"
#include "lsp/uri.h"
#include "quest/quest_files.h"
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
        const auto quest = morvane::quest::ReadQuest(dir.string(), "main.txt");
        benchmark::DoNotOptimize(morvane::lint::LintQuest(quest).size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LintFromDisk)->Unit(benchmark::kMillisecond);

// The corridor quest with three flags (about 16,000 states) and one
// location no way leads to: the exploration's finding to wait for.
std::string ExploredQuest() {
    const std::string dir = morvane::bench::WriteCorridorQuest(3, 1);
    std::ofstream rooms(std::filesystem::path(dir) / "rooms1.txt",
                        std::ios::binary | std::ios::app);
    rooms << "<LOC_ 3000>\r\nTitle=Nowhere\r\nN=1\r\nNW=0\r\nW=0\r\nSW=0\r\nS=0\r\nSE=0\r\n"
             "E=0\r\nNE=0\r\nActNum= 0\r\nTextNum= 0\r\n";
    return dir;
}

// `morvane-check explore --jobs 1` on the quest, as the author runs it.
void BM_ExploreCommandLine(benchmark::State& state) {
    const std::string dir = ExploredQuest();
    for (auto _ : state) {
        std::ostringstream out, err;
        benchmark::DoNotOptimize(morvane::check::RunCheckProgram(
            {"explore", "--jobs", "1", "--max-states", "20000", dir, "main.txt"}, out, err));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExploreCommandLine)->Unit(benchmark::kMillisecond);

// A server whose publishing of the exploration's finding a bench waits for.
class ExploringServer {
  public:
    explicit ExploringServer(const std::string& dir)
        : server_([this](const std::string& body) { Sent(body); }) {
        server_.Handle(Message({{"id", 1},
                                {"method", "initialize"},
                                {"params", {{"rootUri", morvane::lsp::UriOfPath(dir)}}}}));
        server_.Handle(Message({{"method", "initialized"}}));
    }
    morvane::lsp::Server& server() { return server_; }
    void Expect() {
        std::lock_guard<std::mutex> lock(mutex_);
        explored_ = false;
    }
    void WaitForFindings() {
        std::unique_lock<std::mutex> lock(mutex_);
        published_.wait(lock, [this] { return explored_; });
    }

  private:
    void Sent(const std::string& body) {
        if (body.find("unreachable-location") == std::string::npos)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        explored_ = true;
        published_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable published_;
    bool explored_ = false;
    morvane::lsp::Server server_;
};

Json OpenMessage(const std::string& path, const std::string& text) {
    return {{"method", "textDocument/didOpen"},
            {"params",
             {{"textDocument",
               {{"uri", morvane::lsp::UriOfPath(path)}, {"version", 1}, {"text", text}}}}}};
}

// From opening the quest (initialize, initialized, the resource file
// opened) to the exploration's findings published, with the server's
// settings as an editor leaves them (a pause of one second first).
void BM_ExploreFindingsAfterOpen(benchmark::State& state) {
    const std::string dir = ExploredQuest();
    const std::string rooms = (std::filesystem::path(dir) / "rooms1.txt").string();
    const std::string text = morvane::test_support::ReadBytes(rooms);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ExploringServer server(dir);
        server.server().Handle(Message(OpenMessage(rooms, text)));
        server.WaitForFindings();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExploreFindingsAfterOpen)->Unit(benchmark::kMillisecond)->UseManualTime();

// From an edit of the open resource file (a letter added to a title, taken
// away by the next) to the exploration's findings published again.
void BM_ExploreFindingsAfterAnEdit(benchmark::State& state) {
    const std::string dir = ExploredQuest();
    const std::string rooms = (std::filesystem::path(dir) / "rooms1.txt").string();
    const std::string text = morvane::test_support::ReadBytes(rooms);
    ExploringServer server(dir);
    server.server().Handle(Message(OpenMessage(rooms, text)));
    server.WaitForFindings();
    int version = 1;
    for (auto _ : state) {
        const bool insert = version % 2 == 1;
        const Json start{{"line", 1}, {"character", 6}};
        const Json end{{"line", 1}, {"character", insert ? 6 : 7}};
        server.Expect();
        const auto began = std::chrono::steady_clock::now();
        server.server().Handle(Message(
            {{"method", "textDocument/didChange"},
             {"params",
              {{"textDocument", {{"uri", morvane::lsp::UriOfPath(rooms)}, {"version", ++version}}},
               {"contentChanges", Json::array({{{"range", {{"start", start}, {"end", end}}},
                                                {"text", insert ? "x" : ""}}})}}}}));
        server.WaitForFindings();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExploreFindingsAfterAnEdit)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
