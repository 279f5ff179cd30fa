/*
 * Runs the editing session: calls from the owner's context (SetText, Touch, Check) update the
 * workspace, start a new generation, lint, send the diagnostics that changed and schedule an
 * exploration. After Start, two workers run: the ticker thread, which sleeps on the shared
 * condition variable until the pause deadline or the next look at the disk, and the background
 * explorer. Both hand their results back through PostToOwner. Only the Shared block is touched
 * from both sides, always under its mutex. Exploration results count only while their generation
 * is still current.
 */
#include "language/editing_session.h"

#include <algorithm>

#include "explore/rules.h"
#include "language/diagnostics.h"

namespace morvane::language {

EditingSession::EditingSession(std::string dir, std::string main_file, SessionSettings settings)
    : settings_(settings),
      workspace_(std::move(dir), std::move(main_file)),
      alive_(std::make_shared<EditingSession*>(this)) {}

void EditingSession::Start(SessionCallbacks callbacks, Post post) {
    // A second Start returns here and keeps the first callbacks and post.
    if (explore_)
        return;  // started
    callbacks_ = std::move(callbacks);
    post_ = std::move(post);
    // Runs on the explorer's thread. The findings move into a shared_ptr so the posted task
    // carries them without copying the vector when the task is copied.
    explore_ = std::make_unique<BackgroundExplore>([this](std::uint64_t generation,
                                                          std::vector<quest::Finding> findings) {
        // On the explorer's thread: the session is the owner's.
        auto shared = std::make_shared<std::vector<quest::Finding>>(std::move(findings));
        // The generation travels with the result so ExploreDone can tell a stale exploration from
        // a current one.
        PostToOwner([this, generation, shared] { ExploreDone(generation, std::move(*shared)); });
    });
    ticker_ = std::thread([this] { Tick(); });
    // A Check made before Start has already read the quest, so it is explored now. At generation 0
    // nothing has been read yet.
    if (generation_ > 0)
        ScheduleExplore();
}

EditingSession::~EditingSession() {
    // The workers first: a task one of them posts meanwhile may still run
    // (the server runs it at once), and finds the session whole.
    {
        // Setting stopping under the mutex means Tick sees it either before it waits or when the
        // notify wakes it.
        std::lock_guard<std::mutex> lock(shared_.mutex);
        shared_.stopping = true;
    }
    shared_.wake.notify_all();
    if (ticker_.joinable())
        ticker_.join();
    explore_.reset();
    // Reset only after both workers are stopped, so a task they posted meanwhile still runs. A
    // task run after this point finds the weak pointer expired.
    alive_.reset();
}

void EditingSession::PostToOwner(Task task) {
    std::weak_ptr<EditingSession*> alive = alive_;
    post_([alive, task = std::move(task)] {
        // An expired pointer means the session is gone, and the task is skipped.
        if (alive.lock())
            task();
    });
}

void EditingSession::SetText(const std::string& path, std::string bytes, Encoding encoding,
                             std::optional<int> version) {
    workspace_.SetText(path, std::move(bytes), encoding);
    versions_[path] = version;
}

void EditingSession::DropText(const std::string& path) {
    workspace_.DropText(path);
    versions_.erase(path);
}

void EditingSession::Touch() {
    // With no delay, or before Start (no ticker runs yet), the pause ends at once on the caller's
    // thread.
    if (settings_.check_delay.count() <= 0 || !explore_) {
        PauseEnded();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(shared_.mutex);
        // Each Touch pushes the deadline later. With a 30 ms delay, Touches at 0 ms and 20 ms give
        // a check at 50 ms.
        shared_.pause_due = std::chrono::steady_clock::now() + settings_.check_delay;
    }
    // Wakes Tick so it computes its wait from the new deadline.
    shared_.wake.notify_all();
}

void EditingSession::PauseEnded() {
    {
        std::lock_guard<std::mutex> lock(shared_.mutex);
        shared_.pause_due.reset();  // a Check now serves a pause still running
    }
    if (callbacks_.pause_ended)
        callbacks_.pause_ended();
    Check();
}

void EditingSession::Check() {
    // Bumped first, so an exploration still in flight for the old generation is dropped when it
    // reports.
    ++generation_;
    // Old exploration findings no longer match the text, so this check's diagnostics show lint
    // only.
    explore_findings_.clear();
    workspace_.Refresh();
    // Runs after Refresh so the watch follows the resource files that the new main text lists.
    Watch();
    SendDiagnostics();
    Report(SessionProgress::Stage::Checked, generation_);
    ScheduleExplore();
}

void EditingSession::ScheduleExplore() {
    if (!explore_)
        return;  // not started
    // Disabled or unreadable: any pending or running exploration is cancelled instead.
    if (!settings_.explore || !workspace_.Quest().main.readable) {
        explore_->Cancel();
        return;
    }
    explore_->Schedule(ExploreJobOf(workspace_, generation_, settings_.explore_max_states,
                                    settings_.explore_delay));
    Report(SessionProgress::Stage::ExploreWaiting, generation_);
}

std::vector<quest::Finding> EditingSession::Findings() const {
    std::vector<quest::Finding> all = workspace_.Findings();
    all.insert(all.end(), explore_findings_.begin(), explore_findings_.end());
    return all;
}

const TextMap* EditingSession::MapAt(const std::string& path) {
    // The rules file has its own map, which may be null.
    if (path == workspace_.RulesPath())
        return workspace_.RulesMap();
    const quest::QuestFile* file = workspace_.FileAt(path);
    return file ? &workspace_.MapOf(*file) : nullptr;
}

void EditingSession::StopExploring() {
    if (explore_)
        explore_->Cancel();
}

void EditingSession::WaitForExplore() {
    if (explore_)
        explore_->WaitIdle();
}

void EditingSession::ExploreDone(std::uint64_t generation, std::vector<quest::Finding> findings) {
    // Example: the check at generation 3 schedules an exploration, two more checks raise
    // generation_ to 5, and the result for 3 ends here.
    if (generation != generation_) {
        // The quest changed while it was explored: its findings are of a
        // text nobody sees any more.
        Report(SessionProgress::Stage::Dropped, generation);
        return;
    }
    explore_findings_ = std::move(findings);
    SendDiagnostics();
    if (callbacks_.explored)
        callbacks_.explored(generation, explore_findings_);
    Report(SessionProgress::Stage::Explored, generation);
}

void EditingSession::SendDiagnostics() {
    // Worked out only for a front end that takes them (the server); the
    // studio draws the findings itself and is spared the work each check.
    if (!callbacks_.diagnostics)
        return;
    std::map<std::string, std::vector<FileDiagnostic>> now =
        FileDiagnosticsByPath(workspace_, explore_findings_);
    // A file that had diagnostics and is no longer read gets an empty list.
    for (const auto& [path, sent] : sent_)
        now.emplace(path, std::vector<FileDiagnostic>());
    for (const auto& [path, diagnostics] : now) {
        const auto before = sent_.find(path);
        // Skipping unchanged lists means the callback fires only when a file's diagnostics differ
        // from the last sent.
        if (before != sent_.end() && before->second == diagnostics)
            continue;
        if (callbacks_.diagnostics) {
            const auto open = versions_.find(path);
            callbacks_.diagnostics(path, open != versions_.end() ? open->second : std::nullopt,
                                   diagnostics);
        }
    }
    // Files with nothing to say and nothing said before are not kept.
    for (auto it = now.begin(); it != now.end();) {
        const bool read = workspace_.FileAt(it->first) || it->first == workspace_.RulesPath();
        // An empty list for a file no longer read is sent once, then forgotten. Files still read
        // keep their empty entry.
        it = it->second.empty() && !read ? now.erase(it) : std::next(it);
    }
    sent_ = std::move(now);
}

void EditingSession::Report(SessionProgress::Stage stage, std::uint64_t generation) {
    if (callbacks_.progress)
        callbacks_.progress({stage, generation});
}

std::vector<std::string> EditingSession::WatchedFiles() const {
    std::vector<std::string> paths;
    for (const quest::QuestFile* file : workspace_.Files())
        paths.push_back(PathOf(file->name));
    paths.push_back(PathOf(explore::kRulesFileName));
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

void EditingSession::Watch() {
    std::vector<std::string> paths = WatchedFiles();
    std::lock_guard<std::mutex> lock(shared_.mutex);
    // Follow is called only when the watched list actually differs.
    if (paths == shared_.watched)
        return;
    shared_.stamps.Follow(paths);
    shared_.watched = std::move(paths);
}

std::vector<std::string> EditingSession::LookAtDisk() {
    std::vector<std::string> changed;
    {
        std::lock_guard<std::mutex> lock(shared_.mutex);
        // Under the mutex, because Tick reads the same stamps.
        changed = shared_.stamps.Changed(shared_.watched);
    }
    if (!changed.empty())
        DiskChanged(changed);
    return changed;
}

void EditingSession::DiskChanged(const std::vector<std::string>& paths) {
    if (callbacks_.disk_changed)
        callbacks_.disk_changed(paths);
    Check();
}

void EditingSession::Tick() {
    using Clock = std::chrono::steady_clock;
    // The lock is held for the whole loop and released only while waiting.
    std::unique_lock<std::mutex> lock(shared_.mutex);
    Clock::time_point next_look = Clock::now() + settings_.watch_interval;
    while (!shared_.stopping) {
        Clock::time_point wake = next_look;
        if (shared_.pause_due)
            wake = std::min(wake, *shared_.pause_due);
        // With no watch and no pending pause there is no deadline, so it waits until Touch or the
        // destructor notifies.
        if (!settings_.watch && !shared_.pause_due) {
            shared_.wake.wait(lock);
            continue;
        }
        // It may wake early (a Touch or a spurious wakeup), so both deadlines are checked against
        // the clock below.
        shared_.wake.wait_until(lock, wake);
        if (shared_.stopping)
            return;
        const Clock::time_point now = Clock::now();
        if (shared_.pause_due && now >= *shared_.pause_due) {
            // Cleared under the lock before posting, so one pause produces one PauseEnded.
            shared_.pause_due.reset();
            PostToOwner([this] { PauseEnded(); });
        }
        if (settings_.watch && now >= next_look) {
            // The next look is counted from now, so a late wake does not cause looks in quick
            // succession.
            next_look = now + settings_.watch_interval;
            std::vector<std::string> changed = shared_.stamps.Changed(shared_.watched);
            if (!changed.empty())
                PostToOwner([this, changed] { DiskChanged(changed); });
        }
    }
}

std::map<std::string, std::vector<FileDiagnostic>> FileDiagnosticsByPath(
    QuestWorkspace& workspace, const std::vector<quest::Finding>& more) {
    std::map<std::string, std::vector<FileDiagnostic>> by_path;
    for (const quest::QuestFile* file : workspace.Files()) {
        // Every named file gets an entry even without findings, which lets SendDiagnostics clear
        // it.
        if (!file->name.empty())
            by_path[workspace.PathOf(file->name)];
    }
    const TextMap* rules = workspace.RulesMap();
    if (rules)
        by_path[workspace.RulesPath()];
    const auto add = [&](const std::string& path, const quest::Finding& finding,
                         const TextMap& map) {
        // The byte span and line come from the file's map, and the message is converted from the
        // file's encoding to UTF-8.
        const auto [begin, end] = FindingSpan(finding, map);
        by_path[path].push_back({begin, end, map.QuestLineAt(begin), finding.severity, finding.code,
                                 ToUtf8(finding.message, map.GetEncoding())});
    };
    // Lint's findings first, then those in `more`, in the order each list holds them.
    for (const std::vector<quest::Finding>* findings : {&workspace.Findings(), &more}) {
        for (const quest::Finding& finding : *findings) {
            if (finding.file == explore::kRulesFileName) {
                // Rules-file findings are dropped when there is no rules map.
                if (rules)
                    add(workspace.RulesPath(), finding, *rules);
                continue;
            }
            // Findings about a file the workspace does not hold are skipped.
            if (const quest::QuestFile* file = workspace.FileNamed(finding.file))
                add(workspace.PathOf(file->name), finding, workspace.MapOf(*file));
        }
    }
    return by_path;
}

}  // namespace morvane::language
