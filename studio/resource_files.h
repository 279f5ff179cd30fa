// The resource files of a quest as the studio makes, renames and removes
// them on the disk: a new file's name checked and completed, the empty file
// written, a file renamed without writing over another. The main file's
// list follows through the structure edits (AddResourceFile and the rest in
// studio/structure_edits.h); the window puts both together.
#pragma once

#include <string>
#include <string_view>

#include "quest/quest_files.h"

namespace morvane::studio {

// The name a resource file typed as `typed` (UTF-8) gets: trimmed, with
// ".txt" behind a name that has no extension.
std::string ResourceFileName(std::string_view typed);

// Why `name` (as ResourceFileName gives it) cannot name a new resource file
// of `quest`, or empty when it can: it is empty, leaves the quest's folder
// or holds a character a quest line cannot, the quest lists it already (in
// any case of its letters), or a file of that name stands in the folder.
std::string ResourceNameRefusal(const quest::Quest& quest, const std::string& name);

// Writes an empty resource file at `path`, which must not exist; on failure
// says why in `error`.
bool CreateResourceFile(const std::string& path, std::string* error);

// Renames the file `from` to `to` in one step, refusing to write over an
// existing `to`; on failure says why in `error` and leaves both as they were.
bool RenameQuestFile(const std::string& from, const std::string& to, std::string* error);

}  // namespace morvane::studio
