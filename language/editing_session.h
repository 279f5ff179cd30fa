// The editing session: one quest as its editors see it, shared by every
// front end (the language server wraps it in JSON, the studio in widgets).
// It holds the documents' unsaved texts (in place of the files on the
// disk), watches every quest file on the disk (a file another program
// changes is checked again, open in an editor or not), waits for the pause
// after typing, lints after each change and explores the quest after a
// longer pause on a worker thread. Each check is one generation: a result
// of an older generation (an exploration of a text since changed) is
// dropped. Results go out through callbacks; answers are in bytes and
// lines (FileDiagnostic), and a front end converts them to its own columns.
//
// Threads. The session is not thread-safe: its owner calls it from one
// context (the studio's window thread; the server's handler, under its
// lock). Its workers (the exploration, the watch of the disk, the pause)
// never touch it: they hand each result to `post`, on their own thread,
// and `post` must run the task in the owner's context later (the studio
// queues a call to its thread; the server takes its lock and runs it on
// the worker's thread). Callbacks are called from those tasks or from the
// owner's own calls, so always in the owner's context; with the server's
// `post` that context may be a worker thread. A task posted after the
// session went does nothing.
//
//   EditingSession session(dir, "main.txt", settings);
//   session.Start(callbacks, post);
//   session.SetText(path, bytes, encoding);   // at each change
//   session.Touch();                          // or session.Check() at once
#pragma once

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

#include "language/background_explore.h"
#include "language/disk_stamps.h"
#include "language/text_map.h"
#include "language/workspace.h"
#include "quest/finding.h"

namespace morvane::language {

struct SessionSettings {
    // The pause after typing: Touch checks the quest once no Touch came
    // for this long.
    std::chrono::milliseconds check_delay{30};
    bool explore = true;
    std::size_t explore_max_states = 20000;
    // The pause after a check before the exploration starts.
    std::chrono::milliseconds explore_delay{1000};
    // Every quest file's stamp is looked at this often (a stat a file).
    bool watch = true;
    std::chrono::milliseconds watch_interval{250};
};

// One finding over the bytes of its file that it is about.
struct FileDiagnostic {
    std::size_t begin = 0;  // byte offsets of the file, [begin, end)
    std::size_t end = 0;
    int line = 0;  // the quest line of `begin`, from 1
    quest::Severity severity = quest::Severity::Warning;
    std::string code;
    std::string message;  // UTF-8
    bool operator==(const FileDiagnostic& other) const {
        return begin == other.begin && end == other.end && line == other.line &&
               severity == other.severity && code == other.code && message == other.message;
    }
};

// How far the session's work on a generation is.
struct SessionProgress {
    enum class Stage {
        Checked,         // linted; the diagnostics went out
        ExploreWaiting,  // an exploration waits for its pause
        Explored,        // the exploration's findings went out
        Dropped,         // an exploration of an older generation ended: its findings are not shown
    };
    Stage stage = Stage::Checked;
    std::uint64_t generation = 0;
};

struct SessionCallbacks {
    // The diagnostics of the file at `path` (lint's and the exploration's),
    // each time they differ from the last sent; an empty list when the last
    // went. `version` is the open document's, nullopt for a file not open.
    std::function<void(const std::string& path, std::optional<int> version,
                       const std::vector<FileDiagnostic>& diagnostics)>
        diagnostics;
    // The exploration's findings of the current generation.
    std::function<void(std::uint64_t generation, const std::vector<quest::Finding>& findings)>
        explored;
    std::function<void(const SessionProgress& progress)> progress;
    // Quest files changed on the disk by another program (or a save); the
    // owner takes the new text into an editor that shows the file before
    // the session checks the quest again.
    std::function<void(const std::vector<std::string>& paths)> disk_changed;
    // The pause after typing ended: the owner hands over the texts it held
    // back (SetText), then the session checks.
    std::function<void()> pause_ended;
};

class EditingSession {
  public:
    using Task = std::function<void()>;
    using Post = std::function<void(Task task)>;

    // `dir` absolute; `main_file` relative to it. Checks nothing yet, and
    // until Start it only reads and lints when asked (no worker runs, no
    // callback is called), so a front end may make the first reading on
    // another thread and hand the session over.
    EditingSession(std::string dir, std::string main_file, SessionSettings settings = {});
    // Starts the workers (the pause, the watch, the exploration): from now
    // on the results go to `callbacks` through `post`. Explores the quest
    // as last checked.
    void Start(SessionCallbacks callbacks, Post post);
    // Stops the workers (a running exploration is cancelled).
    ~EditingSession();
    EditingSession(const EditingSession&) = delete;
    EditingSession& operator=(const EditingSession&) = delete;

    QuestWorkspace& Workspace() { return workspace_; }
    const QuestWorkspace& Workspace() const { return workspace_; }
    const std::string& Dir() const { return workspace_.Dir(); }
    const std::string& MainFile() const { return workspace_.MainFile(); }
    std::string PathOf(const std::string& name) const { return workspace_.PathOf(name); }

    // ---- Documents: the editors' texts in place of the disk's ----------
    // The text of the file at `path` (quest bytes in `encoding`), read in
    // place of the disk's until DropText; `version` goes with its
    // diagnostics.
    void SetText(const std::string& path, std::string bytes, Encoding encoding,
                 std::optional<int> version = std::nullopt);
    void DropText(const std::string& path);
    bool HasText(const std::string& path) const { return versions_.count(path) > 0; }

    // ---- Checking -------------------------------------------------------
    // Starts the pause after typing again; when it ends, pause_ended, then
    // Check. With no pause (check_delay 0) checks at once.
    void Touch();
    // Reads and lints the quest now (a new generation), sends what changed
    // of the diagnostics and schedules an exploration.
    void Check();
    std::uint64_t Generation() const { return generation_; }
    const std::vector<quest::Finding>& LintFindings() const { return workspace_.Findings(); }
    // The exploration's findings of this generation: empty until it ends.
    const std::vector<quest::Finding>& ExploreFindings() const { return explore_findings_; }
    // Lint's, then the exploration's.
    std::vector<quest::Finding> Findings() const;
    // The diagnostics of every file as the last sent them, by path (none
    // without a diagnostics callback).
    const std::map<std::string, std::vector<FileDiagnostic>>& Diagnostics() const { return sent_; }
    // The positions of the file at `path` (a quest file or the rules file)
    // as last read; null for another file.
    const TextMap* MapAt(const std::string& path);
    // Cancels the exploration and schedules none until the next Check.
    void StopExploring();
    // Waits until no exploration waits or runs (tests); its result is then
    // posted.
    void WaitForExplore();

    // ---- The disk -------------------------------------------------------
    // The files whose change on the disk concerns the quest, each a
    // lexically normal absolute path: the main file, every resource file
    // it lists (present or not, so that one written later is seen) and
    // the rules file.
    std::vector<std::string> WatchedFiles() const;
    // Looks at the watched files now, as the watch does every
    // watch_interval: those changed since the last look are handled as a
    // change on the disk (disk_changed, then Check). Returns them.
    std::vector<std::string> LookAtDisk();

  private:
    // What the workers share with the owner's context.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        bool stopping = false;
        std::optional<std::chrono::steady_clock::time_point> pause_due;
        std::vector<std::string> watched;
        DiskStamps stamps;
    };
    // A task of a worker for the owner's context: does nothing once the
    // session went.
    void PostToOwner(Task task);
    void Tick();  // the worker of the pause and the watch
    void PauseEnded();
    void DiskChanged(const std::vector<std::string>& paths);
    void ExploreDone(std::uint64_t generation, std::vector<quest::Finding> findings);
    void SendDiagnostics();
    void Report(SessionProgress::Stage stage, std::uint64_t generation);
    void Watch();
    void ScheduleExplore();

    SessionSettings settings_;
    SessionCallbacks callbacks_;
    Post post_;
    QuestWorkspace workspace_;
    std::map<std::string, std::optional<int>> versions_;  // the documents with a text
    std::uint64_t generation_ = 0;
    std::vector<quest::Finding> explore_findings_;
    std::map<std::string, std::vector<FileDiagnostic>> sent_;
    // Alive while the session is: posted tasks hold it weakly.
    std::shared_ptr<EditingSession*> alive_;
    Shared shared_;
    std::unique_ptr<BackgroundExplore> explore_;
    std::thread ticker_;
};

// The findings about quest files (and the rules file) of `workspace` and
// `more` as diagnostics in bytes, by path: every file of the quest has its
// list, an empty one too, and so has the rules file when it exists or is
// open.
std::map<std::string, std::vector<FileDiagnostic>> FileDiagnosticsByPath(
    QuestWorkspace& workspace, const std::vector<quest::Finding>& more);

}  // namespace morvane::language
