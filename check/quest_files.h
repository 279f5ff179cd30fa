// The quest as the author's checker sees it: every quest file read once,
// cut into its sections and key lines with their line numbers. All reading
// of quest files by morvane-check happens here, so that it can later be
// answered from the shared quest index instead.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morvane::check {

// One line of a section, cut as the lookup cuts it: the key is the text
// ahead of the first "=", the value everything behind it. A line without
// "=" has its whole text as its key and the empty value.
struct KeyLine {
    std::string key;
    std::string value;
    int line = 0;
};

// A header line and the lines the lookup searches behind it: up to and
// including the next line that begins with "<".
struct Section {
    std::string header;
    int line = 0;
    std::vector<KeyLine> keys;  // blank lines too: their key is the empty text

    // The first line with `key`, as the lookup finds it; null without one.
    const KeyLine* Find(std::string_view key) const;
    // Its value, or the empty text.
    std::string Value(std::string_view key) const;

  private:
    // Built on the first Find in a long section, so that a hostile section
    // of many lines with a large count is not searched line by line for
    // every entry. Small sections are faster searched in order.
    mutable std::unordered_map<std::string, std::size_t> first_key_;
    mutable bool indexed_ = false;
};

struct QuestFile {
    std::string name;  // as the main file lists it: relative to the quest folder
    bool readable = false;
    std::vector<Section> sections;  // in file order, repeated headers included

    // The section the lookup reads for `header`: the first with it.
    const Section* Find(std::string_view header) const;

    std::unordered_map<std::string, std::size_t> first_section;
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

// Cuts a file's bytes into sections (for tests and for ReadQuest).
QuestFile ParseQuestFile(std::string name, std::string_view bytes);

// The number a text writes in number form (" 5", "-3"), or empty when it is
// not exactly that form.
std::optional<long long> NumberFormValue(std::string_view form);

// The location number of a location header written in number form
// ("<LOC_ 5>" gives 5), or empty for any other header.
std::optional<std::int16_t> LocationOfHeader(std::string_view header);

}  // namespace morvane::check
