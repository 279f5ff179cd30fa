// How the terminal writes what a window would show: the play window, the
// boxes, the main menu, the character and notes windows. Every quest text is
// written as its bytes, but control characters become "?", so that a quest
// cannot steer the terminal.
#pragma once

#include <string>
#include <string_view>

#include "game/game.h"
#include "game/play_view.h"

namespace morvane::walkthrough {

inline constexpr std::string_view kPlayPrompt = "> ";
inline constexpr std::string_view kMenuPrompt = "menu> ";
inline constexpr std::string_view kDirectoryPrompt = "Directory> ";
inline constexpr std::string_view kFilePrompt = "File> ";

inline constexpr std::string_view kPlayCommands =
    "Commands: do N, do \"CAPTION\", do, n, ne, e, se, s, sw, w, nw, look N, about, char, "
    "notes, notes TEXT, "
    "undo, map, quit";
inline constexpr std::string_view kMenuCommands = "Commands: new, load, dir, quit";

// `text` with every control character but the tab made "?": the C0 controls
// and DEL, and the C1 controls (U+0080 to U+009F) written in UTF-8. A byte
// that is not part of UTF-8 (a letter of an 8-bit code page) passes as it is.
std::string Printable(std::string_view text);

// The same for a text of several lines: the line feeds stay.
std::string PrintableLines(std::string_view text);

// One display of a location: a blank line, then "Location: " and the
// caption, the description's lines indented by two blanks, the numbered
// actions and inventory entries, the status and the open exits.
std::string ViewText(const game::PlayView& view);

// "Message [TITLE]: TEXT", or "Warning [TITLE]: TEXT" for a box with a
// warning icon; one line.
std::string MessageLine(std::string_view text, std::string_view title, bool warning);

// The prompts of a yes/no box and of an input box; the answer follows on
// the same line.
std::string QuestionPrompt(std::string_view text, std::string_view title);
std::string InputPrompt(std::string_view prompt, std::string_view title);

// The main menu with the chosen quest's name and author.
std::string MenuText(const game::MenuTexts& menu);

// The quest selection window's heading.
std::string SelectionText();

// The character window.
std::string CharText(const game::CharTexts& labels);

// The notes window's text.
std::string NotesText(std::string_view notes);

// The one-line help for a line that is no command.
std::string UnknownCommandLine(std::string_view line, std::string_view commands);

// A line of its own.
std::string Line(std::string_view text);

}  // namespace morvane::walkthrough
