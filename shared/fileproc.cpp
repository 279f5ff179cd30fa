/*
 * Looks up key values in sectioned text and splits text at a separator. The lookups that take a
 * path read the whole file with ReadFileBytes and hand its bytes to the in-memory versions, which
 * walk the lines with LineCursor. The three splitters share one scan, ScanPieces, which visits
 * each separator-length piece and stops as soon as the visitor returns false.
 */
#include "shared/fileproc.h"

#include "shared/text_file.h"

namespace morvane::shared {

// Only the first "=" splits, so "a=b=c" gives the key "a" and a value may itself hold "=".
std::string_view KeyOfLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? line : line.substr(0, equals);
}

std::string GetValueInText(std::string_view text, std::string_view header, std::string_view key) {
    LineCursor cursor(text);
    std::string_view line;
    bool found_header = false;
    // Only the first line equal to the header counts; a later section with the same header is
    // never reached.
    while (cursor.Next(line)) {
        if (line == header) {
            found_header = true;
            break;
        }
    }
    if (!found_header)
        return {};
    // The line that begins with "<" is itself still looked at as a key line;
    // the section ends behind it.
    while (cursor.Next(line)) {
        if (KeyOfLine(line) == key) {
            // Skips the key and its "=": for key "Name" and line "Name=Bob" the value starts at 5
            // and is "Bob". The min keeps a bare four-byte "Name" line from reading past its end
            // and gives "".
            return std::string(line.substr(std::min(line.size(), key.size() + 1)));
        }
        if (!line.empty() && line.front() == '<')
            break;
    }
    return {};
}

bool SectionExistsInText(std::string_view text, std::string_view header) {
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(line)) {
        if (line == header)
            return true;
    }
    return false;
}

std::string GetValue(const std::string& path, std::string_view header, std::string_view key) {
    const auto bytes = ReadFileBytes(path);
    // A file that cannot be read gives "", as a missing key does, so the caller cannot tell the
    // two apart.
    return bytes ? GetValueInText(*bytes, header, key) : std::string();
}

bool SectionExists(const std::string& path, std::string_view header) {
    const auto bytes = ReadFileBytes(path);
    return bytes && SectionExistsInText(*bytes, header);
}

namespace {

// The piece scan common to the splitters: the piece at each position is the
// run of the separator's length that starts there. With the one-character
// separators in use it is simply each character.
template <typename Visit>
void ScanPieces(std::string_view text, std::string_view separator, Visit visit) {
    if (separator.size() > text.size())
        return;
    // The check above keeps this subtraction from wrapping; a text shorter than the separator
    // visits no piece.
    const std::size_t last = text.size() - separator.size();
    for (std::size_t pos = 0; pos <= last; ++pos) {
        const std::string_view piece = text.substr(pos, separator.size());
        if (!visit(piece, piece == separator))
            return;
    }
}

}  // namespace

std::string TextBefore(std::string_view text, std::string_view separator) {
    std::string result;
    ScanPieces(text, separator, [&](std::string_view piece, bool is_separator) {
        if (is_separator)
            return false;
        // Each piece ahead of the first separator is appended: with "," the text "ab,c" gives
        // "ab".
        result.append(piece);
        return true;
    });
    return result;
}

std::string TextAfter(std::string_view text, std::string_view separator) {
    std::string result;
    bool seen = false;
    ScanPieces(text, separator, [&](std::string_view piece, bool is_separator) {
        if (is_separator) {
            seen = true;
        } else if (seen) {
            result.append(piece);
        }
        return true;
    });
    return result;
}

bool HasSeparator(std::string_view text, std::string_view separator) {
    bool found = false;
    ScanPieces(text, separator, [&](std::string_view, bool is_separator) {
        // Returning false at the first separator ends the scan there, so found stays true.
        found = is_separator;
        return !found;
    });
    return found;
}

}  // namespace morvane::shared
