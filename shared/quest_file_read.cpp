#include "shared/quest_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvane::shared {

namespace {

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileSignature SignatureOf(const struct stat& info) {
    FileSignature signature;
    signature.device = info.st_dev;
    signature.inode = info.st_ino;
    signature.size = info.st_size;
    signature.modified_ns = Nanoseconds(info.st_mtim);
    signature.changed_ns = Nanoseconds(info.st_ctim);
    return signature;
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

// The status a stat result gives, before any reading.
FileLook Classify(const struct stat& info, std::uint64_t limit) {
    FileLook look;
    look.signature = SignatureOf(info);
    if (!S_ISREG(info.st_mode)) {
        look.status = FileStatus::NotRegular;
        look.folder = S_ISDIR(info.st_mode);
        look.error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > limit) {
        look.status = FileStatus::TooLarge;
        look.error = "it is larger than " + std::to_string(limit >> 20) + " MiB";
    } else {
        look.status = FileStatus::Read;
    }
    return look;
}

// Closes the descriptor when the read is over, whichever way.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

bool FileSignature::operator==(const FileSignature& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified_ns == other.modified_ns && changed_ns == other.changed_ns;
}

FileLook LookAtFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        FileLook look;
        const int error = errno;
        look.status =
            error == ENOENT || error == ENOTDIR ? FileStatus::Missing : FileStatus::Unreadable;
        look.error = ErrorText(error);
        return look;
    }
    // The size is judged when reading, against the reader's limit.
    return Classify(info, UINT64_MAX);
}

FileRead ReadWholeFile(const std::string& path, std::uint64_t limit) {
    FileRead read;
    read.started_ns = RealTimeNs();
    const FileLook look = LookAtFile(path);
    if (look.status != FileStatus::Read) {
        read.status = look.status;
        read.folder = look.folder;
        read.error = look.error;
        return read;
    }
    // O_NONBLOCK: should the file have become a FIFO since the stat, the open
    // does not wait for a writer; fstat below then refuses it.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        const int error = errno;
        read.status = error == ENOENT ? FileStatus::Missing : FileStatus::Unreadable;
        read.error = ErrorText(error);
        return read;
    }
    const FileLook opened = Classify(info, limit);
    if (opened.status != FileStatus::Read) {
        read.status = opened.status;
        read.folder = opened.folder;
        read.error = opened.error;
        return read;
    }
    read.signature = opened.signature;
    std::string& bytes = read.bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    char more[4096];
    // The file may shrink or grow while it is read: read to its end, and
    // never past the limit. Growth is rare and comes in small pieces, so
    // the file's own size is the one large allocation.
    for (;;) {
        const bool in_place = done < bytes.size();
        char* const target = in_place ? bytes.data() + done : more;
        const std::size_t room = in_place ? bytes.size() - done : sizeof more;
        const ssize_t got = ::read(file.fd, target, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.status = FileStatus::Unreadable;
            read.error = ErrorText(errno);
            bytes = std::string();
            return read;
        }
        if (got == 0)
            break;
        if (!in_place) {
            if (bytes.size() + static_cast<std::size_t>(got) > limit) {
                read.status = FileStatus::TooLarge;
                read.error = "it is larger than " + std::to_string(limit >> 20) + " MiB";
                bytes = std::string();
                return read;
            }
            bytes.append(more, static_cast<std::size_t>(got));
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    read.status = FileStatus::Read;
    return read;
}

std::int64_t RealTimeNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

bool IsSettled(const FileSignature& signature, std::int64_t started_ns) {
    // File times come from the kernel's coarse clock, up to a tick (a few
    // milliseconds) behind the real time; file systems that keep whole
    // seconds (or two, as FAT) leave the nanoseconds at 0.
    const bool whole_seconds =
        signature.modified_ns % 1000000000 == 0 && signature.changed_ns % 1000000000 == 0;
    const std::int64_t margin = whole_seconds ? 2000000000 : 50000000;
    return signature.modified_ns < started_ns - margin &&
           signature.changed_ns < started_ns - margin;
}

}  // namespace morvane::shared
