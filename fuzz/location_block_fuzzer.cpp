// The location block composer on any boxes and pending lists: nothing may
// crash, and the block always begins with the location's header line.
//
// Input: number, NUL, title, NUL, eight exits separated by NUL, then the
// pending entries as condition, NUL, text pairs (actions first, up to a
// lone "|" part, then texts).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/split_input.h"
#include "shared/location_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = morvane::fuzz::SplitInput(data, size, 64);
    morvane::shared::LocationBoxes boxes;
    boxes.number = parts[0];
    boxes.title = parts[1];
    for (std::size_t i = 0; i < 8; ++i)
        boxes.exits[i] = parts[2 + i];
    std::vector<morvane::shared::CondText> acts;
    std::vector<morvane::shared::CondText> texts;
    bool in_texts = false;
    for (std::size_t i = 10; i + 1 < parts.size(); i += 2) {
        if (parts[i] == "|")
            in_texts = true;
        (in_texts ? texts : acts).push_back({parts[i], parts[i + 1]});
    }
    const std::string block = morvane::shared::ComposeLocationBlock(boxes, acts, texts);
    if (block.rfind("<LOC_", 0) != 0)
        __builtin_trap();
    return 0;
}
