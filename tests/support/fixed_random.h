// A RandomSource for tests: hands out scripted numbers in order (then 0)
// and records the seeds it was given.
#pragma once

#include <deque>
#include <vector>

#include "game/random_source.h"

namespace morvane::test_support {

class FixedRandom : public game::RandomSource {
  public:
    void Queue(double value) { values_.push_back(value); }
    void Seed(double seed) override { seeds.push_back(seed); }
    double Next() override {
        ++draws;
        if (values_.empty())
            return 0.0;
        const double value = values_.front();
        values_.pop_front();
        return value;
    }

    std::vector<double> seeds;
    int draws = 0;

  private:
    std::deque<double> values_;
};

}  // namespace morvane::test_support
