/*
 * Makes a uniquely named scratch folder with mkdtemp and owns it through a move-only handle that
 * deletes the whole tree when destroyed or overwritten. An empty path marks a handle that owns
 * nothing, so moves clear their source and Remove returns early on it.
 */
#include "shared/scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace morvane::shared {

std::optional<ScratchFolder> ScratchFolder::Make(const std::string& prefix, std::string* error) {
    std::error_code no_temp;
    std::filesystem::path base = std::filesystem::temp_directory_path(no_temp);
    if (no_temp)
        base = "/tmp";
    const std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, null-terminated copy
    // rather than the string's own buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        if (error)
            *error =
                "cannot make a scratch folder in " + base.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return ScratchFolder(std::filesystem::path(name.data()));
}

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
}

ScratchFolder& ScratchFolder::operator=(ScratchFolder&& other) noexcept {
    // Without this check, moving a handle into itself would remove the folder it is about to keep.
    if (this != &other) {
        Remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

ScratchFolder::~ScratchFolder() {
    Remove();
}

void ScratchFolder::Remove() {
    if (path_.empty())
        return;
    std::error_code ignored;
    // A folder below it made read-only would stop the removal.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
    path_.clear();
}

}  // namespace morvane::shared
