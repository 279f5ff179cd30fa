// A random generator that counts its draws, so that a replay that fails can
// tell whether dice played a part in it.
#pragma once

#include <memory>
#include <utility>

#include "game/random_source.h"

namespace morvane::walkthrough {

class CountedRandom : public game::RandomSource {
  public:
    explicit CountedRandom(std::unique_ptr<game::RandomSource> inner) : inner_(std::move(inner)) {}

    void Seed(double seed) override { inner_->Seed(seed); }
    double Next() override {
        ++draws_;
        return inner_->Next();
    }
    double NextFor(double range) override {
        ++draws_;
        return inner_->NextFor(range);
    }

    long Draws() const { return draws_; }

  private:
    std::unique_ptr<game::RandomSource> inner_;
    long draws_ = 0;
};

}  // namespace morvane::walkthrough
