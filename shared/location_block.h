// The location block that the location editor puts on the clipboard: a
// location section and the bare headers of its action sections, ready to be
// pasted into a resource file.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace morvane::shared {

// A condition and its text: a pending action or description text.
struct CondText {
    std::string Cond;
    std::string Text;
};

// What the boxes of the location editor hold, as typed.
struct LocationBoxes {
    std::string number;
    std::string title;
    // In the order N, NW, W, SW, S, SE, E, NE.
    std::array<std::string, 8> exits;
};

// Joins the block's eight parts with carriage return and line feed; the
// parts are joined, not terminated, so empty lists leave empty lines.
std::string ComposeLocationBlock(const LocationBoxes& boxes, const std::vector<CondText>& acts,
                                 const std::vector<CondText>& texts);

}  // namespace morvane::shared
