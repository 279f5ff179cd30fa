// morvane-publish: a quest as a web page.
#include <iostream>
#include <string>
#include <vector>

#include "publish/program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return morvane::publish::RunProgram(args, "/proc/self/exe", std::cout, std::cerr);
}
