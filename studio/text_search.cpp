/*
 * Searches UTF-8 texts by code point. Text and query are decoded into characters that keep their
 * byte offsets, compared character by character, and each match is reported as a byte range.
 * FindInText does the matching; NextMatch picks one of its results for a cursor, ReplaceAll
 * rebuilds the text around them, and FindInTexts places them on lines. QuestTexts gathers what to
 * search from the session's watched files, taking editor texts over the disk.
 */
#include "studio/text_search.h"

#include "language/text_map.h"
#include "shared/quest_file_read.h"
#include "shared/quest_index.h"
#include "studio/studio_session.h"

namespace morvane::studio {

namespace {

// One character of a UTF-8 text: where it starts and its code point folded
// to lower case when case does not matter.
struct Char {
    std::size_t at = 0;
    char32_t code = 0;
};

// Folds only ASCII, Latin-1 and basic Cyrillic capitals, each by a fixed offset. Any other code
// point stays as it is and matches only in its own case.
char32_t Lower(char32_t code) {
    if (code >= U'A' && code <= U'Z')
        return code + 32;
    // Latin-1's capitals, but the multiplication sign.
    if (code >= 0xC0 && code <= 0xDE && code != 0xD7)
        return code + 32;
    if (code >= 0x410 && code <= 0x42F)  // А to Я
        return code + 32;
    // For example "Ё" 0x401 + 80 gives 0x451, "ё".
    if (code >= 0x400 && code <= 0x40F)  // Ѐ to Џ
        return code + 80;
    return code;
}

// The characters of `text`; a byte that does not start a well-formed
// sequence stands for itself, so every text can be searched.
std::vector<Char> Decode(std::string_view text, bool fold) {
    std::vector<Char> chars;
    // A text never has more characters than bytes.
    chars.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t size = lead < 0x80    ? 1
                                 : lead >= 0xF0 ? 4
                                 : lead >= 0xE0 ? 3
                                 : lead >= 0xC0 ? 2
                                                : 1;
        // The lead byte keeps 5, 4 or 3 payload bits for sizes 2, 3 and 4. For "é" (C3 A9): 0xC3 &
        // 0x1F = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t code = size == 1 ? lead : lead & (0x3F >> (size - 1));
        // A sequence cut off by the end of the text is not whole.
        bool whole = at + size <= text.size();
        for (std::size_t i = 1; whole && i < size; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            whole = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!whole) {
            // The lead byte alone becomes a character, unfolded, and decoding goes on at the next
            // byte, so bytes after a broken lead are read again on their own.
            chars.push_back({at, lead});
            ++at;
            continue;
        }
        chars.push_back({at, fold ? Lower(code) : code});
        at += size;
    }
    return chars;
}

// Every code point from 0x80 up counts as part of a word. Capitals are listed as well because with
// match_case the codes are not folded.
bool IsWordChar(char32_t code) {
    return (code >= U'0' && code <= U'9') || (code >= U'a' && code <= U'z') ||
           (code >= U'A' && code <= U'Z') || code == U'_' || code >= 0x80;
}

}  // namespace

std::vector<TextMatch> FindInText(std::string_view text, std::string_view query,
                                  const SearchOptions& options) {
    std::vector<TextMatch> matches;
    if (query.empty())
        return matches;
    const bool fold = !options.match_case;
    const std::vector<Char> hay = Decode(text, fold);
    const std::vector<Char> needle = Decode(query, fold);
    // Lengths are compared in characters, not bytes.
    if (needle.size() > hay.size())
        return matches;
    for (std::size_t start = 0; start + needle.size() <= hay.size();) {
        bool same = true;
        for (std::size_t i = 0; same && i < needle.size(); ++i)
            same = hay[start + i].code == needle[i].code;
        const std::size_t after = start + needle.size();
        // The neighbours are checked as whole characters, so a multi-byte letter next to the match
        // rejects it.
        if (same && options.whole_word)
            same = (start == 0 || !IsWordChar(hay[start - 1].code)) &&
                   (after == hay.size() || !IsWordChar(hay[after].code));
        if (!same) {
            ++start;
            continue;
        }
        // The end is the byte offset of the following character, or the text's size, so a match
        // ending in a multi-byte character covers all its bytes.
        matches.push_back({hay[start].at, after == hay.size() ? text.size() : hay[after].at});
        // The scan resumes after the match, so "aa" in "aaaa" gives [0,2) and [2,4) but not the
        // match at 1.
        start = after;
    }
    return matches;
}

std::optional<TextMatch> NextMatch(const std::vector<TextMatch>& matches, std::size_t from,
                                   bool forward) {
    if (matches.empty())
        return std::nullopt;
    if (forward) {
        for (const TextMatch& match : matches) {
            // With matches [2,4) and [6,8), going forward from 4 gives [6,8), and from 9 it wraps
            // to [2,4). A cursor exactly at a match's beginning gets that same match.
            if (match.begin >= from)
                return match;
        }
        return matches.front();
    }
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        // Going back from 5 gives [2,4); from 1 it wraps to the last match.
        if (it->end <= from)
            return *it;
    }
    return matches.back();
}

std::string ReplaceAll(std::string_view text, std::string_view query, std::string_view replacement,
                       const SearchOptions& options, std::size_t* count) {
    const std::vector<TextMatch> matches = FindInText(text, query, options);
    // The count is taken before any replacement, and it is 0 for an empty query, which leaves the
    // text unchanged.
    if (count)
        *count = matches.size();
    std::string result;
    result.reserve(text.size());
    std::size_t kept = 0;
    for (const TextMatch& match : matches) {
        // Matches come in order and never overlap, so kept is never past match.begin.
        result.append(text.substr(kept, match.begin - kept));
        result.append(replacement);
        kept = match.end;
    }
    // The text after the last match, or the whole text when nothing matched.
    result.append(text.substr(kept));
    return result;
}

std::vector<FileMatch> FindInTexts(const std::map<std::string, std::string>& texts,
                                   std::string_view query, const SearchOptions& options) {
    std::vector<FileMatch> found;
    for (const auto& [path, text] : texts) {
        const std::vector<TextMatch> matches = FindInText(text, query, options);
        std::size_t next = 0;  // the next match to place
        int line = 1;
        // The scan stops once every match is placed, so lines past the last match are never split.
        // The <= allows an empty last line after a final break.
        for (std::size_t start = 0; start <= text.size() && next < matches.size(); ++line) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos)
                end = text.size();
            // CR LF counts as one break of two bytes; a lone CR or LF is one byte. At the end of
            // the text, after becomes size + 1 and the loop ends.
            const std::size_t after = end < text.size() && text[end] == '\r' &&
                                              end + 1 < text.size() && text[end + 1] == '\n'
                                          ? end + 2
                                          : end + 1;
            // A match never spans a line break unless the query holds one:
            // it belongs to the line it begins on.
            for (; next < matches.size() && matches[next].begin < after; ++next)
                found.push_back({path, line, matches[next].begin - start,
                                 matches[next].end - matches[next].begin,
                                 text.substr(start, end - start)});
            start = after;
        }
    }
    return found;
}

std::map<std::string, std::string> QuestTexts(
    const StudioSession& session, const std::map<std::string, std::string>& open_texts) {
    std::map<std::string, std::string> texts;
    // Only watched files are searched, in sorted path order. Open texts for any other path are
    // ignored.
    for (const std::string& path : session.WatchedFiles()) {
        if (const auto open = open_texts.find(path); open != open_texts.end()) {
            texts.emplace(path, open->second);
            continue;
        }
        const shared::FileRead read = shared::ReadWholeFile(path, shared::kMaxQuestFileBytes);
        // Any read status other than Read leaves the file out.
        if (read.status == shared::FileStatus::Read)
            texts.emplace(path, language::ToUtf8(read.bytes, language::EncodingOf(read.bytes)));
    }
    return texts;
}

}  // namespace morvane::studio
