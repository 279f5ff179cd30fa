// Several SetValue and AddValue steps made on one text, so that a button
// that changes more than one line writes the file once: all its lines reach
// the file, or none does.
#pragma once

#include <string>
#include <vector>

#include "mainfile_editor/main_file_io.h"

namespace morvane::mainfile_editor {

struct KeyLineEdit {
    enum class Kind { kSet, kAdd };
    Kind kind;
    std::string header;
    std::string key;
    std::string value;
};

// Applies the edits in order; the first one refused stops the rest, and its
// reason is the result.
EditedText ApplyKeyLineEdits(std::string text, const std::vector<KeyLineEdit>& edits);

}  // namespace morvane::mainfile_editor
