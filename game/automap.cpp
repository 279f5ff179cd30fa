#include "game/automap.h"

#include "shared/numbers.h"
#include "shared/text_file.h"

namespace morvane::game {

namespace {

// The map file: a first line naming it, "at N" for the current place, then
// "place N E1 ... E8 TITLE" for each place, an exit written as its location
// number or "-" when closed; the title is the rest of the line. Lines end in
// carriage return and line feed, as every file the game writes.
constexpr std::string_view kFirstLine = "Morvane map 1";
constexpr std::string_view kAt = "at ";
constexpr std::string_view kPlace = "place ";
constexpr std::string_view kClosed = "-";

const Automap::Places& NoPlaces() {
    static const Automap::Places none;
    return none;
}

std::optional<std::int16_t> LocationNumber(std::string_view word) {
    if (word.empty() || word.front() == ' ' || word.back() == ' ')
        return std::nullopt;
    const std::optional<long long> number = shared::ReadWholeNumber(word);
    if (!number || *number < -32768 || *number > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(*number);
}

// The next blank-ended word of `rest`, which loses it and its blank.
std::optional<std::string_view> NextWord(std::string_view& rest) {
    const std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string_view word = rest.substr(0, blank);
    rest.remove_prefix(blank + 1);
    return word;
}

// "N E1 ... E8 TITLE", behind "place ".
std::optional<std::pair<std::int16_t, VisitedPlace>> ParsePlace(std::string_view rest) {
    const auto number_word = NextWord(rest);
    const auto number = number_word ? LocationNumber(*number_word) : std::nullopt;
    if (!number)
        return std::nullopt;
    VisitedPlace place;
    for (auto& exit : place.exits) {
        const auto word = NextWord(rest);
        if (!word)
            return std::nullopt;
        if (*word == kClosed)
            continue;
        exit = LocationNumber(*word);
        if (!exit)
            return std::nullopt;
    }
    place.title = std::string(rest);
    return std::make_pair(*number, std::move(place));
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

bool operator==(const VisitedPlace& a, const VisitedPlace& b) {
    return a.title == b.title && a.exits == b.exits;
}

bool operator==(const Automap& a, const Automap& b) {
    return a.Current() == b.Current() && a.VisitedPlaces() == b.VisitedPlaces();
}

void Automap::Visit(std::int16_t number, const std::string& title, const MapExits& exits) {
    current_ = number;
    const VisitedPlace* known = Find(number);
    if (known && known->title == title && known->exits == exits)
        return;  // a revisit: the places stay shared with earlier snapshots
    auto places = std::make_shared<Places>(VisitedPlaces());
    (*places)[number] = VisitedPlace{title, exits};
    places_ = std::move(places);
}

const Automap::Places& Automap::VisitedPlaces() const {
    return places_ ? *places_ : NoPlaces();
}

const VisitedPlace* Automap::Find(std::int16_t number) const {
    const Places& places = VisitedPlaces();
    const auto found = places.find(number);
    return found == places.end() ? nullptr : &found->second;
}

std::string Automap::Format() const {
    std::string text(kFirstLine);
    text += "\r\n";
    if (current_)
        text += std::string(kAt) + std::to_string(*current_) + "\r\n";
    for (const auto& [number, place] : VisitedPlaces()) {
        text += std::string(kPlace) + std::to_string(number);
        for (const auto& exit : place.exits)
            text += " " + (exit ? std::to_string(*exit) : std::string(kClosed));
        text += " " + place.title + "\r\n";
    }
    return text;
}

std::optional<Automap> Automap::Parse(std::string_view bytes) {
    shared::LineCursor lines(bytes);
    std::string_view line;
    if (!lines.Next(line) || line != kFirstLine)
        return std::nullopt;
    Automap map;
    auto places = std::make_shared<Places>();
    while (lines.Next(line)) {
        if (StartsWith(line, kAt)) {
            map.current_ = LocationNumber(line.substr(kAt.size()));
            if (!map.current_)
                return std::nullopt;
            continue;
        }
        if (!StartsWith(line, kPlace) || places->size() >= kMostMapPlaces)
            return std::nullopt;
        auto place = ParsePlace(line.substr(kPlace.size()));
        if (!place)
            return std::nullopt;
        (*places)[place->first] = std::move(place->second);
    }
    // The current place is one of the visited ones, or there is none.
    if (map.current_ && !places->count(*map.current_))
        return std::nullopt;
    map.places_ = std::move(places);
    return map;
}

std::string AutomapPathFor(const std::string& saved_game_path) {
    return saved_game_path + ".map";
}

}  // namespace morvane::game
