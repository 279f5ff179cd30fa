#include "shared/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace morvane {

namespace {

WriteResult Failure(const std::string& what) {
    return WriteResult{false, what + ": " + std::strerror(errno)};
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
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

// Permissions for the new file: those of the file it replaces, or the
// ordinary ones for a new file (mkstemp would otherwise leave it 0600).
mode_t ModeFor(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A file reached through a symbolic link is replaced where the link points,
// so the link stays a link.
std::string ResolveLinks(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const auto target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

}  // namespace

WriteResult WriteFileAtomically(const std::string& requested_path, const std::string& bytes) {
    const std::string path = ResolveLinks(requested_path);
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        errno = EISDIR;
        return Failure("cannot write " + path);
    }
    const std::filesystem::path target(path);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> temp_name(pattern.begin(), pattern.end());
    temp_name.push_back('\0');

    const int fd = ::mkstemp(temp_name.data());
    if (fd < 0)
        return Failure("cannot create a temporary file beside " + path);
    const std::string temp(temp_name.data());
    const bool written =
        WriteAll(fd, bytes) && ::fchmod(fd, ModeFor(path)) == 0 && ::fsync(fd) == 0;
    const int saved_errno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        errno = written ? errno : saved_errno;
        return Failure("cannot write " + path);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int rename_errno = errno;
        ::unlink(temp.c_str());
        errno = rename_errno;
        return Failure("cannot replace " + path);
    }
    return WriteResult{true, {}};
}

}  // namespace morvane
