// Reading quest text files: the whole file as bytes, and its lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::shared {

// The largest quest file or saved game that is read: 256 MiB. Quest files
// are a few kilobytes; a larger file is refused rather than read whole.
inline constexpr std::uint64_t kMaxTextFileBytes = 256ull * 1024 * 1024;

// Why a file could not be read.
enum class ReadFailure {
    None,
    Missing,     // nothing of that name exists
    NotAFile,    // a folder, FIFO, device or socket
    Unreadable,  // it exists, but opening or reading it failed (permission, I/O error)
    TooLarge,    // larger than kMaxTextFileBytes
};

struct TextFileRead {
    std::optional<std::string> bytes;
    ReadFailure failure = ReadFailure::None;
    std::string error;  // a sentence that names the file and says why, when bytes is empty
};

// The bytes of a regular file of at most kMaxTextFileBytes, or why not.
TextFileRead ReadTextFile(const std::string& path);

// Why the file at `path` would not be read by ReadTextFile (not there, no
// regular file, too large), or nothing when it may be: for readers that
// stream the file instead of reading it whole.
std::optional<TextFileRead> WhyNotReadable(const std::string& path);

// The bytes of a regular file, or empty when it does not exist, is not a
// regular file, cannot be read or is larger than kMaxTextFileBytes.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Walks the lines of a text. A line ends at a line feed; a carriage return
// directly ahead of the line feed belongs to the break, not to the line. A
// last line without a line break is a line all the same; an empty text has
// no lines, and a text that ends with a break has no empty line behind it.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : text_(text) {}

    // Moves to the next line; false at the end of the text.
    bool Next(std::string_view& line);
    bool AtEnd() const { return pos_ >= text_.size(); }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace morvane::shared
