// Feeds arbitrary text to the condition language and the step language of a
// small quest: a condition on the first line, a step behind it. Nothing may
// crash, hang or read out of bounds, whatever the text.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/conditions.h"
#include "game/game.h"
#include "tests/support/null_screen.h"

namespace {

using morvane::game::Game;
using morvane::game::GameState;
using morvane::test_support::NullScreen;

const char kMainFile[] =
    "<HEADER>\r\nName=Fuzz\r\nBPSlots= 3\r\nVarShowed=gold\r\nVarPt=gold\r\nMaxPt=9\r\n"
    "<RESFILES>\r\nNum= 0\r\n<VARIABLES>\r\nNum= 4\r\n"
    "Var 1A=gold\r\nVar 1N=5\r\nVar 2A=key\r\nVar 2N=1\r\nVar 3A=a\r\nVar 3N=-3\r\n"
    "Var 4A=gold\r\nVar 4N=32767\r\n<END>\r\n"
    "<LOC_ 1>\r\nTitle=Start\r\nActNum= 1\r\nActn_ 1=Go\r\n<LOC_ 2>\r\nTitle=Item\r\n";

// One quest folder and one game for the whole run.
struct Fixture {
    Fixture() {
        char name[] = "/tmp/morvane-fuzz-XXXXXX";
        folder = mkdtemp(name);
        std::ofstream(folder + "/main.txt", std::ios::binary) << kMainFile;
        game.OpenQuest(folder, "main.txt");
        game.RunQuest();
        start = game.State();
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string folder;
    NullScreen screen;
    Game game{screen, morvane::game::MakeDefaultRandom(), [] { return 0.0; }};
    GameState start;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    fixture.game.State() = fixture.start;  // each input starts from the same game
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t line_end = input.find('\n');
    const std::string condition = input.substr(0, line_end);
    const std::string step = line_end == std::string::npos ? input : input.substr(line_end + 1);
    // The condition against fixed values (the language alone), the step
    // against the game (its lookups read the quest files).
    morvane::game::CheckCondition(condition, [](const std::string& name) -> std::int16_t {
        return static_cast<std::int16_t>(name.size() % 7) - 3;
    });
    fixture.game.DoStep(step);
    // Whatever the step did, the tables keep their sizes.
    const GameState& state = fixture.game.State();
    if (state.Vars.size() != 4 || state.Backpack.size() != 3)
        __builtin_trap();
    return 0;
}
