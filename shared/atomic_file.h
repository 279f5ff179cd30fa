// Writing a file so that it is either wholly the old text or wholly the new:
// the bytes go to an unnamed temporary file in the target's folder, which is
// synced, given a short name and renamed over the target; then the folder is
// synced, so the rename survives a crash of the machine.
#pragma once

#include <optional>
#include <string>

namespace morvane::shared {

struct WriteResult {
    bool ok = false;
    std::string error;  // why it failed, for a message to the user
    // Set with a failure that came after the rename: the new file stands,
    // but the folder could not be synced.
    bool replaced = false;
};

// Why `path` cannot be written over, or nothing when it can: it is missing
// (a new file), a regular file, or a symbolic link that ends at one. A FIFO,
// device, socket, folder, link loop or dangling link is refused, with a
// message that names it.
std::optional<std::string> WhyNotWritable(const std::string& path);

// Replaces the file at `path` with `bytes`. A symbolic link stays a link and
// its final target is replaced. An existing file keeps its permissions. On
// any failure before the rename the old file stays as it was and no
// temporary file is left behind; names of up to 255 bytes work, as the
// temporary name is short whatever the target's name.
WriteResult WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace morvane::shared

namespace morvane::shared::atomic_file_testing {

// A seam for fault-injection tests: the `call_number`-th system call the
// writer makes from now on (counting from 1) fails with `error`; 0 turns
// failing off. CallsMade counts the calls since the last FailCall.
void FailCall(int call_number, int error);
int CallsMade();

// Makes the writer act as on a file system without O_TMPFILE.
void PretendNoTmpfile(bool pretend);

// The name the temporary file of a write to `path` gets beside it.
std::string TemporaryNameFor(const std::string& path);

}  // namespace morvane::shared::atomic_file_testing
