// What the panes know of the quest being written: where it lives, and the
// texts the author has not saved yet. The studio implements it over its
// editors; tests implement it over a folder and a map of texts. The panes
// read the quest through a quest index with these texts as overlays
// (shared::QuestIndex::SetOverlay), so they play and judge the quest the
// author sees, saved or not.
#pragma once

#include <map>
#include <string>

#include "language/text_map.h"

namespace morvane::studio::panes {

class QuestSource {
  public:
    virtual ~QuestSource() = default;

    // The quest folder, absolute.
    virtual std::string QuestDir() const = 0;
    // The main file's name, as the game is given it (relative to QuestDir).
    virtual std::string MainFile() const = 0;
    // The unsaved texts by absolute, lexically normal path: each the file's
    // bytes as they are to be saved (quest bytes in the file's encoding,
    // not UTF-8 unless the file is). A file without unsaved changes is left
    // out and read from disk.
    virtual std::map<std::string, std::string> UnsavedTexts() const = 0;
    // The encoding of each file open in the studio, by the same paths; a
    // file left out is judged by its bytes (language::EncodingOf).
    virtual std::map<std::string, language::Encoding> Encodings() const = 0;
};

}  // namespace morvane::studio::panes
