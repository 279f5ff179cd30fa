// Writing a file so that it is either wholly the old text or wholly the new:
// the bytes go to a temporary file beside the target, which then replaces it.
#pragma once

#include <string>

namespace morvane {

struct WriteResult {
    bool ok = false;
    std::string error;  // why it failed, for a message to the user
};

// Replaces the file at `path` with `bytes`. An existing file keeps its
// permissions. On any failure the old file stays as it was and no temporary
// file is left behind.
WriteResult WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace morvane
