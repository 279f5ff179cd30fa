// Reading quest text files: the whole file as bytes, and its lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The bytes of a regular file, or empty when it does not exist, is not a
// regular file or cannot be read.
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

}  // namespace morvane
