// The explorer's hash table of states against a plain ordered map, on rows
// drawn at random with many repeats.
#include "explore/state_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace morvane::check {

using explore::StateId;
using explore::StateTable;

namespace {

class StateTableTest : public testing::TestWithParam<std::size_t> {};

TEST_P(StateTableTest, NumbersEveryRowAsAPlainMapDoes) {
    const std::size_t width = GetParam();
    StateTable table(width);
    std::map<std::vector<std::int16_t>, StateId> reference;
    std::mt19937 random(static_cast<unsigned>(width));
    // Few values per word, so rows repeat often; one word now and then takes
    // an extreme value.
    std::uniform_int_distribution<int> small(-2, 2);
    std::uniform_int_distribution<int> any(INT16_MIN, INT16_MAX);
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::int16_t> row(width);
        for (auto& word : row)
            word = static_cast<std::int16_t>(round % 97 == 0 ? any(random) : small(random));
        const auto [id, is_new] = table.Insert(row.data());
        const auto [at, inserted] = reference.emplace(row, static_cast<StateId>(reference.size()));
        ASSERT_EQ(is_new, inserted);
        ASSERT_EQ(id, at->second);
        StateId found = 0;
        ASSERT_TRUE(table.Find(row.data(), found));
        ASSERT_EQ(found, id);
    }
    ASSERT_EQ(table.Size(), reference.size());
    for (const auto& [row, id] : reference)
        ASSERT_EQ(std::vector<std::int16_t>(table.Row(id), table.Row(id) + width), row);
    std::vector<std::int16_t> absent(width, 3);  // no small row holds a 3
    StateId found = 0;
    EXPECT_FALSE(table.Find(absent.data(), found));
}

// Widths below, at and above the four words hashed at a time.
INSTANTIATE_TEST_SUITE_P(Widths, StateTableTest, testing::Values(1, 3, 4, 5, 9));

}  // namespace
}  // namespace morvane::check
