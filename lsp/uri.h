// file: URIs, as editors name documents, and the paths they stand for.
// Written here because a URI library is not among the project's
// dependencies and only the file scheme's percent-encoding is needed.
#pragma once

#include <optional>
#include <string>

namespace morvane::lsp {

// The absolute path of a "file://" URI, percent-decoded and made lexically
// normal; empty for another scheme or a relative path.
std::optional<std::string> PathOfUri(const std::string& uri);

// The "file://" URI of an absolute path, with every byte outside the
// unreserved set and "/" percent-encoded.
std::string UriOfPath(const std::string& path);

}  // namespace morvane::lsp
