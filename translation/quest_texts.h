// Every text of a quest that a player can see, found where the game reads
// it: the quest's name, author and About text in the main file; for each
// location the game reads (from the file the game's location lookup names),
// its title, the captions of its actions and its texts up to the counts;
// and the text of every "M" step of those actions, conditional ones
// included. Each text knows the bytes it occupies in its file, so a writer
// can put a translation in its place and leave every other byte alone.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace morvane::shared {
class QuestIndex;
}

namespace morvane::translation {

enum class TextKind { Name, Author, About, Title, Action, Text, Message };

struct QuestText {
    std::string file;        // as the main file lists it: relative to the quest folder
    std::string path;        // the file's path, as the quest index reads it
    std::size_t line = 0;    // from 1
    std::size_t offset = 0;  // where the text's bytes begin in the file
    TextKind kind = TextKind::Text;
    long long location = 0;      // 0 for the main file's texts
    long long number = 0;        // the action's or text's number
    long long step = 0;          // the step's number, for a message
    std::string condition;       // the condition under which it shows ("" for always)
    std::string step_condition;  // a conditional step's own condition
    bool conditional_step = false;
    std::string source;  // the quest bytes

    // Where the text lives, the same from one extraction to the next:
    // "town.txt, location 1, text 2".
    std::string Context() const;
};

struct QuestTexts {
    std::vector<QuestText> texts;  // in file order: the main file, then each resource file
    std::string error;             // why the quest could not be read (no main file)
};

// The texts of the quest `main_file` in `quest_dir`, read through `index`
// (whose overlays stand in for files on disk).
QuestTexts ListQuestTexts(shared::QuestIndex& index, const std::string& quest_dir,
                          const std::string& main_file);

}  // namespace morvane::translation
