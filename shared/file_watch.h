// Tells which of a set of files may have changed on disk since they were last
// checked, from the kernel's change notification (Linux inotify), so that the
// quest index need not stat a file that nobody touched.
//
// A watched path has a watch on the file itself (content, attributes, its own
// deletion or move) and on every folder from the root down to it (the names
// on the path appearing, vanishing or moving; other names in those folders
// are ignored, so a busy /tmp costs nothing). Events are queued by the kernel
// inside the system call that makes the change, so a change completed before
// Drain is always seen by it.
//
// What cannot be watched is never quiet, and its caller checks it with stat:
// relative paths, paths with ".." or a symbolic link in them, files that are
// not regular, files on file systems whose changes inotify does not see
// (IsWatchedFileSystem), and everything when inotify cannot be set up or
// MORVANE_QUEST_WATCH=off. Writes through a shared memory map send no event:
// the watch cannot see them at all.
//
//   FileWatch watch;
//   const FileWatch::Id id = watch.Add("/quest/main.txt");
//   watch.Arm(id);            // before the file is looked at and read
//   ... stat or read it ...;  watch.Checked(id);
//   watch.Drain();            // at the start of each command
//   if (!watch.Quiet(id)) ... stat it again ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace morvane::shared {

class FileWatch {
  public:
    using Id = std::size_t;

    // False when MORVANE_QUEST_WATCH is "off".
    static bool EnabledByEnvironment();

    // The inotify instance is made at the first Arm, so a watch that is
    // never used costs no descriptor.
    explicit FileWatch(bool enabled = EnabledByEnvironment());
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    bool Enabled() const { return enabled_; }
    // Turns the watch on or off; forgets every path (their ids too).
    void SetEnabled(bool enabled);

    // The id of `path`, the same for the same text.
    Id Add(const std::string& path);

    // Puts watches on the path as it now stands on disk; must come before
    // the file is looked at, so that no change slips between the two. True
    // when the path is watched (a missing file too: the folder that lacks
    // it tells when it appears).
    bool Arm(Id id);
    // False when the last Arm failed for a reason that a retry will not mend
    // before the file changes (a symbolic link on the path, say).
    bool WorthArming(Id id) const { return !paths_[id].lasting_failure; }

    // Reads every event queued since the last Drain (one system call when
    // there is none) and marks the paths they concern.
    void Drain();

    // True when the path is watched and no event came for it since it was
    // last Checked: it is as it was then.
    bool Armed(Id id) const { return paths_[id].armed; }
    bool Quiet(Id id) const { return paths_[id].armed && !paths_[id].changed; }
    // The path was looked at (stat or read) after the last Drain.
    void Checked(Id id) { paths_[id].changed = false; }

    // Forgets every path and closes the inotify instance.
    void Clear();

    // Events read and what they did, for tests.
    struct EventCounters {
        std::size_t events = 0;     // events read from the queue
        std::size_t overflows = 0;  // times the kernel's queue overflowed
    };
    const EventCounters& Stats() const { return counters_; }

  private:
    struct PathWatch {
        std::string path;
        bool armed = false;   // every watch it needs is in place
        bool changed = true;  // an event came since it was last Checked
        bool lasting_failure = false;
        int file_wd = -1;  // the watch on the file itself
    };
    // How one folder of a path was found.
    enum class FolderState { Watched, Absent, Unwatchable, Failed };
    // For one folder watch: which paths pass each of its names.
    using Names = std::unordered_map<std::string, std::unordered_set<Id>>;

    bool Open();
    bool ArmComponents(PathWatch& watch, Id id);
    FolderState WatchFolder(const std::string& folder, int* wd);
    bool WatchFile(PathWatch& watch, Id id, const std::string& path);
    bool IsWatchedDevice(const std::string& path, std::uint64_t device);
    void Disarm(Id id);
    void DisarmAll();
    void Take(int wd, std::uint32_t mask, const char* name);
    void TakeFileEvent(const std::unordered_set<Id>& ids, std::uint32_t mask);
    void TakeFolderEvent(const Names& names, const char* name);

    bool enabled_;
    int fd_ = -1;
    bool open_failed_ = false;
    EventCounters counters_;
    std::vector<PathWatch> paths_;
    std::unordered_map<std::string, Id> ids_;
    std::unordered_map<int, Names> names_;
    // For each file watch: the paths that lead to it.
    std::unordered_map<int, std::unordered_set<Id>> files_;
    // The folders found to be real folders and watched, and their watches,
    // while no event said otherwise: Arm need not look at them again.
    std::unordered_map<std::string, int> folders_;
    // Whether each device's file system is one that inotify sees whole.
    std::unordered_map<std::uint64_t, bool> watched_devices_;
};

}  // namespace morvane::shared
