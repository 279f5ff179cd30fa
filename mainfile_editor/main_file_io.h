// Reading a main file and writing it back whole. Every failure comes with a
// sentence for the author that names the file; a rewrite that fails leaves
// the old file as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "shared/atomic_file.h"

namespace morvane::mainfile_editor {

// The whole text of a file, or why it cannot be had.
struct ReadResult {
    std::optional<std::string> bytes;
    std::string error;  // set when `bytes` is empty
};

// The new text of a file, or why it cannot be made.
struct EditedText {
    std::optional<std::string> text;
    std::string error;  // set when `text` is empty
};

// Reads an ordinary file whole. A missing file, a folder, a device or an
// unreadable file gives an error naming the file; nothing is ever opened
// that could block (a pipe, for one).
ReadResult ReadMainFile(const std::string& path);

// The file's name as messages show it: in quotes, so that blanks show.
std::string QuotedName(const std::string& path);

// "The file "NAME" was left as it was: " and the reason.
std::string LeftAsItWas(const std::string& path, const std::string& reason);

// Reads the file, lets `edit` build its new text and writes that back
// atomically. When reading, editing or writing fails, the file is left
// untouched and the error says why.
shared::WriteResult RewriteMainFile(const std::string& path,
                                    const std::function<EditedText(const std::string&)>& edit);

}  // namespace morvane::mainfile_editor
