// What the play window shows, as plain data: the engine fills it, a front
// end draws it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace morvane::game {

// What one compass button shows of its exit.
struct CompassExit {
    // The exit's value is exactly "0": the button leads nowhere.
    bool closed = false;
    // The place the exit leads to has been visited in this game: its title
    // then says where the button goes.
    bool target_visited = false;
    std::string target_title;
};

struct PlayView {
    // True from the opening of a game to its end (Quit, "@", "W", death).
    bool open = false;
    // The location's title: the window's caption.
    std::string caption;
    // The description: the shown texts run together, "/" markers already
    // turned into carriage return and line feed.
    std::string description;
    // The offered actions (List1), in the order of their numbers, as the
    // quest file writes them; Do It finds an action again by this text.
    std::vector<std::string> actions;
    // One entry per filled backpack slot (List2): "B", the slot in number
    // form, ":", the item's title; for example "B 2:Old lamp".
    std::vector<std::string> inventory;
    // Beside each inventory entry, the backpack slot (from 1) it shows:
    // what Look goes by.
    std::vector<std::int16_t> inventory_slots;
    // The value of the main file's "VarShowed" variable in number form
    // (Label2), for example " 5" or "-4".
    std::string status;
    // The compass exits that lead somewhere: the exit keys ("N", "NW", "W",
    // "SW", "S", "SE", "E", "NE", in that order) whose value is not exactly
    // "0". A missing or empty exit is listed: it leads to location 0.
    std::vector<std::string> exits;
    // The eight compass buttons, in the exit keys' order.
    std::array<CompassExit, 8> compass;
};

}  // namespace morvane::game
