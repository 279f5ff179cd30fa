// An older version of a quest folder from its Git history, written out into
// a folder of its own with the real `git` program (and `tar`), so that the
// checker can compare the two versions.
#pragma once

#include <filesystem>
#include <string>

namespace morvane::quest {

// Writes the quest folder `dir` as it stood at `revision` into `into` (an
// existing empty folder). False, with the reason in `error`, when `dir` is
// in no Git work tree, the revision is unknown or lacks the folder, or a
// program cannot be run.
bool ExportRevision(const std::string& dir, const std::string& revision,
                    const std::filesystem::path& into, std::string& error);

}  // namespace morvane::quest
