// The readings of texts the game has split before (steps, conditions), by
// their text. A reading is a pure function of its text, so the memo never
// goes stale; it is emptied when it grows beyond its bound, so that a quest
// with endless distinct texts cannot fill memory. Found by the text alone,
// without copying it.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace morvane::game {

// `Read(text)` gives a Reading whose `TextOf(reading)` is `text`.
template <typename Reading, Reading (*Read)(std::string_view, std::size_t),
          std::string_view (*TextOf)(const Reading&)>
class ReadingMemo {
  public:
    static constexpr std::size_t kMaxEntries = 4096;

    // The reading of `text`; shared, so that it outlives a later emptying.
    std::shared_ptr<const Reading> Get(std::string_view text) {
        const auto found = readings_.find(text);
        if (found != readings_.end())
            return found->second;
        if (readings_.size() >= kMaxEntries)
            readings_.clear();
        auto reading = std::make_shared<const Reading>(Read(text, 0));
        // The key views the reading's own copy of the text.
        readings_.emplace(TextOf(*reading), reading);
        return reading;
    }

  private:
    std::unordered_map<std::string_view, std::shared_ptr<const Reading>> readings_;
};

}  // namespace morvane::game
