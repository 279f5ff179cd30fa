// Where the game finds a quest's files. Instead of making the quest folder
// the current directory, every relative name is taken against the quest
// folder, made absolute once when the quest is chosen.
#pragma once

#include <string>

namespace morvane::game {

// `name` inside `quest_dir`; an absolute `name` stays as it is.
std::string PathInQuest(const std::string& quest_dir, const std::string& name);

// `dir` made absolute against the current directory.
std::string AbsoluteDir(const std::string& dir);

// True when `path` is an existing regular file (a folder is none).
bool IsExistingFile(const std::string& path);

}  // namespace morvane::game
