// Start-up of the game program: the quest named on the command line.
#pragma once

#include <string>

namespace morvane::game {

struct QuestChoice {
    std::string QuestDir;
    std::string MainFile;
};

// The command line "DIR FILE": the directory is the text ahead of the first
// blank, the main file the text behind it with every further blank removed
// ("D:/q main file.txt" gives "D:/q" and "mainfile.txt").
QuestChoice SplitCommandLine(const std::string& command_line);

}  // namespace morvane::game
