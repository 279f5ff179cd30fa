// Start-up of the game program: the quest named on the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvane::game {

struct QuestChoice {
    std::string QuestDir;
    std::string MainFile;
};

// The command line "DIR FILE": the directory is the text ahead of the first
// blank, the main file the text behind it with every further blank removed
// ("D:/q main file.txt" gives "D:/q" and "mainfile.txt").
QuestChoice SplitCommandLine(const std::string& command_line);

// The quest named by the program's arguments (those behind its name): none
// for no argument; the folder and the main file as they stand for two, so a
// folder may hold blanks; one argument, or three and more (a line the shell
// split at its blanks), is the one-line form "DIR FILE": joined with blanks
// and split by SplitCommandLine.
std::optional<QuestChoice> QuestFromArguments(const std::vector<std::string>& args);

}  // namespace morvane::game
