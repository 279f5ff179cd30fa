#include "game/random_source.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

namespace morvane::game {

namespace {

class MersenneRandom : public RandomSource {
  public:
    void Seed(double seed) override {
        // Every bit of the seed counts, its fraction included.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &seed, sizeof bits);
        std::seed_seq sequence{static_cast<std::uint32_t>(bits),
                               static_cast<std::uint32_t>(bits >> 32)};
        engine_.seed(sequence);
    }

    double Next() override {
        // The top 53 bits as a fraction: never 1.
        return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace

std::unique_ptr<RandomSource> MakeDefaultRandom() {
    return std::make_unique<MersenneRandom>();
}

double RandomOutcome(double draw, double range) {
    return std::floor(draw * range);
}

std::optional<std::vector<double>> DrawPerOutcome(double range, std::size_t limit) {
    if (!std::isfinite(range))
        return std::nullopt;
    // The product lies in [0, range) for a positive range and in (range, 0]
    // for a negative one, so the outcomes are the whole numbers from 0 to
    // ceil(range) - 1, or from floor(range) to 0.
    const double low = range < 0 ? std::floor(range) : 0.0;
    const double high = range > 0 ? std::ceil(range) - 1 : 0.0;
    if (high - low + 1 > static_cast<double>(limit))
        return std::nullopt;
    std::vector<double> draws;
    for (double outcome = low; outcome <= high; ++outcome) {
        // The draws that give `outcome` form one interval; its middle is far
        // from both ends, so rounding cannot move it into a neighbour.
        // A negative range gives 0 only for the draw 0 itself.
        double first = 0.0;
        double last = 0.0;
        if (range > 0) {
            first = outcome / range;
            last = std::min(1.0, (outcome + 1) / range);
        } else if (outcome < 0) {
            first = (outcome + 1) / range;
            last = std::min(1.0, outcome / range);
        }
        draws.push_back((first + last) / 2);
    }
    // A negative range lists its outcomes from the largest draw down.
    if (range < 0)
        std::reverse(draws.begin(), draws.end());
    return draws;
}

double SecondsSinceMidnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto whole = std::chrono::system_clock::from_time_t(seconds);
    const double fraction = std::chrono::duration<double>(now - whole).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

std::optional<double> SeedFromText(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double seed = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(seed))
        return std::nullopt;
    return seed;
}

SeedClock SeedClockFor(std::optional<double> seed) {
    if (!seed)
        return SecondsSinceMidnight;
    return [value = *seed] { return value; };
}

}  // namespace morvane::game
