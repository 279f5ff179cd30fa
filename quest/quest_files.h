// The quest as the author's checker sees it: every quest file read once
// through the game's quest index (shared::QuestIndex), and walked through
// the index's own split of it into sections and key lines
// (shared::SectionIndex). What is the checker's own is only the view: the
// files in list order with their "Res" lines, the declared variables, and
// for each location the file that the game reads it from, as the game's
// location map tells.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/section_index.h"

namespace morvane::shared {
class QuestIndex;
}

namespace morvane::quest {

// One line of a section, as the lookup cuts it (shared::SectionLine): views
// into the quest index's copy of the file, with the line numbered for
// findings.
struct KeyLine {
    std::string_view key;
    std::string_view value;
    int line = 0;
};

// A header line and the lines the lookup searches behind it: up to and
// including the next line that begins with "<". A view of one section of
// the file's SectionIndex.
class Section {
  public:
    Section(const shared::SectionIndex& file, std::size_t id);

    std::string_view header;
    int line = 0;

    // The first line with `key`, as the lookup finds it; empty without one.
    std::optional<KeyLine> Find(std::string_view key) const;
    // Its value, or the empty text.
    std::string Value(std::string_view key) const;
    // Whether the section has a line with `key`.
    bool Has(std::string_view key) const;
    // Walks every line of the section in file order: blank lines (their key
    // is the empty text), repeated keys and the closing "<" line included.
    class KeyLineWalk {
      public:
        bool Next(KeyLine& line);

      private:
        friend class Section;
        explicit KeyLineWalk(shared::SectionIndex::SectionLineWalk walk) : walk_(walk) {}
        shared::SectionIndex::SectionLineWalk walk_;
    };
    KeyLineWalk Lines() const;
    std::size_t Id() const { return id_; }
    // The section's bytes (shared::SectionIndex::SectionText): equal texts
    // answer every lookup alike.
    std::string_view Text() const { return file_->SectionText(id_); }

  private:
    const shared::SectionIndex* file_;
    std::size_t id_;
};

struct QuestFile {
    std::string name;  // as the main file lists it: relative to the quest folder
    bool readable = false;
    // The file as the quest index read it; an empty one when unreadable.
    std::shared_ptr<const shared::SectionIndex> index;
    std::vector<Section> sections;  // in file order, repeated headers included

    // The section the lookup reads for `header`: the first with it.
    const Section* Find(std::string_view header) const;
};

// A declared variable: "Var" i "A" and its line in the main file.
struct DeclaredVariable {
    std::string name;
    int index = 0;
    int line = 0;
};

struct Quest {
    std::string dir;
    QuestFile main;
    // The resource files named by "Res 1" up to the count, in list order;
    // `listed_line` is the line of each one's "Res" key (0 without one).
    std::vector<QuestFile> resources;
    std::vector<int> listed_line;
    std::vector<DeclaredVariable> variables;
    // Each location number that some file holds, and the file the game
    // reads it from (the last resource file that holds it, else the main
    // file): an index into Files().
    std::map<std::int16_t, std::size_t> location_file;
    // The rules file's text (check/rules.h) as an editor has it, read in
    // place of the disk's when set.
    std::optional<std::string> rules_text;

    // The main file first, then the resource files.
    std::vector<const QuestFile*> Files() const;
    const QuestFile& File(std::size_t index) const {
        return index == 0 ? main : resources[index - 1];
    }
    // The location's section as the game reads it, or null.
    const Section* Location(std::int16_t number) const;
    // Which file holds location `number`, or empty.
    std::optional<std::size_t> LocationFile(std::int16_t number) const;
    bool IsDeclared(const std::string& name) const;
};

// Reads the quest: the main file, then every resource file it lists. A file
// that cannot be read is kept, empty and marked unreadable.
Quest ReadQuest(const std::string& quest_dir, const std::string& main_file);
// The same through the caller's quest index, which may keep its files from
// one reading to the next and stand an editor's unsaved texts in for them
// (shared::QuestIndex::SetOverlay): the language server's way in.
Quest ReadQuest(shared::QuestIndex& index, const std::string& quest_dir,
                const std::string& main_file);

// The view of one file's bytes, read by no quest index (for tests).
QuestFile ParseQuestFile(std::string name, std::string_view bytes);

// The number a text writes in number form (" 5", "-3"), or empty when it is
// not exactly that form.
std::optional<long long> NumberFormValue(std::string_view form);

// The location number of a location header written in number form
// ("<LOC_ 5>" gives 5), or empty for any other header.
using shared::LocationOfHeader;
// The location and the action number of an action section's header written
// in number form ("<ACT_ 5_ 2>" gives 5 and 2), or empty for any other.
std::optional<std::pair<std::int16_t, long long>> ActionOfHeader(std::string_view header);

}  // namespace morvane::quest
