/*
 * Reads and writes the seed line and picks the seed for each new game. WalkthroughSeed keeps the
 * --seed value and at most one taken seed line. Take is accepted only before the first ForNewGame,
 * which records started_at_. Origin later explains where the dice came from.
 */
#include "walkthrough/walkthrough_seed.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/random_source.h"
#include "walkthrough/words.h"

namespace morvane::walkthrough {

bool IsSeedLine(std::string_view line) {
    return FirstWordIs(line, "seed");
}

ParsedSeedLine ParseSeedLine(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    ParsedSeedLine parsed;
    // The line must have exactly two words: both "seed 12 x" and a bare "seed" get the usage
    // message.
    if (words.size() != 2 || Lowercase(words.front()) != "seed") {
        parsed.error = "write \"seed N\", with N a number";
        return parsed;
    }
    parsed.text = std::string(words[1]);
    parsed.seed = game::SeedFromText(parsed.text);
    if (!parsed.seed)
        parsed.error = "\"" + parsed.text + "\" is no number: write \"seed N\"";
    return parsed;
}

std::string SeedLine(long seed) {
    return "seed " + std::to_string(seed);
}

std::string SeedText(double seed) {
    // A whole value below 1e15 in size prints as an integer, so 3.0 gives "3"; the bound keeps the
    // long long cast in range.
    if (seed == std::floor(seed) && std::abs(seed) < 1e15)
        return std::to_string(static_cast<long long>(seed));
    char text[40];
    // Tries 1 to 17 significant digits and keeps the first text that reads back equal, so 0.1
    // stops at "0.1". Every pass writes text, so it is filled even if no break happens.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, seed);
        if (std::strtod(text, nullptr) == seed)
            break;
    }
    return text;
}

WalkthroughSeed::WalkthroughSeed(std::optional<double> command_line, std::string command_line_text)
    : command_line_(command_line), command_line_text_(std::move(command_line_text)) {}

std::optional<std::string> WalkthroughSeed::Take(std::string_view line, int line_number) {
    ParsedSeedLine parsed = ParseSeedLine(line);
    if (!parsed.seed)
        return parsed.error;
    // This is checked after parsing, so a malformed second line reports its parse error rather
    // than the duplicate.
    if (line_seed_)
        return "the walkthrough already carries seed " + line_text_ + " (line " +
               std::to_string(seed_line_) + "); give one seed line";
    if (started_at_ > 0)
        return "the game of line " + std::to_string(started_at_) +
               " has already seeded the dice: the seed line goes before the first \"new\"";
    line_seed_ = parsed.seed;
    line_text_ = std::move(parsed.text);
    seed_line_ = line_number;
    return std::nullopt;
}

double WalkthroughSeed::ForNewGame(int line_number) {
    if (started_at_ == 0)
        started_at_ = line_number;
    // --seed wins even over a taken seed line; with neither, each new game is seeded from the
    // clock.
    if (command_line_)
        return *command_line_;
    if (line_seed_)
        return *line_seed_;
    return game::SecondsSinceMidnight();
}

std::string WalkthroughSeed::Origin() const {
    const std::string line =
        "the walkthrough's seed " + line_text_ + " (line " + std::to_string(seed_line_) + ")";
    if (command_line_ && line_seed_)
        return "--seed " + command_line_text_ + ", which overrides " + line;
    if (command_line_)
        return "--seed " + command_line_text_;
    if (line_seed_)
        return line;
    return "the clock, as the walkthrough carries no seed line: \"seed N\" before \"new\" "
           "fixes them";
}

}  // namespace morvane::walkthrough
