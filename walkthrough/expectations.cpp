/*
 * Turns "expect" lines into Expectation values and checks them against a game and the text printed
 * since the last input line was taken. ParseExpectation lowercases the first two words to pick the
 * kind and hands the rest of the line to a parser for that kind. Numbers must fit the 16-bit
 * values Unmet compares them with. Every parse failure comes back as a ParsedExpectation holding
 * no expectation, only a message. Unmet compares a parsed expectation with the game's current
 * state and, on a mismatch, describes what was seen instead.
 */
#include "walkthrough/expectations.h"

#include "shared/numbers.h"
#include "walkthrough/words.h"

namespace morvane::walkthrough {

namespace {

// The message for a first or second word that names no kind, and for "expect screen" with no text
// behind it.
constexpr std::string_view kUsage =
    "write \"expect location N\", \"expect var NAME = VALUE\" or \"expect screen TEXT\"";

// A whole number that fits a 16-bit place.
std::optional<std::int16_t> ExpectedNumber(std::string_view text) {
    // A text that is no whole number gives nothing, and so does one outside -32768..32767, such as
    // 40000, so it is refused instead of wrapping to another value.
    const std::optional<long long> number = shared::ReadWholeNumber(text);
    if (!number || *number < INT16_MIN || *number > INT16_MAX)
        return std::nullopt;
    return static_cast<std::int16_t>(*number);
}

ParsedExpectation Failed(std::string error) {
    return {std::nullopt, std::move(error)};
}

// `rest` is everything behind "expect location", so "expect location 12" gives number 12.
ParsedExpectation ParseLocation(std::string_view rest) {
    Expectation expectation;
    expectation.kind = Expectation::Kind::Location;
    const auto number = ExpectedNumber(rest);
    if (!number)
        return Failed("the location must be a whole number from -32768 to 32767");
    expectation.number = *number;
    return {expectation, {}};
}

// "NAME = VALUE": the value stands behind the last "=", so a name may hold one.
ParsedExpectation ParseVariable(std::string_view rest) {
    Expectation expectation;
    expectation.kind = Expectation::Kind::Variable;
    // The last "=" splits the line, so "a = b = 3" gives the name "a = b" and the value 3; a line
    // such as "= 5" fails before its value is read, because its name is empty.
    const std::size_t equals = rest.rfind('=');
    if (equals == std::string_view::npos || Trim(rest.substr(0, equals)).empty())
        return Failed("write the variable as NAME = VALUE");
    const auto number = ExpectedNumber(rest.substr(equals + 1));
    if (!number)
        return Failed("the value must be a whole number from -32768 to 32767");
    expectation.name = std::string(Trim(rest.substr(0, equals)));
    expectation.number = *number;
    return {expectation, {}};
}

// Everything behind "screen" and the one blank after it, so that a text may
// begin with blanks; blanks at the end of the line do not count.
ParsedExpectation ParseScreen(std::string_view line) {
    Expectation expectation;
    expectation.kind = Expectation::Kind::Screen;
    const std::string_view rest = AfterFirstWord(line);
    // ParseExpectation only comes here with a third word, so a blank follows "screen"; skipping
    // exactly that one blank means "expect screen   x" keeps "  x".
    expectation.text = std::string(rest.substr(rest.find_first_of(" \t") + 1));
    return {expectation, {}};
}

// The lines of `screen`, each indented, under a heading.
std::string ShownScreen(std::string_view screen) {
    std::string shown = "the screen showed:";
    // Each line is indented by four blanks. When no line feed is left, `end` is npos, substr takes
    // the rest and remove_prefix empties `screen`, so a trailing line feed adds no empty line:
    // "a\nb\n" shows "a" and "b".
    while (!screen.empty()) {
        const std::size_t end = screen.find('\n');
        shown += "\n    " + std::string(screen.substr(0, end));
        screen.remove_prefix(end == std::string_view::npos ? screen.size() : end + 1);
    }
    return shown;
}

}  // namespace

bool IsExpectationLine(std::string_view line) {
    return FirstWordIs(line, "expect");
}

ParsedExpectation ParseExpectation(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    // The whole usage text is returned whenever the first word is not "expect" in some letter
    // case, or no second word follows.
    if (words.size() < 2 || Lowercase(words[0]) != "expect")
        return Failed(std::string(kUsage));
    const std::string kind = Lowercase(words[1]);
    // The text behind both "expect" and the kind word, handed to the location and variable
    // parsers.
    const std::string_view rest = AfterFirstWord(AfterFirstWord(line));
    if (kind == "location")
        return ParseLocation(rest);
    if (kind == "var")
        return ParseVariable(rest);
    // The screen parser takes the whole line and counts the one blank itself, so blanks at the
    // start of the expected text survive.
    if (kind == "screen" && words.size() > 2)
        return ParseScreen(line);
    return Failed(std::string(kUsage));
}

std::optional<std::string> Unmet(const Expectation& expectation, const game::Game& game,
                                 std::string_view screen) {
    switch (expectation.kind) {
        case Expectation::Kind::Location: {
            const std::int16_t here = game.State().CurLoc;
            if (here == expectation.number)
                return std::nullopt;
            // The caption of the view is added to help the reader, for example: saw location 7
            // ("Hall").
            return "saw location " + std::to_string(here) + " (\"" + game.View().caption + "\")";
        }
        case Expectation::Kind::Variable: {
            // A VarIndex of 0 counts as no such variable, so a misspelt name is reported apart
            // from a wrong value.
            if (game.VarIndex(expectation.name) == 0)
                return "the game has no variable \"" + expectation.name + "\"";
            const std::int16_t value = game.VarValue(expectation.name);
            if (value == expectation.number)
                return std::nullopt;
            return "saw " + expectation.name + " = " + std::to_string(value);
        }
        case Expectation::Kind::Screen: {
            // A plain substring search, with letter case counting, anywhere in the output since
            // the last line was taken; on failure, the whole of that output is shown.
            if (screen.find(expectation.text) != std::string_view::npos)
                return std::nullopt;
            return ShownScreen(screen);
        }
    }
    // Only a kind outside the three enumerators reaches here, and it counts as held.
    return std::nullopt;
}

}  // namespace morvane::walkthrough
