#include "shared/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace morvane::shared {

namespace {

// The fault-injection seam (see atomic_file_testing).
struct FaultPlan {
    int fail_at = 0;
    int error = 0;
    int calls = 0;
    bool no_tmpfile = false;
};
FaultPlan fault_plan;

// Every system call of a write passes here first: true when the seam makes
// this one fail (errno set).
bool InjectedFailure() {
    ++fault_plan.calls;
    if (fault_plan.fail_at == 0 || fault_plan.calls != fault_plan.fail_at)
        return false;
    errno = fault_plan.error;
    return true;
}

WriteResult Failure(const std::string& what, int error) {
    return WriteResult{false, what + ": " + std::strerror(error)};
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO (named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

std::string Refusal(const std::string& path, const std::string& why) {
    return "cannot write " + Quoted(path) + ": " + why + ", so nothing was written";
}

// The file that a write to `path` replaces: `path` itself, or the final
// target of the symbolic links it names. Empty with `why` set when the
// target is no regular file.
std::optional<std::string> WritableTarget(const std::string& path, std::string& why) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return path;  // a new file
        why = "cannot write " + Quoted(path) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string target = path;
    if (S_ISLNK(info.st_mode)) {
        // realpath follows every link and reports loops (ELOOP) and links
        // that point nowhere (ENOENT).
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            why = Refusal(path, errno == ELOOP    ? "it is a loop of symbolic links"
                                : errno == ENOENT ? "it is a symbolic link that points nowhere"
                                                  : std::strerror(errno));
            return std::nullopt;
        }
        target = resolved;
        std::free(resolved);
        if (::stat(target.c_str(), &info) != 0) {
            why = Refusal(path, std::strerror(errno));
            return std::nullopt;
        }
    }
    if (!S_ISREG(info.st_mode)) {
        why = Refusal(path, std::string("it is ") + KindOf(info.st_mode));
        return std::nullopt;
    }
    return target;
}

// Permissions for the new file: those of the file it replaces, or the
// ordinary ones for a new file.
mode_t ModeFor(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The short name of the temporary file for `target`: ".mv" and six letters
// drawn from the target's own name, whatever its length. One name per
// target means a temporary file that a kill left behind (in the instant
// between naming and rename) is the one the next write of the same target
// takes over, so leftovers never pile up. FNV-1a rather than std::hash: the
// name must stay the same from one build of the programs to the next.
std::string ShortTempName(const std::string& folder, const std::string& target) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : target.substr(target.rfind('/') + 1)) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = ".mv";
    for (int i = 0; i < 6; ++i, hash /= sizeof kLetters - 1)
        name += kLetters[hash % (sizeof kLetters - 1)];
    return folder + "/" + name;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        if (InjectedFailure())
            return false;
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The temporary file being written: unnamed (O_TMPFILE) until it is linked,
// or named from the start where the file system cannot do that.
class TempFile {
  public:
    TempFile(std::string folder, const std::string& target)
        : folder_(std::move(folder)), short_name_(ShortTempName(folder_, target)) {}
    ~TempFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.empty())
            ::unlink(name_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool Open(mode_t mode) {
        // An unnamed file is named through /proc; without /proc (a bare
        // chroot) the named temporary file is the only way.
        if (!fault_plan.no_tmpfile && ::access("/proc/self/fd", X_OK) == 0) {
            if (InjectedFailure())
                return false;
            fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            if (fd_ >= 0)
                return true;
            // Only a file system without O_TMPFILE falls back.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return false;
        }
        // A file of that name is what an earlier, killed write left.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (InjectedFailure())
                return false;
            fd_ = ::open(short_name_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
            if (fd_ >= 0) {
                name_ = short_name_;
                return true;
            }
            if (errno != EEXIST || !RemoveLeftover())
                return false;
        }
        return false;
    }

    int fd() const { return fd_; }

    // Gives an unnamed file its short name; a named one has it already.
    bool Link() {
        if (!name_.empty())
            return true;
        const std::string proc_path = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (InjectedFailure())
                return false;
            if (::linkat(AT_FDCWD, proc_path.c_str(), AT_FDCWD, short_name_.c_str(),
                         AT_SYMLINK_FOLLOW) == 0) {
                name_ = short_name_;
                return true;
            }
            if (errno != EEXIST || !RemoveLeftover())
                return false;
        }
        return false;
    }

    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        if (InjectedFailure()) {
            ::close(fd);
            return false;
        }
        return ::close(fd) == 0;
    }

    bool RenameTo(const std::string& target) {
        if (InjectedFailure() || ::rename(name_.c_str(), target.c_str()) != 0)
            return false;
        name_.clear();
        return true;
    }

  private:
    // Removes the temporary file a killed write of the same target left.
    bool RemoveLeftover() { return ::unlink(short_name_.c_str()) == 0 || errno == ENOENT; }

    std::string folder_;
    std::string short_name_;
    std::string name_;  // empty while the file has no name
    int fd_ = -1;
};

// Makes the rename durable: without this a crash of the machine can bring
// back the old file, or no file at all.
bool SyncFolder(const std::string& folder) {
    if (InjectedFailure())
        return false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = !InjectedFailure() && ::fsync(fd) == 0;
    const int sync_errno = errno;
    ::close(fd);
    errno = sync_errno;
    return synced;
}

}  // namespace

std::optional<std::string> WhyNotWritable(const std::string& path) {
    std::string why;
    if (WritableTarget(path, why))
        return std::nullopt;
    return why;
}

WriteResult WriteFileAtomically(const std::string& requested_path, const std::string& bytes) {
    std::string why;
    const std::optional<std::string> target = WritableTarget(requested_path, why);
    if (!target)
        return WriteResult{false, why};
    const std::string& path = *target;
    const std::string folder = FolderOf(path);
    TempFile temp(folder, path);
    if (!temp.Open(ModeFor(path)))
        return Failure("cannot create a temporary file beside " + Quoted(path), errno);
    const bool written = WriteAll(temp.fd(), bytes) && !InjectedFailure() &&
                         ::fchmod(temp.fd(), ModeFor(path)) == 0 && !InjectedFailure() &&
                         ::fsync(temp.fd()) == 0;
    if (!written)
        return Failure("cannot write " + Quoted(path), errno);
    if (!temp.Link())
        return Failure("cannot name the temporary file beside " + Quoted(path), errno);
    if (!temp.Close())
        return Failure("cannot write " + Quoted(path), errno);
    if (!temp.RenameTo(path))
        return Failure("cannot replace " + Quoted(path), errno);
    if (!SyncFolder(folder)) {
        WriteResult result = Failure(Quoted(path) +
                                         " was written, but its folder could not be synced, so "
                                         "a crash of the machine may still undo the change",
                                     errno);
        result.replaced = true;
        return result;
    }
    return WriteResult{true, {}};
}

}  // namespace morvane::shared

namespace morvane::shared::atomic_file_testing {

void FailCall(int call_number, int error) {
    fault_plan.fail_at = call_number;
    fault_plan.error = error;
    fault_plan.calls = 0;
}

int CallsMade() {
    return fault_plan.calls;
}

void PretendNoTmpfile(bool pretend) {
    fault_plan.no_tmpfile = pretend;
}

std::string TemporaryNameFor(const std::string& path) {
    return ShortTempName(FolderOf(path), path);
}

}  // namespace morvane::shared::atomic_file_testing
