#include "explore/branching_random.h"

#include <algorithm>
#include <random>

namespace morvane::explore {

namespace {

// The fixed seed of the sampled draws.
constexpr std::uint64_t kSampleSeed = 20240613;

}  // namespace

void BranchingRandom::Start(const Choices& script) {
    script_ = script;
    taken_.clear();
    counts_.clear();
}

double BranchingRandom::SampledDraw(std::size_t position, std::size_t choice) {
    std::seed_seq seed{kSampleSeed, static_cast<std::uint64_t>(position),
                       static_cast<std::uint64_t>(choice)};
    std::mt19937_64 engine(seed);
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

double BranchingRandom::NextFor(double range) {
    const std::size_t position = taken_.size();
    const auto draws = game::DrawPerOutcome(range, limit_);
    const std::size_t count = draws ? draws->size() : limit_;
    if (!draws)
        sampled_ = true;
    std::size_t choice = position < script_.size() ? script_[position] : 0;
    // A replay meets the same draws; should a quest file change under the
    // explorer, the last outcome stands in.
    choice = std::min(choice, count - 1);
    taken_.push_back(static_cast<std::uint16_t>(choice));
    counts_.push_back(static_cast<std::uint16_t>(count));
    return draws ? (*draws)[choice] : SampledDraw(position, choice);
}

}  // namespace morvane::explore
