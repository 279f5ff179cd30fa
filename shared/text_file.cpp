#include "shared/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvane::shared {

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

TextFileRead Failed(ReadFailure failure, const std::string& error) {
    TextFileRead read;
    read.failure = failure;
    read.error = error;
    return read;
}

TextFileRead Unreadable(const std::string& path, int error) {
    return Failed(ReadFailure::Unreadable,
                  "The file " + Quoted(path) + " cannot be read: " + std::strerror(error) + ".");
}

TextFileRead TooLarge(const std::string& path) {
    return Failed(ReadFailure::TooLarge,
                  "The file " + Quoted(path) + " is larger than 256 MiB, the most that is read.");
}

// Why a file of this kind and size is not read, or nothing when it may be.
std::optional<TextFileRead> Refused(const std::string& path, const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        return Failed(ReadFailure::NotAFile, Quoted(path) + " is a folder, not a file.");
    if (!S_ISREG(info.st_mode))
        return Failed(ReadFailure::NotAFile, Quoted(path) + " is not an ordinary file.");
    if (static_cast<std::uint64_t>(info.st_size) > kMaxTextFileBytes)
        return TooLarge(path);
    return std::nullopt;
}

// Closes the descriptor on every way out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

TextFileRead ReadTextFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused
    // below like every other file that is not a regular one.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Failed(ReadFailure::Missing, "The file " + Quoted(path) + " does not exist.");
        if (errno == EISDIR)
            return Failed(ReadFailure::NotAFile, Quoted(path) + " is a folder, not a file.");
        return Unreadable(path, errno);
    }
    struct stat info;
    if (::fstat(file.fd, &info) != 0)
        return Unreadable(path, errno);
    if (auto refused = Refused(path, info))
        return std::move(*refused);
    // Every lookup reads its file afresh, so this is the game's hot path:
    // one allocation of the file's size and one read.
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Unreadable(path, errno);
        if (n == 0)
            break;  // the file shrank while it was read
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    TextFileRead read;
    read.bytes = std::move(bytes);
    return read;
}

std::optional<TextFileRead> WhyNotReadable(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Failed(ReadFailure::Missing, "The file " + Quoted(path) + " does not exist.");
        return Unreadable(path, errno);
    }
    if (auto refused = Refused(path, info))
        return refused;
    if (::access(path.c_str(), R_OK) != 0)
        return Unreadable(path, errno);
    return std::nullopt;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    return std::move(ReadTextFile(path).bytes);
}

bool LineCursor::Next(std::string_view& line) {
    if (AtEnd())
        return false;
    const std::size_t feed = text_.find('\n', pos_);
    const std::size_t end = feed == std::string_view::npos ? text_.size() : feed;
    std::size_t line_end = end;
    if (feed != std::string_view::npos && line_end > pos_ && text_[line_end - 1] == '\r') {
        --line_end;
    }
    line = text_.substr(pos_, line_end - pos_);
    pos_ = feed == std::string_view::npos ? text_.size() : feed + 1;
    return true;
}

}  // namespace morvane::shared
