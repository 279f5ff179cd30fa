// Cuts a fuzz input into its parts: the parts are separated by NUL bytes,
// missing parts are empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morvane::fuzz {

inline std::vector<std::string> SplitInput(const std::uint8_t* data, std::size_t size,
                                           std::size_t parts) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (pieces.size() + 1 < parts) {
        const std::size_t end = input.find('\0', start);
        if (end == std::string::npos)
            break;
        pieces.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(start <= input.size() ? input.substr(start) : std::string());
    pieces.resize(parts);
    return pieces;
}

}  // namespace morvane::fuzz
