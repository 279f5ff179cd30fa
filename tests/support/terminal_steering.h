// The test's own word on what may never reach a terminal, written apart from
// the program's filter that it checks: C0 controls but line feed and tab,
// DEL, and the C1 controls in UTF-8.
#pragma once

#include <string>

namespace morvane::test_support {

inline bool SteersTerminal(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f)
            return true;
        if (byte == 0xc2 && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            return true;
    }
    return false;
}

}  // namespace morvane::test_support
