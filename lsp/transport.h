// The protocol's framing over a byte stream: each message is a header
// block ("Content-Length: N", optionally "Content-Type: ...", each line
// ended by CR LF, an empty line closing the block) and N bytes of JSON.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <istream>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace morvane::lsp {

// The largest message taken: room for the largest quest file the game
// reads would be four times the memory of the file as JSON and as text;
// larger messages are read past and answered with an error.
inline constexpr std::size_t kMaxMessageBytes = 64u << 20;

enum class ReadResult {
    Message,    // `body` holds one message
    TooLarge,   // the message was read past without keeping it
    BadHeader,  // a header block without a valid Content-Length, skipped
    End,        // the stream ended
};

ReadResult ReadMessage(std::istream& in, std::string& body, std::size_t limit = kMaxMessageBytes);

// Writes one framed message and flushes it.
void WriteMessage(std::ostream& out, const std::string& body);

// The one writer of a server's output: messages from any thread (the
// answers of the request loop, the findings of the explorer's worker) are
// queued whole and written, framed, by one thread of its own, so no frame
// is ever cut into by another, and nothing else touches the stream (the
// input must not be tied to it: a tied stream is flushed by its reader).
class FrameWriter {
  public:
    explicit FrameWriter(std::ostream& out);
    // Writes what is queued, then ends the thread.
    ~FrameWriter();
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    void Send(std::string body);

  private:
    void Write();

    std::ostream& out_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::string> bodies_;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace morvane::lsp
