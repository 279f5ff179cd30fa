// Number reading and 16-bit conversion on arbitrary text: no crash, and a
// converted value always survives the written form and reading it back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shared/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = morvane::shared::ReadNumber(text);
    if (const auto stored = morvane::shared::ToInt16(value)) {
        if (morvane::shared::ReadNumber(morvane::shared::NumberForm(*stored)) != *stored)
            __builtin_trap();
    }
    morvane::shared::ReadWholeNumber(text);
    return 0;
}
