// One 64-bit mix for the explorer's hash tables: the finaliser of
// SplitMix64, so that every input bit reaches every output bit and states
// that differ in one variable spread over a table.
#pragma once

#include <cstdint>

namespace morvane::explore {

inline std::uint64_t Mix(std::uint64_t value) {
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ULL;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

}  // namespace morvane::explore
