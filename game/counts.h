// The game walks counts by the quest language's rule (syntax/counts.h); the
// names stay in the game's namespace for its callers.
#pragma once

#include "syntax/counts.h"

namespace morvane::game {

using syntax::IndexLimit;
using syntax::kMaxCount;

}  // namespace morvane::game
