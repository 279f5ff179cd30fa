/*
 * Reads and writes the protocol's frames. ReadMessage gathers a header block line by line, takes
 * the Content-Length from it and reads exactly that many body bytes, telling apart a message, an
 * oversized one, a bad header block and the end of the stream. WriteMessage frames one body and
 * flushes it. FrameWriter queues bodies from any thread and lets its own thread write them one at
 * a time, in the order Send queued them, so WriteMessage runs on that one thread only.
 */
#include "lsp/transport.h"

#include <cctype>
#include <charconv>

namespace morvane::lsp {

namespace {

// One header line without its break; false at the end of the stream.
// Lines longer than a header can sensibly be are cut, not kept whole.
bool ReadHeaderLine(std::istream& in, std::string& line) {
    // Bytes past this many are read and dropped, so an endless header line cannot grow the string
    // without bound; the line feed still ends the line.
    constexpr std::size_t kLongestHeader = 4096;
    line.clear();
    for (;;) {
        const int c = in.get();
        // A last line cut off by the end of the stream still counts when it holds bytes; an empty
        // one reports the end.
        if (c == std::char_traits<char>::eof())
            return !line.empty();
        if (c == '\n')
            break;
        if (line.size() < kLongestHeader)
            line += static_cast<char>(c);
    }
    // Only a CR right before the LF is dropped, so both "\r\n" and a bare "\n" end a line.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text's byte is lowered, so `prefix` must be given in lower case;
        // "Content-Length:" and "CONTENT-LENGTH:" both match kLength.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

ReadResult ReadMessage(std::istream& in, std::string& body, std::size_t limit) {
    constexpr std::string_view kLength = "content-length:";
    std::string line;
    bool any = false;
    bool valid = false;
    unsigned long long length = 0;
    while (ReadHeaderLine(in, line)) {
        if (line.empty()) {
            if (!any)
                continue;  // stray blank lines between messages
            break;
        }
        any = true;
        if (StartsWithNoCase(line, kLength)) {
            std::size_t at = kLength.size();
            while (at < line.size() && line[at] == ' ')
                ++at;
            const char* end = line.data() + line.size();
            const auto [stop, error] = std::from_chars(line.data() + at, end, length);
            // The number must run to the end of the line: "12 " or "12x" leaves valid false. When
            // a block repeats the header, the last line decides.
            valid = error == std::errc() && stop == end;
        }
    }
    if (!any)
        return ReadResult::End;
    if (!valid)
        return in ? ReadResult::BadHeader : ReadResult::End;
    if (length > limit) {
        // The body is skipped without being stored, so an oversized message costs no memory; a
        // stream that ends inside it leaves `in` failed and is reported as End.
        in.ignore(static_cast<std::streamsize>(length));
        return in ? ReadResult::TooLarge : ReadResult::End;
    }
    body.resize(static_cast<std::size_t>(length));
    in.read(body.data(), static_cast<std::streamsize>(length));
    // A body cut short by the end of the stream is not a message.
    if (static_cast<std::size_t>(in.gcount()) != length)
        return ReadResult::End;
    return ReadResult::Message;
}

void WriteMessage(std::ostream& out, const std::string& body) {
    const std::string header = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    out.flush();
}

FrameWriter::FrameWriter(std::ostream& out) : out_(out), thread_([this] { Write(); }) {}

FrameWriter::~FrameWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    queued_.notify_all();
    thread_.join();
}

void FrameWriter::Send(std::string body) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bodies_.push_back(std::move(body));
    }
    queued_.notify_all();
}

void FrameWriter::Write() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Wakes only for a queued body or for closing; once closing, the loop keeps writing until
        // the queue is empty, which is how the destructor writes everything queued.
        queued_.wait(lock, [this] { return closing_ || !bodies_.empty(); });
        if (bodies_.empty())
            return;  // closing, and everything written
        std::string body = std::move(bodies_.front());
        bodies_.pop_front();
        // The lock is released while writing, so Send never waits on slow output.
        lock.unlock();
        WriteMessage(out_, body);
        lock.lock();
    }
}

}  // namespace morvane::lsp
