// What each part of a quest line is, as the game reads it: the header, the
// key, and in the value the numbers, location numbers, variable names,
// operators, step letters, texts and text markers. The tokens are cut from
// the syntax library's reading of the line (syntax/line_reading.h), the
// reading the game runs, so that the colouring, go-to-definition,
// references, hover, completion and rename all point where the game reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/header_reading.h"
#include "syntax/line_reading.h"

namespace morvane::language {

// The section kinds are the syntax library's: "<ACT_ 5_ 1>" is an action
// only in the exact form the game builds.
using SectionKind = syntax::SectionKind;

SectionKind KindOfSection(std::string_view header);

enum class TokenKind {
    Header,      // a whole section header line
    Key,         // the key ahead of "="
    Number,      // a count, a value, a number compared in a condition
    Location,    // a location number: exit, "L", "*", "R", a header's number
    Variable,    // a variable name: condition, step, header key, declaration
    Operator,    // "=", "&", "@", ">", "<", "^", "+", "*", ":"
    StepLetter,  // the command letter of a step
    Text,        // free text: titles, action texts, messages
    TextMarker,  // the "@" or "/" that ends a description text
    FileName,    // a resource file's name in the main file
};

// Where a token stands in its line: byte columns, `end` exclusive.
struct Token {
    std::size_t begin = 0;
    std::size_t end = 0;
    TokenKind kind = TokenKind::Text;
    // For a Variable: true where a step changes the variable ("#", "$",
    // the first name of "V", "r") or the main file declares it.
    bool writes = false;
    bool declares = false;
    // The whole of what the game reads, where it joins it from pieces of
    // the line (":a=1:L5:6" goes to 56 from "5" and "6"): each piece is a
    // token, and every piece has the span from the first piece's start to
    // the last one's end. One piece: begin and end again.
    std::size_t whole_begin = 0;
    std::size_t whole_end = 0;
    // A Location, and the letter of "L", "*", "R": the location the game
    // reads, when it fits 16 bits.
    std::optional<std::int16_t> location;
    // A Variable made of several pieces: the name the game looks up (empty
    // for one piece: the line's bytes are the name).
    std::string joined;
};

// The name or text a token stands for, as the game reads it.
inline std::string_view TokenValue(const Token& token, std::string_view line) {
    return token.joined.empty() ? line.substr(token.begin, token.end - token.begin)
                                : std::string_view(token.joined);
}

// The tokens of one line (without its break) of a section of `section`
// kind, in column order. Lines before the first header are Other.
std::vector<Token> TokenizeLine(SectionKind section, std::string_view line);
// The same from the line's reading (syntax::ReadLine at offset 0).
std::vector<Token> TokensOfReading(const syntax::LineReading& reading, std::string_view line);

// The token at byte column `column` (a cursor just behind a token counts),
// if any.
std::optional<Token> TokenAt(const std::vector<Token>& tokens, std::size_t column);

// The index of an indexed key ("YslA 2" is "YslA" and 2), when `key` is
// `word` followed by a number in the number form the game writes and
// `suffix`.
std::optional<long long> IndexOfKey(std::string_view key, std::string_view word,
                                    std::string_view suffix = {});

}  // namespace morvane::language
