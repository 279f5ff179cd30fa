// morvane-check run in-process, as the tests of its subcommands run it:
// the exit status and what it wrote to standard output and error.
#pragma once

#include <sstream>
#include <string>

#include "check/subcommands.h"

namespace morvane::check {

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CommandRun Check(const Args& args) {
    std::ostringstream out;
    std::ostringstream err;
    CommandRun run;
    run.status = RunCheckProgram(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace morvane::check
