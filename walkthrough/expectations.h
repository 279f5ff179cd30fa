// The expectations of a walkthrough: lines that check the game instead of
// playing it.
//
//   expect location N          the location on show is number N
//   expect var NAME = VALUE    the variable NAME exists and holds VALUE
//   expect screen TEXT         TEXT was printed since the last input line
//                              was taken (everything behind "screen ")
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"

namespace morvane::walkthrough {

struct Expectation {
    enum class Kind { Location, Variable, Screen };
    Kind kind = Kind::Location;
    // The location number, or the variable's value.
    std::int16_t number = 0;
    // The variable's name.
    std::string name;
    // The text on the screen.
    std::string text;
};

// True when the first word of `line` is "expect", in any letter case.
bool IsExpectationLine(std::string_view line);

// An expectation, or why the line is none.
struct ParsedExpectation {
    std::optional<Expectation> expectation;
    std::string error;
};
ParsedExpectation ParseExpectation(std::string_view line);

// Empty when the expectation holds for `game` and the text `screen`;
// otherwise what was seen instead.
std::optional<std::string> Unmet(const Expectation& expectation, const game::Game& game,
                                 std::string_view screen);

}  // namespace morvane::walkthrough
