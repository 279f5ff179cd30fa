#include "game/random_source.h"

#include <chrono>
#include <cstdint>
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

double SecondsSinceMidnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto whole = std::chrono::system_clock::from_time_t(seconds);
    const double fraction = std::chrono::duration<double>(now - whole).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace morvane::game
