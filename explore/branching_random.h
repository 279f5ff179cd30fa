// The random source of the explorer: instead of drawing, it hands the step
// "r" the draw for a chosen outcome, so that one move can be played once for
// each outcome of its draws. The choices for the first draws of a move come
// from a script; every later draw takes its first outcome, and the source
// records how many outcomes each draw had, so the caller can go back and try
// the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/random_source.h"

namespace morvane::explore {

using Choices = std::vector<std::uint16_t>;

class BranchingRandom : public game::RandomSource {
  public:
    // More outcomes than `limit` for one draw are not all tried: `limit`
    // draws sampled with a fixed seed stand for them.
    explicit BranchingRandom(std::size_t limit) : limit_(limit) {}

    // Starts a move: its first draws take the outcomes `script` names.
    void Start(const Choices& script);

    // The outcome each draw of the move took, and how many it could take.
    const Choices& Taken() const { return taken_; }
    const Choices& OutcomeCounts() const { return counts_; }
    // True once any draw had more outcomes than the limit.
    bool Sampled() const { return sampled_; }

    void Seed(double) override {}
    double Next() override { return NextFor(0); }
    double NextFor(double range) override;

  private:
    // The `choice`th of the sampled draws for the `position`th draw of a
    // move: the same for every replay of that move.
    static double SampledDraw(std::size_t position, std::size_t choice);

    const std::size_t limit_;
    Choices script_;
    Choices taken_;
    Choices counts_;
    bool sampled_ = false;
};

}  // namespace morvane::explore
