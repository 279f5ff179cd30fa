// A generated quest for morvane-check's benchmark and map tests: locations
// in a grid of rows of twenty, joined east-west and north-south (now and
// then one way only), each with conditioned actions and texts and a step
// that moves. Kept apart from the game's big-quest generator on purpose:
// this one exists only for the checker's figures.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::check_bench {

inline constexpr int kGridWidth = 20;
inline constexpr int kGridFiles = 4;
inline constexpr int kGridVariables = 12;

inline void WriteGridLocation(std::ofstream& out, int loc, int locations) {
    using namespace morvane::shared::keys;
    const int column = (loc - 1) % kGridWidth;
    const auto exit = [&](bool open, int target) { return open ? std::to_string(target) : "0"; };
    const bool east = column + 1 < kGridWidth && loc + 1 <= locations;
    const bool south = loc + kGridWidth <= locations;
    out << LocHeader(loc) << "\r\nTitle=Room " << loc << " of the grid\r\n"
        << "N=" << exit(loc > kGridWidth && loc % 7 != 0, loc - kGridWidth) << "\r\n"
        << "NW=0\r\n"
        << "W=" << exit(column > 0, loc - 1) << "\r\n"
        << "SW=0\r\n"
        << "S=" << exit(south, loc + kGridWidth) << "\r\n"
        << "SE=0\r\n"
        << "E=" << exit(east, loc + 1) << "\r\n"
        << "NE=0\r\n"
        << "ActNum= 3\r\nTextNum= 2\r\n";
    const std::string a = "v" + std::to_string(loc % kGridVariables);
    const std::string b = "v" + std::to_string((loc + 5) % kGridVariables);
    out << "YslA 1=" << a << "=" << loc % 4 << "\r\nActn_ 1=Pull the lever\r\n"
        << "YslA 2=" << a << ">1&" << b << ">2\r\nActn_ 2=Open the chest\r\n"
        << "YslA 3=\r\nActn_ 3=Take the lamp\r\n"
        << "Ysl 1=\r\nText 1=A room of the grid./\r\n"
        << "Ysl 2=" << b << "<3\r\nText 2=A draught comes from the north.\r\n";
    out << ActHeader(loc, 1) << "\r\nSteps= 2\r\nS 1=#" << a << "+1\r\nS 2=MClick.\r\n"
        << ActHeader(loc, 2) << "\r\nSteps= 2\r\nS 1=:" << b << "=3:$" << a << "=0\r\nS 2=L"
        << 1 + (loc * 37) % locations << "\r\n"
        << ActHeader(loc, 3) << "\r\nSteps= 1\r\nS 1=*" << 1 + (loc * 11) % locations << "\r\n";
}

// Writes main.txt and kGridFiles resource files into `dir`.
inline void WriteGridQuest(const std::filesystem::path& dir, int locations) {
    std::filesystem::create_directories(dir);
    std::ofstream main(dir / "main.txt", std::ios::binary);
    main << "<HEADER>\r\nName=Grid\r\nAuthor=Bench\r\nBPSlots= 3\r\nVarShowed=v0\r\n"
         << "VarPt=v1\r\nMaxPt=10\r\nAbout=A generated grid.\r\n<RESFILES>\r\nNum="
         << shared::NumberForm(kGridFiles) << "\r\n";
    for (int i = 1; i <= kGridFiles; ++i)
        main << shared::keys::ResKey(i) << "=grid" << i << ".txt\r\n";
    main << "<VARIABLES>\r\nNum=" << shared::NumberForm(kGridVariables) << "\r\n";
    for (int i = 1; i <= kGridVariables; ++i)
        main << shared::keys::VarNameKey(i) << "=v" << i - 1 << "\r\n"
             << shared::keys::VarValueKey(i) << "=0\r\n";
    main << "<END>\r\n";
    const int per_file = (locations + kGridFiles - 1) / kGridFiles;
    for (int i = 1; i <= kGridFiles; ++i) {
        std::ofstream out(dir / ("grid" + std::to_string(i) + ".txt"), std::ios::binary);
        for (int loc = (i - 1) * per_file + 1; loc <= std::min(locations, i * per_file); ++loc)
            WriteGridLocation(out, loc, locations);
    }
}

}  // namespace morvane::check_bench
