#include "map_drawing/map_graph.h"

#include <cctype>

#include "shared/quest_keys.h"

namespace morvane::map_drawing {

std::string ExitSide(int exit) {
    std::string side(shared::keys::kExitKeys[exit]);
    for (char& c : side)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return side;
}

int OppositeExit(int exit) {
    return (exit + 4) % 8;  // N NW W SW S SE E NE: four steps round
}

}  // namespace morvane::map_drawing
