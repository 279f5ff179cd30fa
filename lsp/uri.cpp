/*
 * Converts between file: URIs and absolute paths. PathOfUri strips the scheme and an optional
 * localhost authority, percent-decodes up to any query or fragment, and normalizes the path
 * lexically. UriOfPath percent-encodes every byte outside a small set. The two are not exact
 * inverses: UriOfPath keeps the path as given, while PathOfUri returns it normalized.
 */
#include "lsp/uri.h"

#include <cctype>
#include <filesystem>

namespace morvane::lsp {

namespace {

constexpr std::string_view kFileScheme = "file://";

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PathOfUri(const std::string& uri) {
    if (uri.compare(0, kFileScheme.size(), kFileScheme) != 0)
        return std::nullopt;
    std::string path;
    // "file:///p" (empty authority) and "file://localhost/p".
    std::string_view rest = std::string_view(uri).substr(kFileScheme.size());
    // Only the literal lower-case "localhost" is removed; any other authority stays and, since it
    // does not start with "/", makes the result empty.
    if (rest.substr(0, 9) == "localhost")
        rest.remove_prefix(9);
    for (std::size_t at = 0; at < rest.size(); ++at) {
        // A "%" not followed by two hex digits is kept as it is.
        if (rest[at] == '%' && at + 2 < rest.size() && HexValue(rest[at + 1]) >= 0 &&
            HexValue(rest[at + 2]) >= 0) {
            path += static_cast<char>(HexValue(rest[at + 1]) * 16 + HexValue(rest[at + 2]));
            at += 2;
        } else if (rest[at] == '?' || rest[at] == '#') {
            break;
        } else {
            path += rest[at];
        }
    }
    // A decoded "%00" would put a NUL byte into the path, and such a path is refused.
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
        return std::nullopt;
    return std::filesystem::path(path).lexically_normal().string();
}

std::string UriOfPath(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri(kFileScheme);
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            // Each other byte becomes "%" and two upper-case hex digits; a space (0x20) gives
            // "%20".
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

}  // namespace morvane::lsp
