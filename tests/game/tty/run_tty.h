// Runs the built morvane-tty as a process of its own, its standard input a
// script, and hands back what it printed and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::test_support {

struct TtyRun {
    int status = -1;  // the exit status, or -1 when the program did not exit
    std::string out;
    std::string err;
};

// A fixture quest folder kept under tests/fixtures.
inline std::string FixtureQuest(const std::string& name) {
    return (SourceDir() / "tests" / "fixtures" / name).string();
}

class TtyProgram {
  public:
    // Runs the program with `args` and `input` as its standard input, in
    // the folder `cwd` (the test's own when empty).
    TtyRun Run(const std::vector<std::string>& args, const std::string& input,
               const std::string& cwd = {}) const {
        std::string command = cwd.empty() ? "" : "cd " + Quoted(cwd) + " && ";
        command += Quoted(MORVANE_TTY_PROGRAM);
        for (const std::string& arg : args)
            command += " " + Quoted(arg);
        command += " < " + Quoted(io_.Write("stdin.txt", input));
        command += " > " + Quoted(io_.File("stdout.txt"));
        command += " 2> " + Quoted(io_.File("stderr.txt"));
        const int result = std::system(command.c_str());
        TtyRun run;
        if (result != -1 && WIFEXITED(result))
            run.status = WEXITSTATUS(result);
        run.out = ReadBytes(io_.File("stdout.txt"));
        run.err = ReadBytes(io_.File("stderr.txt"));
        return run;
    }

  private:
    // One word for the shell, whatever it holds.
    static std::string Quoted(const std::string& text) {
        std::string quoted = "'";
        for (const char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

    TempDir io_;
};

// The lines of a program's output.
inline std::vector<std::string> OutputLines(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        lines.push_back(out.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// How often `text` occurs in `out`.
inline int Occurrences(const std::string& out, const std::string& text) {
    int count = 0;
    for (std::size_t pos = out.find(text); pos != std::string::npos;
         pos = out.find(text, pos + text.size()))
        ++count;
    return count;
}

}  // namespace morvane::test_support
