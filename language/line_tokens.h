// What each part of a quest line is, as the game reads it: the header, the
// key, and in the value the numbers, location numbers, variable names,
// operators, step letters, texts and text markers. One cut serves the
// colouring, go-to-definition, references, hover, completion and rename,
// so that they all agree on where a name stands.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace morvane::language {

enum class SectionKind { Header, ResFiles, Variables, Location, Action, Other };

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
};

// The tokens of one line (without its break) of a section of `section`
// kind, in column order. Lines before the first header are kOther.
std::vector<Token> TokenizeLine(SectionKind section, std::string_view line);

// The token at byte column `column` (a cursor just behind a token counts),
// if any.
std::optional<Token> TokenAt(const std::vector<Token>& tokens, std::size_t column);

// The key word and index of an indexed key ("YslA 2" is "YslA" and 2), when
// `key` is `word` followed by a number in number form and `suffix`.
std::optional<long long> IndexOfKey(std::string_view key, std::string_view word,
                                    std::string_view suffix = {});

// What one step command letter does, in one line, or empty for no command.
std::string_view StepLetterSummary(char letter);
// The step command letters, in the order the game tests them.
inline constexpr std::string_view kStepLetters = "LP#$*VRM@SrW:";

}  // namespace morvane::language
