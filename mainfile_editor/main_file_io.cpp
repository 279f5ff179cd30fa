#include "mainfile_editor/main_file_io.h"

#include <filesystem>
#include <system_error>

#include "shared/text_file.h"

namespace morvane {

namespace {

// Why a file that ReadFileBytes refused cannot be read.
std::string WhyUnreadable(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    switch (status.type()) {
        case std::filesystem::file_type::not_found:
            return "The file " + QuotedName(path) + " does not exist.";
        case std::filesystem::file_type::directory:
            return QuotedName(path) + " is a folder, not a file.";
        case std::filesystem::file_type::regular:
            return "The file " + QuotedName(path) + " cannot be read.";
        case std::filesystem::file_type::none:
            return "The file " + QuotedName(path) + " cannot be reached: " + error.message() + ".";
        default:
            return QuotedName(path) + " is not an ordinary file.";
    }
}

}  // namespace

std::string QuotedName(const std::string& path) {
    return "\"" + path + "\"";
}

std::string LeftAsItWas(const std::string& path, const std::string& reason) {
    return "The file " + QuotedName(path) + " was left as it was: " + reason;
}

ReadResult ReadMainFile(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return ReadResult{std::nullopt, WhyUnreadable(path)};
    return ReadResult{std::move(bytes), {}};
}

WriteResult RewriteMainFile(const std::string& path,
                            const std::function<EditedText(const std::string&)>& edit) {
    const ReadResult read = ReadMainFile(path);
    if (!read.bytes)
        return WriteResult{false, read.error};
    const EditedText edited = edit(*read.bytes);
    if (!edited.text)
        return WriteResult{false, LeftAsItWas(path, edited.error)};
    WriteResult written = WriteFileAtomically(path, *edited.text);
    if (!written.ok)
        written.error = LeftAsItWas(path, written.error + ".");
    return written;
}

}  // namespace morvane
