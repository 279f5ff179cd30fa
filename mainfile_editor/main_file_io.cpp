/*
 * Reads a main file whole and rewrites it through an edit function the caller supplies, turning
 * every failure into a sentence that names the quoted file. RewriteMainFile runs the read, the
 * edit and the atomic write in memory, and catches running out of memory anywhere in them so that
 * this too ends in a message.
 */
#include "mainfile_editor/main_file_io.h"

#include <new>

#include "shared/text_file.h"

namespace morvane::mainfile_editor {

std::string QuotedName(const std::string& path) {
    return "\"" + path + "\"";
}

std::string LeftAsItWas(const std::string& path, const std::string& reason) {
    return "The file " + QuotedName(path) + " was left as it was: " + reason;
}

ReadResult ReadMainFile(const std::string& path) {
    try {
        shared::TextFileRead read = shared::ReadTextFile(path);
        return ReadResult{std::move(read.bytes), std::move(read.error)};
    } catch (const std::bad_alloc&) {
        return ReadResult{std::nullopt,
                          "There is not enough memory to read the file " + QuotedName(path) + "."};
    }
}

namespace {

shared::WriteResult RewriteMainFileInMemory(
    const std::string& path, const std::function<EditedText(const std::string&)>& edit) {
    const ReadResult read = ReadMainFile(path);
    // A failed read already carries a sentence naming the file, so it is passed on unchanged.
    if (!read.bytes)
        return shared::WriteResult{false, read.error};
    const EditedText edited = edit(*read.bytes);
    if (!edited.text)
        return shared::WriteResult{false, LeftAsItWas(path, edited.error)};
    shared::WriteResult written = shared::WriteFileAtomically(path, *edited.text);
    // After the rename only the folder's sync can fail: the file is new.
    if (!written.ok)
        written.error =
            written.replaced ? written.error + "." : LeftAsItWas(path, written.error + ".");
    return written;
}

}  // namespace

shared::WriteResult RewriteMainFile(const std::string& path,
                                    const std::function<EditedText(const std::string&)>& edit) {
    // The file is held twice while it is edited: a large one may not fit.
    try {
        return RewriteMainFileInMemory(path, edit);
    } catch (const std::bad_alloc&) {
        return shared::WriteResult{false,
                                   LeftAsItWas(path, "there is not enough memory to edit it.")};
    }
}

}  // namespace morvane::mainfile_editor
