// The protocol's framing over a byte stream: each message is a header
// block ("Content-Length: N", optionally "Content-Type: ...", each line
// ended by CR LF, an empty line closing the block) and N bytes of JSON.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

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

}  // namespace morvane::lsp
