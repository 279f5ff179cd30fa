// The automap: the places the player has visited in this game, each with the
// title it had and the compass exits seen there, and the place the player is
// at. Plain data that the game keeps beside its state: undo and the
// explorer's snapshots copy it cheaply (the places are shared until the next
// visit changes them), and a saved game keeps it in a small file of its own
// beside the saved game (NAME.map), whose format is this file's business.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::game {

// The eight exits of a place, in the exit keys' order (N, NW, W, SW, S, SE,
// E, NE): the location an open exit leads to, none for a closed exit ("0"
// exactly) or for one whose number does not fit 16 bits.
using MapExits = std::array<std::optional<std::int16_t>, 8>;

struct VisitedPlace {
    std::string title;  // as the place was titled on the last visit
    MapExits exits;     // as seen on the last visit
};

bool operator==(const VisitedPlace& a, const VisitedPlace& b);

class Automap {
  public:
    using Places = std::map<std::int16_t, VisitedPlace>;

    // The player is at `number`, titled `title`, with `exits`: the place is
    // added, or brought up to date when its title or exits have changed.
    void Visit(std::int16_t number, const std::string& title, const MapExits& exits);

    const Places& VisitedPlaces() const;
    // The place visited last, none before the first visit.
    std::optional<std::int16_t> Current() const { return current_; }
    // The visited place `number`, none when it has not been visited.
    const VisitedPlace* Find(std::int16_t number) const;
    bool Empty() const { return VisitedPlaces().empty(); }

    // The file beside a saved game: its bytes, and the map read back from
    // them. A file that is not a map, or is damaged anywhere, gives none:
    // the caller starts an empty map.
    std::string Format() const;
    static std::optional<Automap> Parse(std::string_view bytes);

  private:
    // Shared between copies; a visit that changes it makes its own copy.
    std::shared_ptr<const Places> places_;
    std::optional<std::int16_t> current_;
};

bool operator==(const Automap& a, const Automap& b);

// The file that keeps the map of the saved game at `saved_game_path`.
std::string AutomapPathFor(const std::string& saved_game_path);

// The most places a map file may hold: every 16-bit location number.
inline constexpr std::size_t kMostMapPlaces = 65536;

}  // namespace morvane::game
