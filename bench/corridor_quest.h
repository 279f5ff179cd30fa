// A generated quest for the explorer's figures: 2,000 locations with a few
// flag variables: a corridor with side passages, a switch for each flag
// somewhere along it, and a win at its end once the first three switches
// are thrown. Its states number the locations times two to the flags.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvane::bench {

inline constexpr int kLocations = 2000;

// The eight exits in the order of a location block.
const char* const kExits[8] = {"N", "NW", "W", "SW", "S", "SE", "E", "NE"};

inline std::string LocationBlock(int number, int flags) {
    std::string block =
        "<LOC_ " + std::to_string(number) + ">\r\nTitle=Room " + std::to_string(number) + "\r\n";
    // North and south along the corridor, east to a side passage further on.
    const int exits[8] = {
        number < kLocations ? number + 1 : 0, 0, 0, 0, number > 1 ? number - 1 : 0, 0,
        (number * 7) % kLocations + 1,        0};
    for (int i = 0; i < 8; ++i)
        block += std::string(kExits[i]) + "=" + std::to_string(exits[i]) + "\r\n";
    // A switch every kLocations / flags rooms; the win in the last room.
    const int spacing = kLocations / flags;
    const bool has_switch = number % spacing == spacing / 2;
    const int flag = (number / spacing) % flags + 1;
    const bool last = number == kLocations;
    const int actions = (has_switch ? 1 : 0) + (last ? 1 : 0);
    block += "ActNum= " + std::to_string(actions) + "\r\nTextNum= 2\r\n";
    int action = 0;
    std::string sections;
    if (has_switch) {
        ++action;
        block += "YslA " + std::to_string(action) + "=f" + std::to_string(flag) + "=0\r\nActn_ " +
                 std::to_string(action) + "=Throw switch " + std::to_string(flag) + "\r\n";
        sections += "<ACT_ " + std::to_string(number) + "_ " + std::to_string(action) +
                    ">\r\nSteps= 2\r\nS 1=$f" + std::to_string(flag) + "=1\r\nS 2=MClunk.\r\n";
    }
    if (last) {
        ++action;
        // A joined condition takes three parts at most: the first three
        // switches open the door, the others only change the texts.
        block += "YslA " + std::to_string(action) + "=f1=1&f2=1@f3=1\r\nActn_ " +
                 std::to_string(action) + "=Open the last door\r\n";
        sections += "<ACT_ " + std::to_string(number) + "_ " + std::to_string(action) +
                    ">\r\nSteps= 1\r\nS 1=W\r\n";
    }
    block += "Ysl 1=\r\nText 1=A plain room of the corridor./\r\nYsl 2=f" + std::to_string(flags) +
             "=1\r\nText 2=A hum fills the air.\r\n";
    return block + sections;
}

// Writes the quest into a new folder and returns the folder.
inline std::string WriteCorridorQuest(int flags, int files) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    const std::filesystem::path dir = pattern;
    std::ofstream main(dir / "main.txt", std::ios::binary);
    main
        << "<HEADER>\r\nName=Corridor\r\nAuthor=bench\r\nBPSlots= 0\r\nVarShowed=f1\r\nVarPt=f1\r\n"
           "MaxPt=1\r\nAbout=\r\n<RESFILES>\r\nNum= "
        << files << "\r\n";
    for (int file = 1; file <= files; ++file)
        main << "Res " << file << "=rooms" << file << ".txt\r\n";
    main << "<VARIABLES>\r\nNum= " << flags << "\r\n";
    for (int f = 1; f <= flags; ++f)
        main << "Var " << f << "A=f" << f << "\r\nVar " << f << "N=0\r\n";
    main << "<END>\r\n";
    std::vector<std::ofstream> rooms;
    for (int file = 1; file <= files; ++file)
        rooms.emplace_back(dir / ("rooms" + std::to_string(file) + ".txt"), std::ios::binary);
    for (int number = 1; number <= kLocations; ++number)
        rooms[(number - 1) * files / kLocations] << LocationBlock(number, flags);
    return dir.string();
}

}  // namespace morvane::bench
