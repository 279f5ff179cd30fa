// Cuts a fuzz input into its parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morvane::fuzz {

// Parts separated by NUL bytes; missing parts are empty.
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

// A lookup to make: the first two lines name the header and the key, the
// rest is the file.
struct LookupInput {
    std::string whole;
    std::string header;
    std::string key;
    std::string text;
};

inline LookupInput SplitLookupInput(const std::uint8_t* data, std::size_t size) {
    LookupInput lookup;
    lookup.whole.assign(reinterpret_cast<const char*>(data), size);
    const std::string& input = lookup.whole;
    const std::size_t first = input.find('\n');
    const std::size_t second = first == std::string::npos ? first : input.find('\n', first + 1);
    lookup.header = input.substr(0, first);
    if (first != std::string::npos)
        lookup.key = input.substr(first + 1, second - first - 1);
    if (second != std::string::npos)
        lookup.text = input.substr(second + 1);
    return lookup;
}

}  // namespace morvane::fuzz
