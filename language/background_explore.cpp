/*
 * Runs the quest explorer on one worker thread, after a pause. Schedule stores a single pending
 * job and its due time. Work sleeps on the condition variable until that time has passed, then
 * takes the job and explores outside the lock. mutex_ guards every shared field except cancel_,
 * which is atomic so a running exploration can poll it without the lock. Any later Schedule or
 * Cancel sets cancel_, and the findings of a cancelled run never reach the callback through the
 * check after ExploreFindings.
 */
#include "language/background_explore.h"

#include "explore/explore_report.h"
#include "explore/explorer.h"
#include "explore/soft_locks.h"
#include "language/workspace.h"

namespace morvane::language {

// Copies the workspace's folder and main file. For the open texts it copies only the shared
// pointer, so the texts themselves are shared with the workspace.
ExploreJob ExploreJobOf(const QuestWorkspace& workspace, std::uint64_t generation,
                        std::size_t max_states, std::chrono::milliseconds delay) {
    ExploreJob job;
    job.generation = generation;
    job.dir = workspace.Dir();
    job.main_file = workspace.MainFile();
    job.texts = workspace.Texts();
    job.max_states = max_states;
    job.delay = delay;
    return job;
}

std::optional<std::vector<quest::Finding>> ExploreFindings(const ExploreJob& job,
                                                           const std::atomic<bool>& cancel) {
    explore::ExploreOptions options;
    options.max_states = job.max_states;
    options.jobs = 1;  // one worker: the editor and the other tools keep the rest
    options.overlays = job.texts;
    options.cancel = &cancel;
    explore::Explorer explorer(job.dir, job.main_file, options);
    if (!explorer.Start() || explorer.StartEnding()) {
        std::string message = explorer.StartEnding()
                                  ? "New Game ends the game before the first move"
                                  : "the quest does not start";
        if (!explorer.StartError().empty())
            message += ": " + explorer.StartError();
        return std::vector<quest::Finding>{
            {job.main_file, 0, quest::Severity::Error, "no-start", message}};
    }
    explorer.Run();
    // The check comes after Run, because a cancelled run stopped early and its states are
    // incomplete.
    if (cancel.load())
        return std::nullopt;
    const explore::WinAnalysis analysis = explore::AnalyseWins(explorer);
    return explore::BuildExploreReport(explorer, analysis, job.main_file).findings;
}

BackgroundExplore::BackgroundExplore(Done done)
    : done_(std::move(done)), worker_([this] { Work(); }) {}

// stopping_ makes Work return at its next wait instead of taking another job. cancel_ lets a run
// in progress end early, so the join does not wait out a whole exploration.
BackgroundExplore::~BackgroundExplore() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        pending_.reset();
        cancel_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void BackgroundExplore::Schedule(ExploreJob job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cancel_ = true;  // a run in progress explores an old text
        // Every Schedule moves the due time to now plus the job's delay, so steady typing keeps
        // putting the run off.
        due_ = std::chrono::steady_clock::now() + job.delay;
        pending_ = std::move(job);
    }
    wake_.notify_all();
}

void BackgroundExplore::Cancel() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cancel_ = true;
        pending_.reset();
    }
    wake_.notify_all();
}

void BackgroundExplore::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return !pending_ && !running_; });
}

// Work holds the lock at all times except while exploring. The wait_until-then-continue loop reads
// due_ again, because a Schedule during the wait may have moved it later.
void BackgroundExplore::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pending_; });
        if (stopping_)
            return;
        // The pause: a later Schedule moves the time on.
        if (std::chrono::steady_clock::now() < due_) {
            wake_.wait_until(lock, due_);
            continue;
        }
        ExploreJob job = std::move(*pending_);
        pending_.reset();
        running_ = true;
        // cancel_ is cleared here rather than in Schedule, so a Schedule that arrives during the
        // previous run still cancels that run.
        cancel_ = false;
        lock.unlock();
        // Runs without the lock, so Schedule and Cancel can set cancel_ and replace pending_ in
        // the meantime.
        auto findings = ExploreFindings(job, cancel_);
        if (findings && !cancel_.load())
            done_(job.generation, std::move(*findings));
        lock.lock();
        running_ = false;
        // Wakes WaitIdle, which waits until no job is pending and running_ is false.
        wake_.notify_all();
    }
}

}  // namespace morvane::language
