// The language server as an editor runs it: the program on pipes. The
// author edits quickly while explorations finish on the server's worker;
// every frame that comes out must be whole (a header, then exactly its
// JSON) and every request answered.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <ext/stdio_filebuf.h>
#include <functional>
#include <istream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "lsp/transport.h"
#include "tests/check/lsp_session.h"

extern char** environ;

namespace {

using morvane::lsp::Json;
using morvane::lsp::UriOfPath;
using morvane::test_support::CrLfLines;
using morvane::test_support::TempDir;

// The program with its standard input and output on pipes.
class ServerProcess {
  public:
    ServerProcess() {
        int in[2], out[2];
        EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        char program[] = MORVANE_CHECK_PROGRAM;
        char lsp[] = "lsp";
        char* argv[] = {program, lsp, nullptr};
        EXPECT_EQ(::posix_spawn(&pid_, program, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        to_server_ = in[1];
        from_server_ = out[0];
    }
    ~ServerProcess() {
        if (to_server_ >= 0)
            ::close(to_server_);
        ::close(from_server_);
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }

    void Send(const Json& message) {
        const std::string body = message.dump();
        const std::string frame =
            "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        for (std::size_t done = 0; done < frame.size();) {
            const ssize_t wrote = ::write(to_server_, frame.data() + done, frame.size() - done);
            ASSERT_GT(wrote, 0);
            done += static_cast<std::size_t>(wrote);
        }
    }
    void CloseInput() {
        ::close(to_server_);
        to_server_ = -1;
    }
    int Output() const { return from_server_; }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = 0;
    int to_server_ = -1;
    int from_server_ = -1;
};

// Reads every frame the server writes, on a thread of its own, and keeps
// the messages and the frames that were not whole.
class FrameReader {
  public:
    explicit FrameReader(int fd) : thread_([this, fd] { Read(fd); }) {}
    ~FrameReader() { thread_.join(); }

    // Waits until a message that `wanted` accepts has come after message
    // number `after`; false when the output ended first.
    template <typename Wanted>
    bool WaitFor(std::size_t after, Wanted wanted) {
        std::unique_lock<std::mutex> lock(mutex_);
        std::size_t seen = after;
        for (;;) {
            for (; seen < messages_.size(); ++seen) {
                if (wanted(messages_[seen]))
                    return true;
            }
            if (ended_)
                return false;
            arrived_.wait(lock);
        }
    }
    std::size_t Count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_.size();
    }
    std::vector<Json> Messages() {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }
    std::vector<std::string> Broken() {
        std::lock_guard<std::mutex> lock(mutex_);
        return broken_;
    }

  private:
    void Read(int fd) {
        __gnu_cxx::stdio_filebuf<char> buffer(::dup(fd), std::ios::in);
        std::istream in(&buffer);
        std::string body;
        for (;;) {
            const auto result = morvane::lsp::ReadMessage(in, body);
            std::lock_guard<std::mutex> lock(mutex_);
            if (result == morvane::lsp::ReadResult::End)
                break;
            if (result != morvane::lsp::ReadResult::Message) {
                broken_.push_back("a frame without a valid header");
                continue;
            }
            try {
                messages_.push_back(Json::parse(body));
            } catch (const Json::exception&) {
                broken_.push_back(body.substr(0, 80));
            }
            arrived_.notify_all();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        arrived_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Json> messages_;
    std::vector<std::string> broken_;
    bool ended_ = false;
    std::thread thread_;
};

// A quest whose second location is unreachable until an exit opens to it:
// the exploration's finding comes and goes with the edits.
struct StressQuest {
    StressQuest() {
        main = dir.Write("main.txt", CrLfLines({"<HEADER>", "BPSlots= 1", "<RESFILES>", "Num= 1",
                                                "Res 1=loc.txt", "<VARIABLES>", "Num= 1",
                                                "Var 1A=coins", "Var 1N=0", "<END>"}));
        closed = Text("N=0");
        open = Text("N=2");
        loc = dir.Write("loc.txt", closed);
    }
    static std::string Text(const std::string& north) {
        std::vector<std::string> lines{"<LOC_ 1>", "Title=Start", north};
        for (const char* exit : {"NW=0", "W=0", "SW=0", "S=0", "SE=0", "E=0", "NE=0"})
            lines.push_back(exit);
        lines.insert(lines.end(),
                     {"ActNum= 1", "TextNum= 0", "YslA 1=coins<3", "Actn_ 1=Dig", "<ACT_ 1_ 1>",
                      "Steps= 1", "S 1=#coins+1", "<LOC_ 2>", "Title=Away", "N=1"});
        for (const char* exit : {"NW=0", "W=0", "SW=0", "S=0", "SE=0", "E=0", "NE=0"})
            lines.push_back(exit);
        lines.insert(lines.end(), {"ActNum= 1", "TextNum= 0", "YslA 1=coins>2", "Actn_ 1=Win",
                                   "<ACT_ 2_ 1>", "Steps= 1", "S 1=W"});
        return CrLfLines(lines);
    }

    TempDir dir;
    std::string main, loc, closed, open;
};

bool UnreachablePublished(const Json& message, const std::string& uri) {
    if (message.value("method", "") != "textDocument/publishDiagnostics" ||
        message["params"]["uri"] != uri)
        return false;
    for (const Json& diagnostic : message["params"]["diagnostics"]) {
        if (diagnostic["code"] == "unreachable-location")
            return true;
    }
    return false;
}

// The author's session: opens the quest, then edits quickly (with a
// hover after each edit), pausing now and then until the exploration of a
// text has published its finding, so that the publishing of explorations
// meets the next edits; ends with shutdown and exit. Returns the number of
// requests sent. `channel` has Send(Json), Count() and WaitFor(after, wanted).
template <typename Channel>
int EditQuickly(Channel& channel, const StressQuest& quest, int edits) {
    const std::string uri = UriOfPath(quest.loc);
    int id = 0;
    channel.Send(
        {{"jsonrpc", "2.0"},
         {"id", ++id},
         {"method", "initialize"},
         {"params",
          {{"rootUri", UriOfPath(quest.dir.path().string())},
           {"initializationOptions", {{"exploreDelayMs", 0}, {"exploreMaxStates", 500}}}}}});
    channel.Send({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}});
    channel.Send(
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/didOpen"},
         {"params",
          {{"textDocument",
            {{"uri", uri}, {"languageId", "morvane"}, {"version", 1}, {"text", quest.closed}}}}}});
    for (int version = 2; version < edits; ++version) {
        const bool closed = version % 2 == 0;
        const std::size_t before = channel.Count();
        channel.Send({{"jsonrpc", "2.0"},
                      {"method", "textDocument/didChange"},
                      {"params",
                       {{"textDocument", {{"uri", uri}, {"version", version}}},
                        {"contentChanges",
                         Json::array({{{"text", closed ? quest.closed : quest.open}}})}}}});
        channel.Send(
            {{"jsonrpc", "2.0"},
             {"id", ++id},
             {"method", "textDocument/hover"},
             {"params",
              {{"textDocument", {{"uri", uri}}}, {"position", {{"line", 12}, {"character", 8}}}}}});
        if (closed && version % 6 == 0) {
            EXPECT_TRUE(channel.WaitFor(
                before, [&uri](const Json& message) { return UnreachablePublished(message, uri); }))
                << "the exploration of version " << version << " published nothing";
        }
    }
    channel.Send({{"jsonrpc", "2.0"}, {"id", ++id}, {"method", "shutdown"}});
    channel.Send({{"jsonrpc", "2.0"}, {"method", "exit"}});
    return id;
}

// Every request answered once.
void ExpectAnswered(const std::vector<Json>& messages, int requests) {
    std::set<int> answered;
    for (const Json& message : messages) {
        if (message.contains("id") && message["id"].is_number_integer())
            answered.insert(message["id"].get<int>());
    }
    EXPECT_EQ(static_cast<int>(answered.size()), requests);
}

TEST(LspStress, EveryFrameIsWholeWhileExplorationsFinishDuringQuickEdits) {
    StressQuest quest;
    ServerProcess server;
    FrameReader reader(server.Output());
    struct Channel {
        ServerProcess& server;
        FrameReader& reader;
        void Send(const Json& message) { server.Send(message); }
        std::size_t Count() { return reader.Count(); }
        bool WaitFor(std::size_t after, const std::function<bool(const Json&)>& wanted) {
            return reader.WaitFor(after, wanted);
        }
    } channel{server, reader};
    const int requests = EditQuickly(channel, quest, 1000);
    server.CloseInput();
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_FALSE(reader.WaitFor(0, [](const Json&) { return false; }));  // to the end
    EXPECT_EQ(reader.Broken(), std::vector<std::string>{});
    ExpectAnswered(reader.Messages(), requests);
}

// An output stream that records which threads call into it, and what it
// was given.
class RecordingBuffer : public std::streambuf {
  public:
    std::set<std::thread::id> Threads() {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }
    // The messages of the whole frames written so far, and whether any
    // frame was broken.
    std::vector<Json> Messages(bool* broken = nullptr) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::istringstream in(bytes_);
        std::vector<Json> messages;
        std::string body;
        for (;;) {
            const auto result = morvane::lsp::ReadMessage(in, body);
            if (result == morvane::lsp::ReadResult::End)
                break;
            try {
                if (result != morvane::lsp::ReadResult::Message)
                    throw std::runtime_error("no frame");
                messages.push_back(Json::parse(body));
            } catch (const std::exception&) {
                if (broken)
                    *broken = true;
            }
        }
        return messages;
    }

  protected:
    int_type overflow(int_type c) override {
        std::lock_guard<std::mutex> lock(mutex_);
        threads_.insert(std::this_thread::get_id());
        if (c != traits_type::eof())
            bytes_ += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        std::lock_guard<std::mutex> lock(mutex_);
        threads_.insert(std::this_thread::get_id());
        bytes_.append(text, static_cast<std::size_t>(size));
        return size;
    }
    int sync() override {
        std::lock_guard<std::mutex> lock(mutex_);
        threads_.insert(std::this_thread::get_id());
        return 0;
    }

  private:
    std::mutex mutex_;
    std::set<std::thread::id> threads_;
    std::string bytes_;
};

// The server's loop in-process, on standard input as the program has it:
// an input stream tied to the output, as std::cin is to std::cout. One
// thread alone may write (and flush) the output.
TEST(LspStress, OneThreadAloneTouchesTheOutput) {
    StressQuest quest;
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    RecordingBuffer recording;
    std::ostream out(&recording);
    int status = -1;
    std::thread loop([&] {
        __gnu_cxx::stdio_filebuf<char> buffer(input[0], std::ios::in);
        std::istream in(&buffer);
        in.tie(&out);
        status = morvane::lsp::ServeLsp(in, out);
    });
    struct Channel {
        int fd;
        RecordingBuffer& recording;
        void Send(const Json& message) {
            const std::string body = message.dump();
            const std::string frame =
                "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
            ASSERT_EQ(::write(fd, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
        }
        std::size_t Count() { return recording.Messages().size(); }
        bool WaitFor(std::size_t after, const std::function<bool(const Json&)>& wanted) {
            // The server publishes on its own time; the reading waits for it.
            for (;;) {
                const std::vector<Json> messages = recording.Messages();
                for (std::size_t i = after; i < messages.size(); ++i) {
                    if (wanted(messages[i]))
                        return true;
                }
                std::this_thread::yield();
            }
        }
    } channel{input[1], recording};
    const int requests = EditQuickly(channel, quest, 60);
    ::close(input[1]);
    loop.join();
    EXPECT_EQ(status, 0);
    bool broken = false;
    ExpectAnswered(recording.Messages(&broken), requests);
    EXPECT_FALSE(broken);
    EXPECT_EQ(recording.Threads().size(), 1u);
}

}  // namespace
