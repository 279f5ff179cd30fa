#include "shared/text_file.h"

#include <filesystem>
#include <fstream>

namespace morvane {

std::optional<std::string> ReadFileBytes(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    // Every lookup reads its file afresh, so this is the game's hot path:
    // one allocation of the file's size and one read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size))
        return std::nullopt;
    return bytes;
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

}  // namespace morvane
