// Whether Make Preset may write the preset over the current file at once,
// or must first ask the author: the preset replaces the file whole, so a
// file that holds anything else would be lost in one click.
#pragma once

#include <optional>
#include <string>

namespace morvane::mainfile_editor {

// The question to ask before the preset replaces the file at `path`, naming
// the file and what would be lost; nothing when no question is needed: no
// file of that name yet, an empty file, one that holds the preset already,
// or no ordinary file at all (a folder, which the write itself refuses).
// A file that cannot be read is asked about too: what it holds is unknown.
std::optional<std::string> PresetOverwriteQuestion(const std::string& path);

}  // namespace morvane::mainfile_editor
