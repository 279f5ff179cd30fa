// What the studio's Outline lists: the main file and the resource files,
// under each the locations it holds (number, title, whether some step
// hands it to the player as an item), and the quest's variables. Read from
// the checker's reading of the quest and the language's own cut of each
// line, so the Outline and the checks agree.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "language/workspace.h"

namespace morvane::studio {

struct OutlineLocationRow {
    std::int16_t number = 0;
    std::string title;  // UTF-8
    int line = 0;       // of "<LOC_ n>", from 1
    bool item = false;
};

struct OutlineFileRow {
    std::string name;  // as the main file lists it
    std::string path;  // absolute
    bool main = false;
    bool readable = false;
    std::vector<OutlineLocationRow> locations;  // in file order
};

struct OutlineVariableRow {
    std::string name;  // UTF-8
    std::string start;
    int line = 0;
};

struct OutlineView {
    std::vector<OutlineFileRow> files;
    std::vector<OutlineVariableRow> variables;
};

// The locations that some step of `file` puts into the backpack ("*N").
std::set<std::int16_t> ItemNumbers(language::QuestWorkspace& workspace,
                                   const quest::QuestFile& file);

// What ReadOutline keeps of each file from one reading to the next while
// the file reads the same (the quest index keeps its reading): its location
// rows and the items its steps give. A keystroke then reads one file again,
// not the whole quest.
class OutlineCache {
  public:
    struct File {
        std::shared_ptr<const shared::SectionIndex> index;
        std::vector<OutlineLocationRow> locations;  // item flags unset
        std::set<std::int16_t> items;
    };
    // The file's entry, read again when its reading changed.
    const File& Of(language::QuestWorkspace& workspace, const quest::QuestFile& file);
    // Drops the entries of files not asked for since the last call.
    void Prune();

  private:
    std::map<std::string, File> files_;
    std::set<std::string> asked_;
};

// The Outline of the quest as read now; with `cache`, files read as before
// come from it.
OutlineView ReadOutline(language::QuestWorkspace& workspace, OutlineCache* cache = nullptr);

}  // namespace morvane::studio
