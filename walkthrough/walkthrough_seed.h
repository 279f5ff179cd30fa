// The seed a walkthrough carries: a line "seed N" before the first game
// starts fixes the dice of every game it plays, as "--seed N" does. The
// command line's --seed wins over the line, so that one walkthrough can be
// tried under other dice.
//
// Every tool that replays walkthroughs reads the line through here
// (morvane-tty, and morvane-check coverage through it); tools that write
// walkthroughs write it with SeedLine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane::walkthrough {

// True when the first word of `line`, in any letter case, is "seed".
bool IsSeedLine(std::string_view line);

// The seed of a line "seed N" (N as --seed takes it: a finite decimal
// number), or why the line is none.
struct ParsedSeedLine {
    std::optional<double> seed;
    std::string text;  // N as written
    std::string error;
};
ParsedSeedLine ParseSeedLine(std::string_view line);

// "seed N", the line that a written walkthrough carries.
std::string SeedLine(long seed);
// The text of a seed as --seed reads it back: a whole number without a
// fraction ("1", not "1.000000"), any other with the fewest digits that give
// the same value.
std::string SeedText(double seed);

// The seed of one run: the command line's, the walkthrough's line, or the
// clock.
class WalkthroughSeed {
  public:
    // `command_line`: the value of --seed, when given.
    WalkthroughSeed(std::optional<double> command_line, std::string command_line_text);

    // Takes the seed line `line`, read as line `line_number`. Empty when it
    // is taken; otherwise why it is wrong: no number behind "seed", a second
    // seed line, or one after a game has started (its dice are cast).
    std::optional<std::string> Take(std::string_view line, int line_number);

    // The seed for a game that starts while line `line_number` is played;
    // from then on a seed line comes too late.
    double ForNewGame(int line_number);

    // Where the dice of the games came from, for a replay whose rolls
    // turned out other than the walkthrough expected.
    std::string Origin() const;

  private:
    std::optional<double> command_line_;
    std::string command_line_text_;
    std::optional<double> line_seed_;
    std::string line_text_;
    int seed_line_ = 0;
    // The line whose game first drew on the seed; 0 while none has.
    int started_at_ = 0;
};

}  // namespace morvane::walkthrough
