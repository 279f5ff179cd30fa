// The worked example of a location block, location 5 "Hall" with every exit
// closed but S, which leads to 6: the ten lines that open its block, and a
// helper that appends the lines a test expects behind them.
#pragma once

#include <string>
#include <vector>

namespace morvane::test_support {

inline const std::vector<std::string> kHallHead = {
    "<LOC_ 5>", "Title=Hall", "N=0", "NW=0", "W=0", "SW=0", "S=6", "SE=0", "E=0", "NE=0"};

inline std::vector<std::string> With(std::vector<std::string> lines,
                                     const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

}  // namespace morvane::test_support
