/*
 * Reads an exit value. Only the exact text "0" closes the exit, and the target is read as a number
 * part either way, even for a closed exit.
 */
#include "syntax/exit_reading.h"

namespace morvane::syntax {

ExitReading ReadExit(std::string_view value, std::size_t offset) {
    ExitReading reading;
    // " 0" and "00" are not closed; they are read as targets.
    reading.closed = value == "0";
    reading.target = ReadNumberPart(SourceText(value, offset));
    return reading;
}

}  // namespace morvane::syntax
