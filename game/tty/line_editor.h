// Line editing and history for a player typing at a terminal, through
// libedit's readline interface: the arrows move in the line and through
// the earlier lines, instead of arriving as escape sequences.
#pragma once

#include <optional>
#include <string>

namespace morvane::game::tty {

class LineEditor {
  public:
    LineEditor();
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Shows `prompt`, lets the player edit a line and returns it; empty at
    // the end of the input (Ctrl+D on an empty line). Lines that are not
    // blank join the history, unless they repeat the line before.
    std::optional<std::string> ReadLine(const std::string& prompt);
};

}  // namespace morvane::game::tty
