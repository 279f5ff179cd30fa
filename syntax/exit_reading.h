// An exit value of a location ("N=5"): exactly "0" is a closed exit; any
// other text, the empty one included, leads to the location read from it as
// a number (an empty exit leads to location 0, one that does not fit
// 16 bits nowhere: the game reports it).
#pragma once

#include <string_view>

#include "syntax/number_reading.h"

namespace morvane::syntax {

struct ExitReading {
    bool closed = false;
    // The target: target.whole is the location, when it fits.
    NumberReading target;
};

// `offset`: where `value` stands in the source.
ExitReading ReadExit(std::string_view value, std::size_t offset = 0);

}  // namespace morvane::syntax
