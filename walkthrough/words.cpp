/*
 * Splits and compares typed lines on spaces and tabs only. The results are views into the caller's
 * text, so they live only as long as that text.
 */
#include "walkthrough/words.h"

namespace morvane::walkthrough {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

// Any other whitespace, such as a trailing carriage return, stays part of the text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    // Example: " go  north\t" gives "go" and "north"; a trailing run of blanks leaves start equal
    // to pos, so nothing is pushed.
    while (pos < text.size()) {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !IsBlank(text[pos]))
            ++pos;
        if (pos > start)
            words.push_back(text.substr(start, pos - start));
    }
    return words;
}

std::string_view AfterFirstWord(std::string_view text) {
    text = Trim(text);
    std::size_t pos = 0;
    while (pos < text.size() && !IsBlank(text[pos]))
        ++pos;
    return Trim(text.substr(pos));
}

bool FirstWordIs(std::string_view text, std::string_view word) {
    const auto words = Words(text);
    // `word` must be given in small letters, since only the line's word is lowercased.
    return !words.empty() && Lowercase(words.front()) == word;
}

}  // namespace morvane::walkthrough
