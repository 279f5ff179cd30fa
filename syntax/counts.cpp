/*
 * Turns a count's text into the last index a loop may reach: the number is floored, then capped at
 * kMaxCount and, when given, at a table's size.
 */
#include "syntax/counts.h"

#include <algorithm>
#include <cmath>

#include "shared/numbers.h"

namespace morvane::syntax {

int IndexLimit(std::string_view text) {
    const double count = shared::ReadNumber(text);
    // The negated test also rejects NaN. Anything below 1, such as "0.5", gives 0.
    if (!(count >= 1))
        return 0;
    // "2.5" gives 2, and "40000" gives 32767.
    return static_cast<int>(std::min<double>(std::floor(count), kMaxCount));
}

int IndexLimit(std::string_view text, std::size_t table_size) {
    return static_cast<int>(std::min<std::size_t>(IndexLimit(text), table_size));
}

}  // namespace morvane::syntax
