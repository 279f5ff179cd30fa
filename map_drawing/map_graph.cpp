/*
 * Converts between an exit's index and its compass side by lower-casing the exit key; ExitOfSide
 * tries all eight exits in turn.
 */
#include "map_drawing/map_graph.h"

#include <cctype>

namespace morvane::map_drawing {

std::string ExitSide(int exit) {
    std::string side(shared::keys::kExitKeys[exit]);
    for (char& c : side)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return side;
}

std::optional<int> ExitOfSide(const std::string& side) {
    for (int exit = 0; exit < 8; ++exit) {
        // An empty side returns none without comparing against any key.
        if (!side.empty() && ExitSide(exit) == side)
            return exit;
    }
    return std::nullopt;
}

}  // namespace morvane::map_drawing
