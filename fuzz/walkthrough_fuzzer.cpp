// The walkthrough reader of morvane-tty on any lines: commands, answers and
// "expect" lines played against a small quest. Nothing may crash or hang,
// and nothing the program prints may hold a control character that steers
// a terminal. The quest has no save step: a file name typed by the fuzzer
// must never be written.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/tty/program.h"
#include "tests/support/terminal_steering.h"

namespace {

const char kMainFile[] =
    "<HEADER>\r\nName=Fuzz\r\nAuthor=Me\r\nBPSlots= 2\r\nVarShowed=gold\r\nVarPt=gold\r\n"
    "MaxPt=9\r\nAbout=A quest\r\n<RESFILES>\r\nNum= 0\r\n<VARIABLES>\r\nNum= 2\r\n"
    "Var 1A=gold\r\nVar 1N=5\r\nVar 2A=key\r\nVar 2N=0\r\n<END>\r\n"
    "<LOC_ 1>\r\nTitle=Start\r\nN= 2\r\nTextNum= 1\r\nText 1=A room\r\nActNum= 2\r\n"
    "Actn_ 1=Take\r\nActn_ 2=Win\r\n<ACT_ 1_ 1>\r\nSteps= 2\r\nS 1=* 2\r\nS 2=$key=1\r\n"
    "<ACT_ 1_ 2>\r\nSteps= 1\r\nS 1=W\r\n<LOC_ 2>\r\nTitle=Key\r\nS= 1\r\n";

struct QuestFolder {
    QuestFolder() {
        char name[] = "/tmp/morvane-fuzz-walk-XXXXXX";
        path = mkdtemp(name);
        std::ofstream(path + "/main.txt", std::ios::binary) << kMainFile;
    }
    ~QuestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuestFolder folder;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    morvane::game::tty::RunProgram({"--seed", "1", folder.path, "main.txt"}, in, out, err, false);
    if (morvane::test_support::SteersTerminal(out.str()) ||
        morvane::test_support::SteersTerminal(err.str()))
        __builtin_trap();
    return 0;
}
