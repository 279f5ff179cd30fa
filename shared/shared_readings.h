// The quest files read in this process, shared between the quest indexes
// that read them. The studio's window, its panes and its verdict each read
// the quest through a quest index of their own (each on its own thread and
// with its own overlays); without sharing each held a copy of every file
// and its tables, five copies of a 36 MB quest. A reading is shared only
// with a reading of the very same bytes, split the same way, so sharing
// never changes what a lookup answers; it lives as long as one index holds
// it. Safe to call from any thread (a reading is never changed once made).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "shared/section_index.h"

namespace morvane::shared {

// The split of `bytes`, the file at `path` as just read: the one some
// other index holds for the same bytes, else a new one, which later reads
// of the same bytes then share.
std::shared_ptr<const SectionIndex> SharedReading(const std::string& path, std::string bytes);

// How many files have a reading held now (for tests).
std::size_t SharedReadingsHeld();

}  // namespace morvane::shared
