// Winnability while the author types: after a pause with no change, one
// worker thread explores the quest as the editor shows it (the explorer of
// `morvane-check explore`, within a budget of states) and hands its
// findings to the callback, on the worker's thread. A new change cancels a
// run in progress and starts the wait again; the front end's loop never
// waits for a run.
//
//   BackgroundExplore explore([](std::uint64_t generation, auto findings) {...});
//   explore.Schedule(ExploreJobOf(workspace, ++generation, 20000, 1s));
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "quest/finding.h"

namespace morvane::language {

struct ExploreJob {
    std::uint64_t generation = 0;  // the change it explores
    std::string dir;
    std::string main_file;
    std::shared_ptr<const std::map<std::string, std::string>> texts;  // by path
    std::size_t max_states = 0;
    std::chrono::milliseconds delay{1000};
};

class QuestWorkspace;

// The exploration of the quest as `workspace` shows it now (its open texts).
ExploreJob ExploreJobOf(const QuestWorkspace& workspace, std::uint64_t generation,
                        std::size_t max_states, std::chrono::milliseconds delay);

// The explorer's findings for one quest, as `morvane-check explore` reports
// them; `cancel` stops it early (then the result is empty).
std::optional<std::vector<quest::Finding>> ExploreFindings(const ExploreJob& job,
                                                           const std::atomic<bool>& cancel);

class BackgroundExplore {
  public:
    using Done = std::function<void(std::uint64_t generation, std::vector<quest::Finding>)>;

    explicit BackgroundExplore(Done done);
    ~BackgroundExplore();
    BackgroundExplore(const BackgroundExplore&) = delete;
    BackgroundExplore& operator=(const BackgroundExplore&) = delete;

    // Cancels what runs or waits, and explores `job` after its delay unless
    // another Schedule or Cancel comes first.
    void Schedule(ExploreJob job);
    void Cancel();
    // Waits until nothing waits or runs (for tests).
    void WaitIdle();

  private:
    void Work();

    Done done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<ExploreJob> pending_;
    std::chrono::steady_clock::time_point due_;
    bool running_ = false;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
};

}  // namespace morvane::language
