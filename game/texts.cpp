/*
 * Formats numbers and quest texts for messages, including the out-of-range wording.
 */
#include "game/texts.h"

#include <cstdio>

namespace morvane::game::texts {

std::string ShowNumber(double value) {
    char buffer[64];
    // %.15g drops a whole number's fraction: 3.0 shows as "3", while 2.5 stays "2.5".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string DoesNotFit(double value) {
    return ShowNumber(value) + " does not fit between -32768 and 32767";
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace morvane::game::texts
