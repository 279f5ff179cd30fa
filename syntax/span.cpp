/*
 * Maps texts assembled from pieces of a line back to source offsets. SourceText keeps the joined
 * bytes and the source span of each piece. SourceOffset and SourceSpans walk the pieces, counting
 * the bytes passed. Slice and the splitters build new texts through them, so separators the engine
 * drops leave gaps between pieces.
 */
#include "syntax/span.h"

#include <algorithm>

namespace morvane::syntax {

SourceText::SourceText(std::string_view text, std::size_t offset) : text_(text), start_(offset) {
    // An empty text gets no piece; start_ alone records where it stands.
    if (!text.empty())
        pieces_.push_back({offset, offset + text.size()});
}

void SourceText::Append(char c, std::size_t source) {
    // The first appended byte moves start_ to where that byte stands.
    if (text_.empty())
        start_ = source;
    text_ += c;
    // A byte just behind the last piece extends it. Bytes at 10 and 11 make one piece 10..12, and
    // a byte at 13 then starts a new piece.
    if (!pieces_.empty() && pieces_.back().end == source) {
        ++pieces_.back().end;
    } else {
        pieces_.push_back({source, source + 1});
    }
}

std::size_t SourceText::SourceOffset(std::size_t at) const {
    std::size_t passed = 0;
    for (const Span& piece : pieces_) {
        if (at < passed + piece.size())
            return piece.begin + (at - passed);
        passed += piece.size();
    }
    // For pieces 3..5 and 7..8, at=2 gives 7 and at=3 (the size) gives 8.
    return pieces_.empty() ? start_ : pieces_.back().end;
}

std::vector<Span> SourceText::SourceSpans(Span in_text) const {
    std::vector<Span> spans;
    std::size_t passed = 0;
    for (const Span& piece : pieces_) {
        const std::size_t begin = std::max(in_text.begin, passed);
        // The requested range is clipped to the positions this piece covers in Text().
        const std::size_t end = std::min(in_text.end, passed + piece.size());
        if (begin < end)
            spans.push_back({piece.begin + (begin - passed), piece.begin + (end - passed)});
        passed += piece.size();
    }
    return spans;
}

SourceText SourceText::Slice(std::size_t begin, std::size_t end) const {
    // Clamping keeps substr in range: bounds past the end give an empty tail.
    end = std::min(end, text_.size());
    begin = std::min(begin, end);
    SourceText slice;
    slice.start_ = SourceOffset(begin);
    slice.text_ = text_.substr(begin, end - begin);
    slice.pieces_ = SourceSpans({begin, end});
    return slice;
}

SourceText TextBefore(const SourceText& text, char separator) {
    const std::size_t at = text.Text().find(separator);
    return at == std::string::npos ? text : text.Slice(0, at);
}

SourceText TextAfter(const SourceText& text, char separator) {
    const std::string& bytes = text.Text();
    const std::size_t at = bytes.find(separator);
    if (at == std::string::npos)
        return SourceText(std::string_view(), text.SourceOffset(bytes.size()));
    // Most texts hold one separator: the rest is one slice.
    if (bytes.find(separator, at + 1) == std::string::npos)
        return text.Slice(at + 1, bytes.size());
    // With more than one separator, bytes are appended one by one, skipping each separator. For
    // "a=1:L5:6" this gives "L56" in two pieces.
    SourceText rest(std::string_view(), text.SourceOffset(at + 1));
    for (std::size_t i = at + 1; i < bytes.size(); ++i) {
        if (bytes[i] != separator)
            rest.Append(bytes[i], text.SourceOffset(i));
    }
    return rest;
}

bool FindSeparator(const SourceText& text, char separator, Span* where) {
    const std::size_t at = text.Text().find(separator);
    if (at == std::string::npos)
        return false;
    if (where) {
        const std::size_t source = text.SourceOffset(at);
        *where = {source, source + 1};
    }
    return true;
}

}  // namespace morvane::syntax
