#include "shared/file_watch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "shared/watched_file_system.h"

namespace morvane::shared {

namespace {

// On the file: its content and attributes (chmod, touch, a link count that
// changes when it is replaced), and the file itself going away.
constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
// On each folder of the path: names that appear, vanish or move, and the
// folder itself going away or changing its rights.
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
// The watched object is gone or changed its place: its watches no longer
// stand for the path.
constexpr std::uint32_t kGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

// Splits an absolute path into its names, or none when it cannot be watched
// as written: "." and empty names are skipped, and ".." would climb out of a
// folder by a way that the names above do not show.
bool SplitPath(const std::string& path, std::vector<std::string_view>* names) {
    if (path.empty() || path[0] != '/')
        return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (name == "..")
            return false;
        if (!name.empty() && name != ".")
            names->push_back(name);
    }
    return !names->empty();
}

}  // namespace

bool FileWatch::EnabledByEnvironment() {
    const char* value = std::getenv("MORVANE_QUEST_WATCH");
    return !(value && std::strcmp(value, "off") == 0);
}

FileWatch::FileWatch(bool enabled) : enabled_(enabled) {}

FileWatch::~FileWatch() {
    if (fd_ >= 0)
        ::close(fd_);
}

void FileWatch::SetEnabled(bool enabled) {
    Clear();
    enabled_ = enabled;
}

FileWatch::Id FileWatch::Add(const std::string& path) {
    const auto [found, added] = ids_.emplace(path, paths_.size());
    if (added)
        paths_.push_back(PathWatch{path});
    return found->second;
}

bool FileWatch::Open() {
    if (fd_ >= 0)
        return true;
    if (open_failed_)
        return false;
    // Non-blocking: Drain must never wait for an event.
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    open_failed_ = fd_ < 0;
    return fd_ >= 0;
}

bool FileWatch::Arm(Id id) {
    Disarm(id);
    PathWatch& watch = paths_[id];
    watch.lasting_failure = false;
    if (!enabled_ || !Open()) {
        watch.lasting_failure = true;
        return false;
    }
    watch.armed = ArmComponents(watch, id);
    return watch.armed;
}

bool FileWatch::ArmComponents(PathWatch& watch, Id id) {
    std::vector<std::string_view> names;
    if (!SplitPath(watch.path, &names)) {
        watch.lasting_failure = true;
        return false;
    }
    int folder_wd = -1;
    std::string folder = "/";
    std::string next;
    for (std::size_t position = 0;; ++position) {
        const FolderState state = WatchFolder(folder, &folder_wd);
        if (state == FolderState::Absent)
            return true;  // missing: the name above it tells when it comes
        if (state != FolderState::Watched) {
            watch.lasting_failure = state == FolderState::Unwatchable;
            return false;
        }
        // The name is ours before it is looked at, so that no change of it
        // goes unattributed.
        names_[folder_wd][std::string(names[position])].insert(id);
        next = (position == 0 ? std::string() : folder) + "/" + std::string(names[position]);
        if (position + 1 == names.size())
            return WatchFile(watch, id, next);
        folder = next;
    }
}

FileWatch::FolderState FileWatch::WatchFolder(const std::string& folder, int* wd) {
    const auto cached = folders_.find(folder);
    if (cached != folders_.end()) {
        *wd = cached->second;
        return FolderState::Watched;
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FolderState::Absent : FolderState::Unwatchable;
    if (S_ISLNK(info.st_mode))
        return FolderState::Unwatchable;
    // A file where a folder should be: the path is missing until that name
    // changes, which the folder above tells.
    if (!S_ISDIR(info.st_mode))
        return FolderState::Absent;
    if (!IsWatchedDevice(folder, info.st_dev))
        return FolderState::Unwatchable;
    // IN_DONT_FOLLOW and IN_ONLYDIR: should a link or a file have taken the
    // folder's place since the lstat, the watch fails or the name's event
    // in the folder above disarms the path at the next Drain.
    *wd = ::inotify_add_watch(fd_, folder.c_str(),
                              kFolderEvents | IN_ONLYDIR | IN_DONT_FOLLOW | IN_MASK_ADD);
    if (*wd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FolderState::Failed : FolderState::Unwatchable;
    folders_.emplace(folder, *wd);
    return FolderState::Watched;
}

bool FileWatch::WatchFile(PathWatch& watch, Id id, const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return true;  // missing: its name in the folder is watched
        watch.lasting_failure = true;
        return false;
    }
    // Simplest sound choice for a symbolic link: no watch, a stat at every
    // command. (Its target's own folders would need watches of their own.)
    // Files that are not regular are read again at every command anyway.
    if (!S_ISREG(info.st_mode) || !IsWatchedDevice(path, info.st_dev)) {
        watch.lasting_failure = true;
        return false;
    }
    const int wd =
        ::inotify_add_watch(fd_, path.c_str(), kFileEvents | IN_DONT_FOLLOW | IN_MASK_ADD);
    if (wd < 0) {
        // ENOSPC (the user's watch limit), EACCES: stat it is, until it changes.
        watch.lasting_failure = errno != ENOENT;
        return false;
    }
    watch.file_wd = wd;
    files_[wd].insert(id);
    return true;
}

bool FileWatch::IsWatchedDevice(const std::string& path, std::uint64_t device) {
    const auto known = watched_devices_.find(device);
    if (known != watched_devices_.end())
        return known->second;
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0)
        return false;
    const bool watched = IsWatchedFileSystem(static_cast<long>(info.f_type));
    watched_devices_.emplace(device, watched);
    return watched;
}

void FileWatch::Disarm(Id id) {
    PathWatch& watch = paths_[id];
    watch.armed = false;
    watch.changed = true;
    if (watch.file_wd >= 0) {
        const auto file = files_.find(watch.file_wd);
        if (file != files_.end())
            file->second.erase(id);
        watch.file_wd = -1;
    }
}

void FileWatch::DisarmAll() {
    for (Id id = 0; id < paths_.size(); ++id)
        Disarm(id);
    folders_.clear();
}

void FileWatch::Drain() {
    if (fd_ < 0)
        return;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // EAGAIN: the queue is empty. Anything else: nothing can be
            // known, so every path is looked at again.
            if (got < 0 && errno != EAGAIN)
                DisarmAll();
            return;
        }
        for (ssize_t offset = 0; offset < got;) {
            inotify_event event;
            std::memcpy(&event, buffer + offset, sizeof event);
            const char* name = event.len > 0 ? buffer + offset + sizeof event : nullptr;
            Take(event.wd, event.mask, name);
            offset += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}

void FileWatch::Take(int wd, std::uint32_t mask, const char* name) {
    ++counters_.events;
    if (mask & IN_Q_OVERFLOW) {
        // Events were lost: any path may have changed.
        ++counters_.overflows;
        DisarmAll();
        return;
    }
    bool known = false;
    const auto file = files_.find(wd);
    if (file != files_.end()) {
        known = true;
        TakeFileEvent(file->second, mask);
        if (mask & IN_IGNORED)
            files_.erase(wd);
    }
    const auto folder = names_.find(wd);
    if (folder != names_.end()) {
        known = true;
        TakeFolderEvent(folder->second, name);
        if (mask & IN_IGNORED)
            names_.erase(folder);
    }
    // An event that no watch explains: nothing is known for sure.
    if (!known)
        DisarmAll();
}

void FileWatch::TakeFileEvent(const std::unordered_set<Id>& ids, std::uint32_t mask) {
    // Disarm changes the set: go through a copy.
    const std::vector<Id> concerned(ids.begin(), ids.end());
    for (const Id id : concerned) {
        if (mask & kGone)
            Disarm(id);
        else
            paths_[id].changed = true;
    }
}

void FileWatch::TakeFolderEvent(const Names& names, const char* name) {
    std::vector<Id> concerned;
    if (name && *name) {
        // Only the names on our paths count.
        const auto found = names.find(name);
        if (found == names.end())
            return;
        concerned.assign(found->second.begin(), found->second.end());
    } else {
        // The folder itself: every path through it.
        for (const auto& [ignored, ids] : names)
            concerned.insert(concerned.end(), ids.begin(), ids.end());
    }
    for (const Id id : concerned)
        Disarm(id);
    // Some folder on a path is no longer what it was: find them afresh.
    folders_.clear();
}

void FileWatch::Clear() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    open_failed_ = false;
    paths_.clear();
    ids_.clear();
    names_.clear();
    files_.clear();
    folders_.clear();
    watched_devices_.clear();
}

}  // namespace morvane::shared
