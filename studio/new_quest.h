// A new quest in an empty folder: the main file from the preset, naming one
// resource file, and that file with location 1, where every game starts.
#pragma once

#include <string>

namespace morvane::studio {

inline constexpr const char* kNewMainFile = "main.txt";
inline constexpr const char* kNewResourceFile = "rooms.txt";

// The main file's bytes for a quest called `name` (UTF-8).
std::string NewMainFileText(const std::string& name);
// The first resource file's bytes: location 1, titled `title`.
std::string NewResourceFileText(const std::string& title);
// Writes both into `dir`, which must exist and be empty. On failure says
// why in `error` and leaves no file behind.
bool CreateNewQuest(const std::string& dir, const std::string& name, std::string* error);

}  // namespace morvane::studio
