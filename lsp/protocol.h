// The protocol's JSON shapes the server builds and reads, with
// nlohmann::json: ranges and positions, locations, and the error codes of
// JSON-RPC and the Language Server Protocol.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "language/language.h"
#include "language/text_map.h"
#include "lsp/uri.h"

namespace morvane::lsp {

// The server speaks of what the language core answers.
using namespace morvane::language;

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

inline Json ToJson(const Range& range) {
    return Json{{"start", ToJson(range.start)}, {"end", ToJson(range.end)}};
}

inline Range RangeFrom(const Json& json) {
    return {PositionFrom(json.at("start")), PositionFrom(json.at("end"))};
}

inline Json ToJson(const Location& location) {
    return Json{{"uri", UriOfPath(location.path)}, {"range", ToJson(location.range)}};
}

inline Json ToJson(const Diagnostic& diagnostic) {
    int severity = 3;  // information
    if (diagnostic.severity == quest::Severity::Error)
        severity = 1;
    else if (diagnostic.severity == quest::Severity::Warning)
        severity = 2;
    return Json{{"range", ToJson(diagnostic.range)},
                {"severity", severity},
                {"code", diagnostic.code},
                {"source", "morvane-check"},
                {"message", diagnostic.message}};
}

// The range of bytes [begin, end) of a file.
inline Json RangeOf(const TextMap& map, std::size_t begin, std::size_t end) {
    return ToJson(map.RangeOf(begin, end));
}

// JSON text of a value; quest bytes that are not UTF-8 never get this far,
// but a stray one is replaced rather than stopping the server.
inline std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace morvane::lsp
