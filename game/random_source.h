// The random numbers of the step "r", and the clock that seeds them each
// time a play window opens. Both come in from outside so that tests can fix
// them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvane::game {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Starts a new sequence from `seed`: the seconds since midnight, with
    // their fraction, at the opening of a play window.
    virtual void Seed(double seed) = 0;
    // The next number of the sequence, uniform on [0, 1).
    virtual double Next() = 0;
    // The number for the step "r", whose range (the number behind its "*")
    // is `range`. A generator ignores the range; the explorer of
    // morvane-check uses it to hand out one draw for each outcome.
    virtual double NextFor(double range) {
        (void)range;
        return Next();
    }
};

// What the step "r" adds for the draw `draw` and the range `range`: their
// product rounded down (toward minus infinity).
double RandomOutcome(double draw, double range);

// One draw from [0, 1) for each whole number that the step "r" can add with
// `range` (it adds the draw times the range, rounded down), in rising order
// of the draw. Empty when there are more than `limit` outcomes, or the range
// is not finite.
std::optional<std::vector<double>> DrawPerOutcome(double range, std::size_t limit);

// Gives the seed for a new play window.
using SeedClock = std::function<double()>;

// A Mersenne Twister.
std::unique_ptr<RandomSource> MakeDefaultRandom();

// The seconds since local midnight, with their fraction.
double SecondsSinceMidnight();

// The seed that a front end is given to replay a game (the terminal's
// "--seed N", the web page's "seed=N"): the text as a finite decimal
// number; none for an empty text or any other.
std::optional<double> SeedFromText(const std::string& text);

// The clock that seeds every play window: `seed` when one is given, else
// the seconds since midnight.
SeedClock SeedClockFor(std::optional<double> seed);

}  // namespace morvane::game
