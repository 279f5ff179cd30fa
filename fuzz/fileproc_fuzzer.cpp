// Feeds arbitrary file contents, headers and keys to the lookup and the
// splitters: none may crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/split_input.h"
#include "shared/fileproc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [input, header, key, text] = morvane::fuzz::SplitLookupInput(data, size);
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
