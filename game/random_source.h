// The random numbers of the step "r", and the clock that seeds them each
// time a play window opens. Both come in from outside so that tests can fix
// them.
#pragma once

#include <functional>
#include <memory>

namespace morvane::game {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Starts a new sequence from `seed`: the seconds since midnight, with
    // their fraction, at the opening of a play window.
    virtual void Seed(double seed) = 0;
    // The next number of the sequence, uniform on [0, 1).
    virtual double Next() = 0;
};

// Gives the seed for a new play window.
using SeedClock = std::function<double()>;

// A Mersenne Twister.
std::unique_ptr<RandomSource> MakeDefaultRandom();

// The seconds since local midnight, with their fraction.
double SecondsSinceMidnight();

}  // namespace morvane::game
