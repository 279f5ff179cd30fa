#include "studio/removal_question.h"

#include <filesystem>
#include <set>
#include <utility>

namespace morvane::studio {

namespace {

// The file's name as the quest lists it: relative to the quest folder, or
// its own name when it lies outside.
std::string ShownFile(const std::string& path, const std::string& quest_dir) {
    const std::filesystem::path relative =
        std::filesystem::path(path).lexically_relative(quest_dir);
    if (relative.empty() || *relative.begin() == "..")
        return std::filesystem::path(path).filename().generic_string();
    return relative.generic_string();
}

}  // namespace

std::string RemovalQuestion(const std::string& name, const std::vector<language::Location>& places,
                            const std::string& quest_dir) {
    // A line that names the variable twice is one place to look at.
    std::vector<std::pair<std::string, int>> lines;
    std::set<std::pair<std::string, int>> seen;
    for (const language::Location& place : places) {
        std::pair<std::string, int> line{place.path, place.range.start.line + 1};
        if (seen.insert(line).second)
            lines.push_back(std::move(line));
    }
    if (lines.empty())
        return {};
    std::string text = "\"" + name + "\" is used on " + std::to_string(lines.size()) +
                       (lines.size() == 1 ? " line:\n" : " lines:\n");
    for (std::size_t i = 0; i < lines.size() && i < kListedPlaces; ++i)
        text += "  " + ShownFile(lines[i].first, quest_dir) + ":" +
                std::to_string(lines[i].second) + "\n";
    if (lines.size() > kListedPlaces)
        text += "  and " + std::to_string(lines.size() - kListedPlaces) + " more\n";
    return text + "\nThere it will name an unknown variable. Remove \"" + name + "\" anyway?";
}

}  // namespace morvane::studio
