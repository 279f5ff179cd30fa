// The text of a new, empty quest main file.
#pragma once

#include <string>

namespace morvane::shared {

inline constexpr const char* kLineBreak = "\r\n";

// The thirteen preset lines, each followed by a carriage return and line
// feed: 116 bytes.
std::string PresetText();

}  // namespace morvane::shared
