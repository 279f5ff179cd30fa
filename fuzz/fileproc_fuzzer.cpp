// Feeds arbitrary file contents, headers and keys to the lookup and the
// splitters: none may crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shared/fileproc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The first two lines name the header and the key; the rest is the file.
    const std::size_t first = input.find('\n');
    const std::size_t second = first == std::string::npos ? first : input.find('\n', first + 1);
    const std::string header = input.substr(0, first);
    const std::string key =
        first == std::string::npos ? "" : input.substr(first + 1, second - first - 1);
    const std::string text = second == std::string::npos ? "" : input.substr(second + 1);
    morvane::shared::GetValueInText(text, header, key);
    morvane::shared::SectionExistsInText(text, header);
    for (const char* separator : {"=", "&", "@", ":", " "}) {
        // With one-character separators the two halves never outgrow the text.
        const std::string before = morvane::shared::TextBefore(input, separator);
        const std::string after = morvane::shared::TextAfter(input, separator);
        if (before.size() + after.size() > input.size())
            __builtin_trap();
        if (morvane::shared::HasSeparator(input, separator) !=
            (input.find(separator) != std::string::npos)) {
            __builtin_trap();
        }
    }
    // Longer separators overlap in the piece scan; they must still be safe.
    morvane::shared::TextBefore(input, "==");
    morvane::shared::TextAfter(input, "==");
    return 0;
}
