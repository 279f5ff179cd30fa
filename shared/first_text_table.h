// A compact hash table of 32-bit ids, each standing for a text that lives
// elsewhere (a line of a quest file): the section index keeps its headers
// and keys in it. Of several ids with equal texts only the first one added
// is kept, as the lookup takes the first matching line.
//
// Written by hand rather than taken from std::unordered_map: a node of that
// map costs some 50 bytes, more than a typical quest line, and the index must
// stay within about the size of the file it describes. Here an entry is one
// 32-bit slot, at a load of at most three quarters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace morvane::shared {

class FirstTextTable {
  public:
    FirstTextTable() = default;
    // Room for `count` entries without growing.
    explicit FirstTextTable(std::size_t count) {
        std::size_t capacity = 2;
        while (capacity < count + count / 2 + 1)
            capacity *= 2;
        slots_.assign(capacity, 0);
    }

    // Adds `id` under `text` unless an id with an equal text is there
    // already. `same(stored_id, text)` tells whether a stored id stands for
    // `text`. The table must have been made with room for every entry.
    template <typename Same>
    void AddFirst(std::uint32_t id, std::string_view text, Same same) {
        for (std::size_t slot = Home(text);; slot = Next(slot)) {
            if (slots_[slot] == 0) {
                slots_[slot] = id + 1;
                return;
            }
            if (same(slots_[slot] - 1, text))
                return;
        }
    }

    // The id stored under `text`, if any. Adds the slots looked at to
    // `*probes` when given, so callers can show the work stays bounded.
    template <typename Same>
    std::optional<std::uint32_t> Find(std::string_view text, Same same,
                                      std::size_t* probes = nullptr) const {
        if (slots_.empty())
            return std::nullopt;
        for (std::size_t slot = Home(text);; slot = Next(slot)) {
            if (probes)
                ++*probes;
            if (slots_[slot] == 0)
                return std::nullopt;
            if (same(slots_[slot] - 1, text))
                return slots_[slot] - 1;
        }
    }

    std::size_t MemoryBytes() const { return slots_.capacity() * sizeof(std::uint32_t); }

  private:
    std::size_t Home(std::string_view text) const {
        return std::hash<std::string_view>{}(text) & (slots_.size() - 1);
    }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

    std::vector<std::uint32_t> slots_;  // id + 1; 0 marks a free slot
};

}  // namespace morvane::shared
