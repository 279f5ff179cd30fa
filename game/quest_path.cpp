/*
 * Small std::filesystem helpers that use the error_code overloads, so none of them throws.
 */
#include "game/quest_path.h"

#include <filesystem>

namespace morvane::game {

std::string PathInQuest(const std::string& quest_dir, const std::string& name) {
    return (std::filesystem::path(quest_dir) / name).string();
}

std::string AbsoluteDir(const std::string& dir) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(dir, error);
    // A failed conversion hands back `dir` as given.
    return error ? dir : absolute.string();
}

bool IsExistingFile(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace morvane::game
