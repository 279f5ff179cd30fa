// A byte range of quest text, and a text as the engine sees it together with
// where each of its bytes stands in the file. The engine drops separators
// while it splits ("TextAfter" removes every further one), so a text it reads
// may be made of several pieces of the line: ":a=1:L5:6" runs "L56", whose
// "5" and "6" stand apart in the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::syntax {

// The bytes [begin, end). Spans of a reading count from the start of the
// text handed to the reader plus the offset given to it (0 by default), so a
// caller that passes a line's position in its file gets file offsets.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;

    std::size_t size() const { return end - begin; }
    bool empty() const { return end == begin; }
    bool operator==(const Span& other) const { return begin == other.begin && end == other.end; }
    bool operator!=(const Span& other) const { return !(*this == other); }
};

// A text made of pieces of the source, in order: Text() is the bytes of the
// pieces joined. Pieces that touch are kept as one.
class SourceText {
  public:
    SourceText() = default;
    // `text` standing at `offset` in the source, in one piece.
    SourceText(std::string_view text, std::size_t offset);

    const std::string& Text() const { return text_; }
    // The source spans of the pieces, in order.
    const std::vector<Span>& Pieces() const { return pieces_; }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }

    // The source spans that hold the bytes `in_text` of the text (positions
    // in Text()), in order; empty for an empty range.
    std::vector<Span> SourceSpans(Span in_text) const;
    // Where byte `at` of the text stands in the source; `at` == size() gives
    // the position behind the last piece (the start offset for an empty text).
    std::size_t SourceOffset(std::size_t at) const;
    // The bytes [begin, end) of the text with their pieces.
    SourceText Slice(std::size_t begin, std::size_t end) const;
    // Adds byte `c` standing at `source`.
    void Append(char c, std::size_t source);

  private:
    std::string text_;
    std::vector<Span> pieces_;
    std::size_t start_ = 0;  // where an empty text stands
};

// The engine's splitters (shared::TextBefore, shared::TextAfter,
// shared::HasSeparator) on a text with its pieces, for the one-character
// separators of the quest language:
// the text ahead of the first `separator`, or all of it without one;
SourceText TextBefore(const SourceText& text, char separator);
// the text behind the first `separator` with every further one dropped,
// empty when it holds none;
SourceText TextAfter(const SourceText& text, char separator);
// where the first `separator` stands in the source, if anywhere.
bool FindSeparator(const SourceText& text, char separator, Span* where = nullptr);

}  // namespace morvane::syntax
