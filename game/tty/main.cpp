// morvane-tty: the game in a terminal, and the walkthrough checker.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "game/tty/program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return morvane::tty::RunProgram(args, std::cin, std::cout, std::cerr, isatty(STDIN_FILENO));
}
