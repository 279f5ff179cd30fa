// morvane-tty at a terminal: the player's lines are edited in place and
// kept in a history, so the arrows and Backspace edit instead of arriving
// as escape sequences. The program runs on a pseudo-terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/game/tty/run_tty.h"

namespace morvane::test_support {
namespace {

class PtyProgram {
  public:
    explicit PtyProgram(const std::string& quest_dir) {
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            ::setenv("TERM", "xterm", 1);
            ::execl(MORVANE_TTY_PROGRAM, "morvane-tty", quest_dir.c_str(), "main.txt",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PtyProgram() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            ::close(master_);
    }

    bool Started() const { return pid_ > 0; }

    // Reads until the output ends in `prompt` (a few seconds at most).
    bool WaitFor(const std::string& prompt) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (output_.size() >= prompt.size() &&
                output_.compare(output_.size() - prompt.size(), prompt.size(), prompt) == 0)
                return true;
            if (!ReadSome())
                return false;
        }
        return false;
    }

    void Type(const std::string& keys) {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), ssize_t(keys.size()));
    }

    // Waits for the program to end and returns its exit status.
    int Finish() {
        while (ReadSome()) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& output() const { return output_; }

  private:
    bool ReadSome() {
        pollfd ready{master_, POLLIN, 0};
        if (::poll(&ready, 1, 2000) <= 0)
            return false;
        char chunk[4096];
        const ssize_t got = ::read(master_, chunk, sizeof chunk);
        if (got <= 0)
            return false;
        output_.append(chunk, std::size_t(got));
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    bool exited_ = false;
    std::string output_;
};

TEST(LineEditing, ArrowsRecallEarlierLinesAndBackspaceEdits) {
    TempDir dir;
    const std::string quest = (dir.path() / "lantern").string();
    ASSERT_TRUE(CopyExampleQuest("lantern", quest)) << "run through CTest";
    PtyProgram program(quest);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitFor("menu> ")) << program.output();
    program.Type("new\r");
    ASSERT_TRUE(program.WaitFor("> ")) << program.output();
    program.Type("xyzzy\r");
    ASSERT_TRUE(program.WaitFor("> ")) << program.output();
    program.Type("\x1b[A\r");  // Up, Enter: the line before, again
    ASSERT_TRUE(program.WaitFor("> ")) << program.output();
    program.Type("quitz\x7f\r");  // Backspace takes the "z" back
    ASSERT_TRUE(program.WaitFor("menu> ")) << program.output();
    program.Type("quit\r");
    EXPECT_EQ(program.Finish(), 0);
    const std::string& out = program.output();
    EXPECT_EQ(Occurrences(out, "Unknown command \"xyzzy\""), 2) << out;
    EXPECT_EQ(out.find("Unknown command \"?"), std::string::npos) << out;
    EXPECT_EQ(out.find("Unknown command \"quit"), std::string::npos) << out;
    EXPECT_EQ(Occurrences(out, "Main Menu"), 2) << out;
}

}  // namespace
}  // namespace morvane::test_support
