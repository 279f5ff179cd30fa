/*
 * Detects changes to files by comparing stamps built from stat. DiskStamps keeps one stamp per
 * followed path. Changed reports the paths whose stamps differ and replaces the stored stamps,
 * while Follow takes on new paths without reporting them. A missing file stamps as empty, so a
 * file appearing or disappearing shows as a change.
 */
#include "language/disk_stamps.h"

#include <sys/stat.h>

namespace morvane::language {

// Device and inode give the file's identity, so a file replaced through a rename stamps
// differently even when its size and times are equal.
std::string DiskStamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::string();
    // The change time too: a write that keeps the size within one tick of
    // the modification time still moves it on most file systems.
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' +
           std::to_string(info.st_size) + ':' + std::to_string(info.st_mtim.tv_sec) + '.' +
           std::to_string(info.st_mtim.tv_nsec) + ':' + std::to_string(info.st_ctim.tv_sec) + '.' +
           std::to_string(info.st_ctim.tv_nsec);
}

std::vector<std::string> DiskStamps::Changed(const std::vector<std::string>& paths) {
    std::vector<std::string> changed;
    std::map<std::string, std::string> stamps;
    for (const std::string& path : paths) {
        std::string stamp = DiskStamp(path);
        const auto before = stamps_.find(path);
        // A path seen for the first time counts as changed, even when the file is missing.
        if (before == stamps_.end() || before->second != stamp)
            changed.push_back(path);
        // The map is rebuilt from `paths` alone. A dropped path is forgotten, so if it comes back
        // later it counts as changed.
        stamps.emplace(path, std::move(stamp));
    }
    stamps_ = std::move(stamps);
    return changed;
}

void DiskStamps::Follow(const std::vector<std::string>& paths) {
    std::map<std::string, std::string> stamps;
    for (const std::string& path : paths) {
        const auto before = stamps_.find(path);
        // A known path keeps its old stamp, so a change made since the last look is still reported
        // by the next Changed.
        stamps.emplace(path, before != stamps_.end() ? before->second : DiskStamp(path));
    }
    stamps_ = std::move(stamps);
}

}  // namespace morvane::language
