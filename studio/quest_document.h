// One quest file as the studio edits it: the bytes last read from or written
// to the disk, their encoding (UTF-8 or the 8-bit code page, by the quest
// readers' rule) and the line break the file uses. The editor holds the
// text as UTF-8 with the file's own line breaks, one character for each
// byte of an 8-bit file, so a save writes back exactly the bytes that were
// not edited.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "language/text_map.h"

namespace morvane::studio {

using language::Encoding;

enum class LineBreak { CrLf, Lf, Cr };

// The break that most lines of `bytes` end with; CR LF, the quest files'
// own, for a text without any.
LineBreak DominantLineBreak(std::string_view bytes);
const char* LineBreakText(LineBreak line_break);

// The text typed, as the file's bytes; `unkept` lists the characters that
// the file's code page cannot hold (empty when all are kept).
struct EncodedText {
    std::string bytes;
    std::string unkept;
};

class QuestDocument {
  public:
    // A document of `bytes`, as read from `path`.
    QuestDocument(std::string path, std::string bytes);
    // A document of the file at `path`, or why it cannot be read.
    static QuestDocument Load(const std::string& path, std::string* error);

    const std::string& Path() const { return path_; }
    Encoding GetEncoding() const { return encoding_; }
    LineBreak GetLineBreak() const { return line_break_; }
    const std::string& DiskBytes() const { return disk_bytes_; }

    // The disk's bytes as the editor shows them (UTF-8).
    std::string EditorText() const;
    // The editor's UTF-8 text as the file's bytes.
    EncodedText Encode(std::string_view utf8) const;
    // Writes the editor's text atomically. Refuses, with the reason in
    // `error`, a text that the file's code page cannot hold or a file that
    // cannot be written; the disk and DiskBytes then stay as they were.
    // A write that replaced the file but could not sync its folder is
    // saved (the file holds the text, which the author must not be asked
    // to keep elsewhere), with the reason a crash may still undo it in
    // `warning`.
    bool Save(std::string_view utf8, std::string* error, std::string* warning = nullptr);
    // Whether the file on the disk differs from DiskBytes (another program
    // wrote it, or it went); its bytes in `now` when readable.
    bool ChangedOnDisk(std::optional<std::string>* now = nullptr) const;
    // Takes the disk's bytes as they are now (after a reload).
    void Adopt(std::string bytes);

  private:
    std::string path_;
    std::string disk_bytes_;
    Encoding encoding_ = Encoding::Utf8;
    LineBreak line_break_ = LineBreak::CrLf;
};

}  // namespace morvane::studio
