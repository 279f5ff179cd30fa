// The text behind the program's name, as the game's start-up reads it.
#pragma once

#include <string>

namespace morvane::game::windows {

// The program's arguments (argv[1] on) joined with one blank, byte for byte:
// "lantern main.txt" whether the shell handed over one argument or two.
std::string CommandLineOf(int argc, const char* const* argv);

}  // namespace morvane::game::windows
