/*
 * Keeps one quest file's disk bytes together with the encoding and the dominant line break derived
 * from them, and converts between those bytes and the editor's UTF-8. The constructor and Adopt
 * derive both values from the bytes in the same way. Encode reports the characters the code page
 * loses, and Save refuses on them before any write. Save updates the held bytes only once the file
 * was replaced, and ChangedOnDisk compares a fresh read against them.
 */
#include "studio/quest_document.h"

#include <array>

#include "shared/atomic_file.h"
#include "shared/quest_file_read.h"
#include "shared/quest_index.h"

namespace morvane::studio {

LineBreak DominantLineBreak(std::string_view bytes) {
    std::array<std::size_t, 3> counts{};  // CR LF, LF, CR
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\r') {
            // A CR followed by LF counts once as a pair, and the loop steps over that LF so it is
            // not counted again as a lone LF.
            const bool pair = at + 1 < bytes.size() && bytes[at + 1] == '\n';
            ++counts[pair ? 0 : 2];
            at += pair ? 1 : 0;
        } else if (bytes[at] == '\n') {
            ++counts[1];
        }
    }
    // Ties go to CR LF, because LF must beat it strictly. Example: "a\nb\r\nc\n" counts LF 2 and
    // CR LF 1, so Lf; an empty text counts nothing and gets CrLf.
    if (counts[1] > counts[0] && counts[1] >= counts[2])
        return LineBreak::Lf;
    if (counts[2] > counts[0] && counts[2] > counts[1])
        return LineBreak::Cr;
    return LineBreak::CrLf;
}

const char* LineBreakText(LineBreak line_break) {
    switch (line_break) {
        case LineBreak::Lf:
            return "\n";
        case LineBreak::Cr:
            return "\r";
        case LineBreak::CrLf:
            break;
    }
    // CrLf breaks out of the switch to reach this line, as would any value outside the three.
    return "\r\n";
}

QuestDocument::QuestDocument(std::string path, std::string bytes)
    : path_(std::move(path)), disk_bytes_(std::move(bytes)) {
    encoding_ = language::EncodingOf(disk_bytes_);
    line_break_ = DominantLineBreak(disk_bytes_);
}

QuestDocument QuestDocument::Load(const std::string& path, std::string* error) {
    shared::FileRead read = shared::ReadWholeFile(path, shared::kMaxQuestFileBytes);
    // A failed read still yields a document, of empty bytes, so the caller keeps the path; the
    // reason is set only when error is given.
    if (read.status != shared::FileStatus::Read && error)
        *error = "cannot read " + path;
    return QuestDocument(
        path, read.status == shared::FileStatus::Read ? std::move(read.bytes) : std::string());
}

std::string QuestDocument::EditorText() const {
    return language::ToUtf8(disk_bytes_, encoding_);
}

EncodedText QuestDocument::Encode(std::string_view utf8) const {
    EncodedText encoded;
    encoded.bytes = language::FromUtf8(utf8, encoding_);
    // Only the 8-bit encoding can lose characters, and a lossy round trip means some came back as
    // "?". The walk pairs each byte with one UTF-8 character whose length the lead byte gives: "a"
    // plus a two-byte character the page lacks gives bytes "a?", and that character is listed once
    // however often it occurs.
    if (encoding_ == Encoding::Legacy && language::ToUtf8(encoded.bytes, encoding_) != utf8) {
        // Name each character the code page turned into "?".
        const std::string back = language::ToUtf8(encoded.bytes, encoding_);
        std::size_t at_text = 0;
        for (std::size_t at = 0; at < encoded.bytes.size(); ++at) {
            std::size_t size = 1;
            const auto lead = static_cast<unsigned char>(utf8[at_text]);
            size = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (encoded.bytes[at] == '?' && utf8[at_text] != '?' &&
                encoded.unkept.find(utf8.substr(at_text, size)) == std::string::npos)
                encoded.unkept += utf8.substr(at_text, size);
            at_text += size;
        }
        // A loss the walk could not place still leaves unkept non-empty, so Save refuses.
        if (encoded.unkept.empty())
            encoded.unkept = "?";
    }
    return encoded;
}

bool QuestDocument::Save(std::string_view utf8, std::string* error, std::string* warning) {
    const EncodedText encoded = Encode(utf8);
    if (!encoded.unkept.empty()) {
        if (error)
            *error = "the file's code page cannot hold " + encoded.unkept;
        return false;
    }
    const shared::WriteResult written = shared::WriteFileAtomically(path_, encoded.bytes);
    // Failure counts only when the file was not replaced; a replaced file whose sync failed is
    // saved, with the reason as a warning.
    if (!written.ok && !written.replaced) {
        if (error)
            *error = written.error;
        return false;
    }
    if (!written.ok && warning)
        *warning = written.error;
    // Encoding and line break stay as they were, since the bytes were made from them.
    disk_bytes_ = encoded.bytes;
    return true;
}

bool QuestDocument::ChangedOnDisk(std::optional<std::string>* now) const {
    shared::FileRead read = shared::ReadWholeFile(path_, shared::kMaxQuestFileBytes);
    const bool readable = read.status == shared::FileStatus::Read;
    // A file that cannot be read now counts as changed, and now then holds nothing.
    const bool changed = !readable || read.bytes != disk_bytes_;
    if (now)
        *now = readable ? std::optional<std::string>(std::move(read.bytes)) : std::nullopt;
    return changed;
}

void QuestDocument::Adopt(std::string bytes) {
    disk_bytes_ = std::move(bytes);
    encoding_ = language::EncodingOf(disk_bytes_);
    line_break_ = DominantLineBreak(disk_bytes_);
}

}  // namespace morvane::studio
