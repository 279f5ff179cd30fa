// The main file editor changes a main file only by writing it again whole:
// SetValue replaces the line of a key that a section holds, AddValue adds a
// key line at the end of a section. Lines are joined with carriage return and
// line feed, and the text always ends with one. Blank lines at the very start
// of the file are dropped; every other line stays as it was, except that
// AddValue drops the blank lines of the section it adds to.
#pragma once

#include <string>
#include <string_view>

#include "mainfile_editor/main_file_io.h"
#include "shared/atomic_file.h"

namespace morvane::mainfile_editor {

// Replaces the first line of the section `header` whose key is `key` with
// key "=" value. The section ends at the next line that begins with "<".
// When the file has no such section, the line goes behind the file's last
// line. Refused, with the reason, when the section holds no such key (no
// other line is ever replaced in its place) or the value holds a line break.
EditedText SetValueInText(std::string_view text, std::string_view header, std::string_view key,
                          std::string_view value);

// Adds key "=" value behind the last non-blank line of the section `header`,
// ahead of the next section's header; the blank lines of that section are
// dropped. A section that runs to the end of the file keeps all its lines.
// When the file has no such section, the line goes behind the file's last
// line. Refused only when the value holds a line break.
EditedText AddValueInText(std::string_view text, std::string_view header, std::string_view key,
                          std::string_view value);

// The same on a file, which is rewritten atomically; on any failure the file
// stays as it was and the result says why, naming the file.
morvane::shared::WriteResult SetValue(const std::string& path, std::string_view header,
                                      std::string_view key, std::string_view value);
morvane::shared::WriteResult AddValue(const std::string& path, std::string_view header,
                                      std::string_view key, std::string_view value);

}  // namespace morvane::mainfile_editor
