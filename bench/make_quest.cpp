// make_quest: writes a large generated quest and a walk through it.
//   make_quest DIR [LOCATIONS [FILES [TEXTS [ACTIONS [STEPS [MOVES]]]]]]
// writes DIR/main.txt, DIR/res*.txt and DIR/walk.txt (MOVES compass moves as
// morvane-tty input), then prints the quest's size. The 36 MB quest of the
// manual's measurements (docs/benchmarks.md) is `make_quest DIR 20000 200`.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/quest_generator.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 8) {
        std::cerr
            << "usage: make_quest DIR [LOCATIONS [FILES [TEXTS [ACTIONS [STEPS [MOVES]]]]]]\n";
        return 2;
    }
    morvane::bench::QuestShape shape;
    int moves = 200;
    int* const numbers[] = {&shape.locations, &shape.files, &shape.texts,
                            &shape.actions,   &shape.steps, &moves};
    for (int arg = 2; arg < argc; ++arg) {
        try {
            *numbers[arg - 2] = std::stoi(argv[arg]);
        } catch (const std::exception&) {
            std::cerr << "make_quest: not a number: " << argv[arg] << "\n";
            return 2;
        }
        if (*numbers[arg - 2] < 1 || (arg - 2 <= 4 && *numbers[arg - 2] > 32767)) {
            std::cerr << "make_quest: out of range: " << argv[arg] << "\n";
            return 2;
        }
    }
    if (shape.files > shape.locations) {
        std::cerr << "make_quest: more files than locations\n";
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    const std::size_t bytes = morvane::bench::WriteQuest(dir, shape);
    std::ofstream(dir + "/walk.txt", std::ios::binary) << morvane::bench::WalkInput(moves);
    std::cout << dir << ": " << shape.locations << " locations in " << shape.files
              << " resource files, " << bytes << " bytes; walk.txt: " << moves << " moves\n";
    return 0;
}
