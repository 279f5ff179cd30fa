// The program morvane-tty: its command line, and one whole run on the
// streams it is given.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shared/command_line_options.h"
#include "walkthrough/console.h"
#include "walkthrough/replay_observer.h"

namespace morvane::game::tty {

using walkthrough::ReplayObserver;

struct TtyOptions : shared::StandardOptions {
    // --seed N: every play window seeds the random generator with N instead
    // of the seconds since midnight (or the walkthrough's seed line).
    std::optional<double> seed;
    std::string seed_text;  // N as typed
    // --check FILE: the input comes from FILE, and the first expectation
    // that fails ends the run.
    std::optional<std::string> walkthrough;
    // The quest folder and the main file, when the arguments name a quest.
    std::optional<std::string> quest_dir;
    std::optional<std::string> main_file;
    // --raw: quest texts go out as their bytes, not in the terminal's
    // character set.
    bool raw = false;
    // --lang LANG: the quest is played in the translation
    // translations/LANG.po of its folder.
    std::optional<std::string> language;
    // --map-svg FILE: when the run ends, the map of the last game played is
    // drawn into FILE.
    std::optional<std::string> map_svg;
};

// The options, or why the command line is wrong.
shared::OptionsOrError<TtyOptions> ParseOptions(const std::vector<std::string>& args);

// The command line's help text.
std::string Usage();

// "morvane-tty VERSION", for --version.
std::string VersionLine();

// The exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitExpectationFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutputFailed = 3;   // standard output could not be written
inline constexpr int kExitOutOfMemory = 4;    // an input line too long to hold
inline constexpr int kExitMapNotWritten = 5;  // --map-svg could not draw or write its file

// Runs the program with the arguments behind its name: plays from `in`, or
// from the walkthrough, writes the game to `out` and reports to `err`.
// `input_is_terminal` tells whether the player types at a terminal (which
// shows the typed lines itself): the lines are then read with line editing
// from standard input instead of `in`. Quest texts go out in the character
// set of the current locale (LC_CTYPE), unless --raw. Returns the exit
// status. `observer`, when given, watches the game (morvane-check coverage
// replays walkthroughs through here).
// (In game/tty/terminal_program.cpp, with the terminal's line editor.)
int RunProgram(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err, bool input_is_terminal, ReplayObserver* observer = nullptr);

// Makes what reads the player's lines at a terminal, when a run needs it.
using LineReaderMaker = std::function<walkthrough::Console::LineReader()>;

// RunProgram without the terminal's line editor, for the tools that replay
// walkthroughs (morvane-check coverage, the studio) and so need not link it:
// with `make_reader` empty the lines come from `in`; else from what it makes.
int RunProgramReading(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err, const LineReaderMaker& make_reader,
                      ReplayObserver* observer = nullptr);

}  // namespace morvane::game::tty
