/*
 * Hands every argument after the program name to the command dispatcher.
 */
#include <iostream>

#include "check/subcommands.h"

int main(int argc, char** argv) {
    const morvane::check::Args args(argv + 1, argv + argc);
    return morvane::check::RunCheckProgram(args, std::cout, std::cerr);
}
