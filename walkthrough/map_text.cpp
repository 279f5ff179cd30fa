/*
 * Builds the terminal's map from the automap. MapText walks the visited places, and PlaceLine
 * writes one line for each place, naming an exit's target by its title once that place has been
 * visited.
 */
#include "walkthrough/map_text.h"

#include "shared/quest_keys.h"
#include "walkthrough/screen_text.h"

namespace morvane::walkthrough {

namespace {

// Where an exit leads: the title of a visited place, else "unexplored".
std::string Target(const game::Automap& map, std::int16_t to) {
    const game::MapPlace* place = map.Find(to);
    return place ? Printable(place->title) : "unexplored";
}

std::string PlaceLine(const game::Automap& map, std::int16_t number, const game::MapPlace& place) {
    std::string line = "  " + Printable(place.title);
    if (map.Current() == number)
        line += " (you are here)";
    line += ":";
    std::string exits;
    // The exits are indexed by direction, and index i picks the key from kExitKeys, so the exits
    // come in that table's order. Unset exits are skipped; the first one written gets a leading
    // blank, later ones ", ".
    for (std::size_t i = 0; i < place.exits.size(); ++i) {
        if (!place.exits[i])
            continue;
        exits += (exits.empty() ? " " : ", ") + std::string(shared::keys::kExitKeys[i]) + " " +
                 Target(map, *place.exits[i]);
    }
    return Line(line + (exits.empty() ? " no open exits" : exits));
}

}  // namespace

std::string MapText(const game::Automap& map) {
    if (map.Empty())
        return Line("Map: (empty)");
    std::string text = Line("Map:");
    for (const auto& [number, place] : map.VisitedPlaces())
        text += PlaceLine(map, number, place);
    return text;
}

}  // namespace morvane::walkthrough
