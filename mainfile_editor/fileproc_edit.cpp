#include "mainfile_editor/fileproc_edit.h"

#include <optional>
#include <vector>

#include "shared/fileproc.h"
#include "shared/preset.h"
#include "shared/text_file.h"

namespace morvane::mainfile_editor {

namespace {

using morvane::shared::kLineBreak;
using Lines = std::vector<std::string_view>;

Lines SplitLines(std::string_view text) {
    Lines lines;
    morvane::shared::LineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(line))
        lines.push_back(line);
    return lines;
}

bool BeginsSection(std::string_view line) {
    return !line.empty() && line.front() == '<';
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

std::optional<std::size_t> FindHeader(const Lines& lines, std::string_view header) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == header)
            return i;
    }
    return std::nullopt;
}

// The lines ahead of the new or replaced line, gathered the way the editor
// always has: a line read while the head is still empty becomes the head, so
// blank lines at the very start of the file never reach it.
class Head {
  public:
    void Gather(std::string_view line) {
        if (!text_.empty())
            text_ += kLineBreak;
        text_ += line;
    }
    void GatherAll(const Lines& lines, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            Gather(lines[i]);
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// head, break, key=value, then each tail line behind a break, and a final break.
std::string Compose(const Head& head, std::string_view key, std::string_view value,
                    const Lines& lines, std::size_t tail_begin) {
    std::string text = head.Text();
    text += kLineBreak;
    text.append(key).append("=").append(value);
    for (std::size_t i = tail_begin; i < lines.size(); ++i) {
        text += kLineBreak;
        text += lines[i];
    }
    text += kLineBreak;
    return text;
}

// Without the section's header both procedures put the new line behind the
// file's last line and write no header.
EditedText AppendBehindLastLine(const Lines& lines, std::string_view key, std::string_view value) {
    Head head;
    head.GatherAll(lines, 0, lines.size());
    return EditedText{Compose(head, key, value, lines, lines.size()), {}};
}

EditedText Refused(std::string reason) {
    return EditedText{std::nullopt, std::move(reason)};
}

EditedText RefusedLineBreak(std::string_view key) {
    return Refused("the value for " + std::string(key) + " holds a line break.");
}

// The start both edits share: refuse line breaks, split the text into lines
// and find the section's header, without which the new line goes behind the
// file's last line. `edit` then works on the lines and the header's index.
template <typename EditSection>
EditedText EditInSection(std::string_view text, std::string_view header, std::string_view key,
                         std::string_view value, EditSection edit) {
    if (HasLineBreak(value) || HasLineBreak(key))
        return RefusedLineBreak(key);
    const Lines lines = SplitLines(text);
    const auto header_at = FindHeader(lines, header);
    if (!header_at)
        return AppendBehindLastLine(lines, key, value);
    return edit(lines, *header_at);
}

}  // namespace

EditedText SetValueInText(std::string_view text, std::string_view header, std::string_view key,
                          std::string_view value) {
    return EditInSection(text, header, key, value, [&](const Lines& lines, std::size_t header_at) {
        for (std::size_t i = header_at + 1; i < lines.size() && !BeginsSection(lines[i]); ++i) {
            if (shared::KeyOfLine(lines[i]) == key) {
                Head head;
                head.GatherAll(lines, 0, i);
                return EditedText{Compose(head, key, value, lines, i + 1), {}};
            }
        }
        return Refused("the section " + std::string(header) + " holds no line with the key " +
                       std::string(key) + ".");
    });
}

EditedText AddValueInText(std::string_view text, std::string_view header, std::string_view key,
                          std::string_view value) {
    return EditInSection(text, header, key, value, [&](const Lines& lines, std::size_t header_at) {
        Head head;
        head.GatherAll(lines, 0, header_at + 1);
        std::size_t next = header_at + 1;
        for (; next < lines.size() && !BeginsSection(lines[next]); ++next) {
            if (!lines[next].empty())
                head.Gather(lines[next]);
        }
        return EditedText{Compose(head, key, value, lines, next), {}};
    });
}

morvane::shared::WriteResult SetValue(const std::string& path, std::string_view header,
                                      std::string_view key, std::string_view value) {
    return RewriteMainFile(
        path, [&](const std::string& text) { return SetValueInText(text, header, key, value); });
}

morvane::shared::WriteResult AddValue(const std::string& path, std::string_view header,
                                      std::string_view key, std::string_view value) {
    return RewriteMainFile(
        path, [&](const std::string& text) { return AddValueInText(text, header, key, value); });
}

}  // namespace morvane::mainfile_editor
