// Reading one quest file whole together with what identifies that version of
// it on disk, and telling later, with one stat, whether it may have changed.
// The quest index reads through here so that it knows exactly which version
// of a file it holds.
#pragma once

#include <cstdint>
#include <string>

namespace morvane::shared {

// What stat says about one version of a file: a change of content changes
// at least one of these (see IsSettled for the one exception).
struct FileSignature {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;  // modification time, nanoseconds since 1970
    std::int64_t changed_ns = 0;   // status change time, the same

    bool operator==(const FileSignature& other) const;
    bool operator!=(const FileSignature& other) const { return !(*this == other); }
};

enum class FileStatus {
    Read,        // a regular file (stat), or its bytes (read)
    Missing,     // no such file: reads as a file without sections, silently
    NotRegular,  // a folder, device, FIFO or socket: never opened
    TooLarge,    // larger than the limit: not read
    Unreadable,  // exists but stat, open or read failed
};

struct FileLook {
    FileStatus status = FileStatus::Missing;
    FileSignature signature;
    std::string error;    // why, for NotRegular, TooLarge and Unreadable
    bool folder = false;  // NotRegular because it is a folder
};

struct FileRead {
    FileStatus status = FileStatus::Missing;
    bool folder = false;  // as in FileLook
    std::string bytes;
    FileSignature signature;      // of the version read
    std::int64_t started_ns = 0;  // the clock when the read began
    std::string error;
};

// One stat of `path` (following symbolic links).
FileLook LookAtFile(const std::string& path);

// The whole file, if it is a regular file of at most `limit` bytes.
FileRead ReadWholeFile(const std::string& path, std::uint64_t limit);

// The clock that file times are taken from, in nanoseconds since 1970.
std::int64_t RealTimeNs();

// True when a version read at `started_ns` cannot change on disk without
// changing its signature: its modification and change times lie safely
// before the read began. A file written in the same clock tick as the read
// (or within the file system's timestamp granularity of it) may be written
// again without a visible change of time or size, so it is "racy" and must
// be read again at each check until it is settled, as git's index does.
bool IsSettled(const FileSignature& signature, std::int64_t started_ns);

}  // namespace morvane::shared
