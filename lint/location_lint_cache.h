// The findings of each location of one quest file, kept between two
// lintings of the file so that an editor checks again only the locations
// whose sections changed. A location's checks read its own section and
// action sections by their headers (a move's step may read another
// location's); what they find depends on those sections' texts and lines
// and on the quest's shape (lint::QuestShapeKey), which the keeper of the
// cache compares. A location's findings are kept while every section they
// read stands with the same text: on the same lines, or anywhere when the
// location found nothing (a line added above it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "quest/finding.h"
#include "quest/quest_files.h"

namespace morvane::lint {

using quest::Finding;
using quest::QuestFile;
using quest::Section;

// One section a location's checks looked up, as it stood then. A section
// found is held as a view of its text, which begins with its header; only
// the header of one not found is copied (a quest holds a great many
// locations, and each reads several sections).
struct SectionRead {
    std::string absent_header;  // the header looked up in vain
    std::string_view text;      // Section::Text(), a view into the cache's file
    std::size_t header_size = 0;
    int line = 0;  // the header's line
    bool found = false;

    static SectionRead Of(std::string_view header, const Section* section);
    std::string_view Header() const {
        return found ? text.substr(0, header_size) : std::string_view(absent_header);
    }
};

// What the checks of one location found.
struct LocationLint {
    std::vector<SectionRead> reads;
    std::vector<Finding> findings;
    std::vector<std::string> used;  // the variable names its conditions and steps name, once each
    int action_count = 0;           // how many actions the game walks
};

class LocationLintCache {
  public:
    // Starts a linting of the file as `index` holds it; the texts of kept
    // findings view the file read before until End.
    void Begin(std::shared_ptr<const shared::SectionIndex> index);
    // The kept findings of location `number` when every section they read
    // stands in `file` as described above (the reads then view `file`);
    // null when the location must be checked again.
    const LocationLint* Reuse(std::int16_t number, const QuestFile& file);
    // Keeps a fresh check's findings; its reads view the file of Begin.
    void Keep(std::int16_t number, LocationLint lint);
    // Ends the linting: locations neither reused nor kept since Begin go.
    void End();

    // How many locations the last linting checked afresh (Keep calls).
    std::size_t CheckedLast() const { return checked_; }

  private:
    struct Slot {
        LocationLint lint;
        bool visited = false;
    };
    std::shared_ptr<const shared::SectionIndex> index_;
    std::shared_ptr<const shared::SectionIndex> previous_;
    std::unordered_map<std::int16_t, Slot> slots_;
    std::size_t checked_ = 0;
};

}  // namespace morvane::lint
