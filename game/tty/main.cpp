// morvane-tty: the game in a terminal, and the walkthrough checker.
#include <unistd.h>

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "game/tty/program.h"

int main(int argc, char** argv) {
    // The terminal's character set, for the quest texts and line editing.
    std::setlocale(LC_CTYPE, "");
    const std::vector<std::string> args(argv + 1, argv + argc);
    return morvane::game::tty::RunProgram(args, std::cin, std::cout, std::cerr,
                                          isatty(STDIN_FILENO));
}
