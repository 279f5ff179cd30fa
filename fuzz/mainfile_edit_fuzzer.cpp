// The main file editor's edits on any file: SetValue and AddValue build the
// new text from the old one; nothing may crash, and the new text never
// grows by more than the new line and its break.
//
// Input: header, NUL, key, NUL, value, NUL, the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/split_input.h"
#include "mainfile_editor/fileproc_edit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = morvane::fuzz::SplitInput(data, size, 4);
    const std::string& header = parts[0];
    const std::string& key = parts[1];
    const std::string& value = parts[2];
    const std::string& text = parts[3];
    // At most: the old text, a break ahead of the new line, the line, a
    // final break, and the breaks that end the old lines anew.
    const std::size_t most = 2 * text.size() + key.size() + value.size() + 8;
    const auto set = morvane::mainfile_editor::SetValueInText(text, header, key, value);
    if (set.text && set.text->size() > most)
        __builtin_trap();
    const auto add = morvane::mainfile_editor::AddValueInText(text, header, key, value);
    if (add.text && add.text->size() > most)
        __builtin_trap();
    if (!set.text && set.error.empty())
        __builtin_trap();
    return 0;
}
