// The program morvane-publish: turns a quest into a web page that plays it
// with the game's own engine.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shared/command_line_options.h"

namespace morvane::publish {

struct PublishOptions : shared::StandardOptions {
    std::string quest_dir;
    std::string main_file;
    std::string out_dir;
    // --single-file: one HTML file, OUT_DIR/index.html, holding everything.
    bool single_file = false;
    // --force: publish even when lint finds errors.
    bool force = false;
    // --engine DIR: where the built page and web engine are.
    std::optional<std::string> engine_dir;
};

shared::OptionsOrError<PublishOptions> ParseOptions(const std::vector<std::string>& args);

std::string Usage();

inline constexpr int kExitOk = 0;
inline constexpr int kExitLintErrors = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFailed = 3;     // the engine or a file could not be read or written
inline constexpr int kExitCancelled = 4;  // stopped by the caller: nothing was written

// How a caller on another thread follows a run and stops it. Between two
// files the run calls `progress` with the files written so far and the
// files it writes in all (0 in all while it still reads and checks the
// quest), then stops when `cancel` is set. The page is made in a folder of
// its own beside the output and moved into place at the end, so a run
// stopped or failed leaves the output as it was.
struct PublishControl {
    std::function<void(std::size_t done, std::size_t total)> progress;
    const std::atomic<bool>* cancel = nullptr;
};

// Runs the program with the arguments behind its name; `program_path` is
// where it runs from (to find the installed web engine beside it).
int RunProgram(const std::vector<std::string>& args, const std::string& program_path,
               std::ostream& out, std::ostream& err,
               const PublishControl& control = PublishControl());

}  // namespace morvane::publish
