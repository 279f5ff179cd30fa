/*
 * Reads a file whole through ReadWholeFile, capped at kMaxTextFileBytes, and turns the reader's
 * status into a ReadFailure with a sentence that names the file. WhyNotReadable words its answers
 * the same way, but it only looks at the file and checks read permission, without reading it.
 * Explained is the single place where a status becomes a message, so both paths report a failure
 * alike. LineCursor then splits bytes that were read into lines, with no copying.
 */
#include "shared/text_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shared/quest_file_read.h"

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

// Why a file the reader judged so is not read, as a sentence that names it,
// or nothing when it was read.
std::optional<TextFileRead> Explained(const std::string& path, FileStatus status, bool folder,
                                      const std::string& error) {
    // FileStatus::Read is the only status that yields nothing; Unreadable leaves the switch and
    // takes the final return.
    switch (status) {
        case FileStatus::Read:
            return std::nullopt;
        case FileStatus::Missing:
            return Failed(ReadFailure::Missing, "The file " + Quoted(path) + " does not exist.");
        case FileStatus::NotRegular:
            return Failed(ReadFailure::NotAFile,
                          Quoted(path) +
                              (folder ? " is a folder, not a file." : " is not an ordinary file."));
        case FileStatus::TooLarge:
            return Failed(ReadFailure::TooLarge, "The file " + Quoted(path) +
                                                     " is larger than 256 MiB, the most that is "
                                                     "read.");
        case FileStatus::Unreadable:
            break;
    }
    // `error` is the reader's own text or, from WhyNotReadable, strerror's.
    return Failed(ReadFailure::Unreadable,
                  "The file " + Quoted(path) + " cannot be read: " + error + ".");
}

}  // namespace

TextFileRead ReadTextFile(const std::string& path) {
    // The quest index's reader, with the same limit: one way to read a file.
    FileRead whole = ReadWholeFile(path, kMaxTextFileBytes);
    // On failure the bytes stay empty and only failure and error are set.
    if (auto failed = Explained(path, whole.status, whole.folder, whole.error))
        return std::move(*failed);
    TextFileRead read;
    read.bytes = std::move(whole.bytes);
    return read;
}

std::optional<TextFileRead> WhyNotReadable(const std::string& path) {
    FileLook look = LookAtFile(path);
    // LookAtFile does not apply the limit, so it is applied here: a regular file of 300 MiB counts
    // as TooLarge, just as ReadTextFile would treat it.
    if (look.status == FileStatus::Read &&
        static_cast<std::uint64_t>(look.signature.size) > kMaxTextFileBytes)
        look.status = FileStatus::TooLarge;
    if (auto failed = Explained(path, look.status, look.folder, look.error))
        return failed;
    // The earlier checks passed, so the path is a regular file; that is why `folder` is false
    // here.
    if (::access(path.c_str(), R_OK) != 0)
        return Explained(path, FileStatus::Unreadable, false, std::strerror(errno));
    return std::nullopt;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    // A failure gives an empty optional, and its sentence is dropped.
    return std::move(ReadTextFile(path).bytes);
}

bool LineCursor::Next(std::string_view& line) {
    if (AtEnd())
        return false;
    const std::size_t feed = text_.find('\n', pos_);
    const std::size_t end = feed == std::string_view::npos ? text_.size() : feed;
    std::size_t line_end = end;
    // The carriage return is dropped only when a line feed follows it. A final "ab\r" with no line
    // feed keeps its carriage return. The check `line_end > pos_` keeps an empty line from looking
    // before its own start. For "a\r\nb", the first call yields "a" and moves pos_ to 3; the
    // second yields "b" and reaches the end.
    if (feed != std::string_view::npos && line_end > pos_ && text_[line_end - 1] == '\r') {
        --line_end;
    }
    line = text_.substr(pos_, line_end - pos_);
    // The cursor steps past the line feed. When the text ends with a line feed, pos_ becomes the
    // size, so AtEnd holds and no empty line follows.
    pos_ = feed == std::string_view::npos ? text_.size() : feed + 1;
    return true;
}

}  // namespace morvane::shared
