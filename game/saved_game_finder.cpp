#include "game/saved_game_finder.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "shared/numbers.h"
#include "shared/text_file.h"

namespace morvane::game {

namespace {

// The save step writes " 5" or "-3"; blanks around the number are allowed,
// letters, fractions and a second number are not.
bool IsSavedNumberLine(std::string_view line) {
    const std::optional<long long> number = shared::ReadWholeNumber(line);
    return number && *number >= -32768 && *number <= 32767;
}

// No line of a saved game needs more than this ("-32768" and a CR LF, with
// room for blanks around it): a larger file is no saved game of the shape
// and is not read.
constexpr std::uintmax_t kLongestLine = 16;

// The last change of `path` when it is a regular file (symbolic links
// followed), none otherwise. Through stat: the standard library's file
// times cannot be turned into calendar time before C++20.
std::optional<FoundSavedGame> RegularFile(const std::filesystem::path& path,
                                          std::uintmax_t largest) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > largest)
        return std::nullopt;
    FoundSavedGame found;
    found.name = path.filename().string();
    found.modified = info.st_mtim.tv_sec;
    found.modified_ns = info.st_mtim.tv_nsec;
    return found;
}

bool Newer(const FoundSavedGame& a, const FoundSavedGame& b) {
    if (a.modified != b.modified)
        return a.modified > b.modified;
    if (a.modified_ns != b.modified_ns)
        return a.modified_ns > b.modified_ns;
    return a.name < b.name;
}

}  // namespace

bool IsSavedGameOfShape(std::string_view bytes, std::size_t slots, std::size_t vars) {
    const std::size_t needed = 2 + slots + vars;
    shared::LineCursor cursor(bytes);
    std::string_view line;
    std::size_t numbers = 0;
    while (cursor.Next(line)) {
        if (numbers == needed) {
            // Only empty lines may follow the last number.
            if (!line.empty())
                return false;
            continue;
        }
        if (!IsSavedNumberLine(line))
            return false;
        ++numbers;
    }
    return numbers == needed;
}

std::vector<FoundSavedGame> FindSavedGames(const std::string& quest_dir, std::size_t slots,
                                           std::size_t vars, std::size_t most) {
    const std::uintmax_t largest = (2 + slots + vars) * kLongestLine;
    std::vector<FoundSavedGame> found;
    std::error_code error;
    std::filesystem::directory_iterator entries(quest_dir, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path path = entries->path();
        std::optional<FoundSavedGame> file = RegularFile(path, largest);
        if (!file)
            continue;
        const std::optional<std::string> bytes = shared::ReadFileBytes(path.string());
        if (bytes && IsSavedGameOfShape(*bytes, slots, vars))
            found.push_back(std::move(*file));
    }
    std::sort(found.begin(), found.end(), Newer);
    if (found.size() > most)
        found.resize(most);
    return found;
}

std::string SavedGameLabel(const FoundSavedGame& found) {
    std::tm local{};
    char date[32] = "";
    if (localtime_r(&found.modified, &local))
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
    return found.name + " (" + date + ")";
}

}  // namespace morvane::game
