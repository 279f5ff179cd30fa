// Number reading and 16-bit conversion on arbitrary text: no crash, and a
// converted value always survives the written form and reading it back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shared/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = morvane::ReadNumber(text);
    if (const auto stored = morvane::ToInt16(value)) {
        if (morvane::ReadNumber(morvane::NumberForm(*stored)) != *stored)
            __builtin_trap();
    }
    morvane::ReadWholeNumber(text);
    return 0;
}
