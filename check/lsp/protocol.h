// The protocol's JSON shapes the server builds and reads, with
// nlohmann::json: ranges and positions, locations, and the error codes of
// JSON-RPC and the Language Server Protocol.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "check/lsp/text_map.h"

namespace morvane::lsp {

using Json = nlohmann::json;

// The error codes of the protocol's answers (JSON-RPC's and the language
// server protocol's), apart from std::error_code.
namespace protocol_error {
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
inline constexpr int kServerNotInitialized = -32002;
inline constexpr int kRequestFailed = -32803;
}  // namespace protocol_error

// A failed request: answered with its code and message.
struct RequestError {
    int code;
    std::string message;
};

inline Json ToJson(Position position) {
    return Json{{"line", position.line}, {"character", position.character}};
}

inline Position PositionFrom(const Json& json) {
    return {json.at("line").get<int>(), json.at("character").get<int>()};
}

// The range of bytes [begin, end) of a file.
inline Json RangeOf(const TextMap& map, std::size_t begin, std::size_t end) {
    return Json{{"start", ToJson(map.PositionOf(begin))}, {"end", ToJson(map.PositionOf(end))}};
}

// JSON text of a value; quest bytes that are not UTF-8 never get this far,
// but a stray one is replaced rather than stopping the server.
inline std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace morvane::lsp
