/*
 * Checks and completes the names of new resource files, and makes or renames those files on the
 * disk. ResourceFileName trims and completes what was typed, and ResourceNameRefusal gives the
 * first reason the result cannot be used. CreateResourceFile and RenameQuestFile each refuse a
 * target that exists before they touch the disk.
 */
#include "studio/resource_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "game/quest_path.h"
#include "shared/atomic_file.h"

namespace morvane::studio {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::string ResourceFileName(std::string_view typed) {
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = typed.find_last_not_of(" \t");
    // Example: "  notes\t" trims to "notes" and becomes "notes.txt"; "map.dat" keeps its name,
    // since any dot counts as an extension.
    std::string name(typed.substr(first, last - first + 1));
    if (name.find('.') == std::string::npos)
        name += ".txt";
    return name;
}

std::string ResourceNameRefusal(const quest::Quest& quest, const std::string& name) {
    if (name.empty())
        return "A resource file needs a name.";
    // The game finds every file in the quest's own folder.
    if (name.find_first_of("/\\:") != std::string::npos || name == "." || name == ".." ||
        name.front() == '.')
        return "\"" + name +
               "\" is no plain file name: a resource file stands in the quest's folder.";
    for (const char c : name) {
        // Every byte below 0x20 is refused, tabs and line breaks among them.
        if (static_cast<unsigned char>(c) < 0x20)
            return "A resource file's name holds no line breaks or tabs.";
    }
    const std::string lower = Lower(name);
    for (const quest::QuestFile* file : quest.Files()) {
        // The names are compared in lower case, so "Notes.txt" clashes with a listed "notes.txt".
        if (Lower(file->name) == lower)
            return "The quest lists " + file->name + " already.";
    }
    std::error_code code;
    // An error while checking also refuses the name, as it does in the two functions below.
    if (std::filesystem::exists(game::PathInQuest(quest.dir, name), code) || code)
        return name + " stands in the quest's folder already.";
    return {};
}

bool CreateResourceFile(const std::string& path, std::string* error) {
    std::error_code code;
    if (std::filesystem::exists(path, code) || code) {
        *error = path + " exists already.";
        return false;
    }
    const shared::WriteResult written = shared::WriteFileAtomically(path, std::string());
    // Unlike QuestDocument::Save, a write that replaced the file but failed its sync counts as a
    // failure here.
    if (!written.ok)
        *error = written.error;
    return written.ok;
}

bool RenameQuestFile(const std::string& from, const std::string& to, std::string* error) {
    std::error_code code;
    if (std::filesystem::exists(to, code) || code) {
        *error = to + " exists already.";
        return false;
    }
    // A rename in one folder is one step of the file system: the file is
    // under its old name or under its new one, never under neither.
    std::filesystem::rename(from, to, code);
    if (code) {
        *error = from + " was not renamed: " + code.message();
        return false;
    }
    return true;
}

}  // namespace morvane::studio
