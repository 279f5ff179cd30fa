// The decisions behind the studio's structure commands, apart from any
// window: what Delete removes where the cursor stands, an exit pair written
// into the one or two files of its locations, and the main file's edits
// typed in the forms. Each takes the quest's texts and gives the new bytes
// of each file it changes, or why it changes nothing; the window only asks
// the author's questions and applies the bytes (studio/structure_edits.h
// makes the edits of one file).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/cursor.h"
#include "quest/quest_files.h"
#include "studio/quest_document.h"
#include "studio/structure_edits.h"

namespace morvane::studio {

// One quest file's text as the editors hold it, saved or not.
struct FileText {
    std::string bytes;
    LineBreak line_break = LineBreak::CrLf;
};

// How a command reaches the quest's texts: a quest file's path from its
// name, and the text at a path.
struct QuestTextSource {
    std::function<std::string(const std::string& name)> path_of;
    std::function<FileText(const std::string& path)> text_of;
};

// New bytes for the file at `path`.
struct FileChange {
    std::string path;
    std::string bytes;
};

// A command's outcome: the files it changes, in order, each one undo step
// of its own file; or, with no change, why not.
struct Changes {
    std::vector<FileChange> files;
    std::string refusal;
};

// Where the cursor stands as the structure edits see it, indexes from 0.
struct StructurePlace {
    // The location whose block the line is in; in a section of steps
    // ("<ACT_ 5_ 2>"), the location whose action it is.
    std::optional<std::int16_t> location;
    // The action of an "Actn_ i" or "YslA i" line, or of any line of its
    // section of steps.
    std::optional<std::size_t> action;
    // The step of an "S i" line in a section of steps.
    std::optional<std::size_t> step;
    // The text of a "Text i" or "Ysl i" line.
    std::optional<std::size_t> text;
};

StructurePlace PlaceAt(const language::Cursor& cursor);

// One thing Delete removes.
struct Deletion {
    enum class What { kStep, kAction, kText, kLocation };
    What what = What::kLocation;
    std::int16_t location = 0;
    std::size_t index = 0;  // the action's or the text's, from 0
    std::size_t step = 0;   // from 0, for kStep
};

// What Delete removes at `place`: the step of a step line, else the action
// the line belongs to, else the text of a text line, else the whole
// location; nothing outside every location.
std::optional<Deletion> DeletionAt(const StructurePlace& place);

// The question Delete asks before it removes; empty when it asks none
// (only a whole location, with its actions, is asked about).
std::string DeletionQuestion(const Deletion& deletion);

// The file's bytes with `deletion` made; empty when it changes nothing
// (the file lacks the location, or the index is out of its range).
std::optional<std::string> ApplyDeletion(std::string_view bytes, const Deletion& deletion,
                                         LineBreak line_break);

// Exit `direction` (0..7, N NW W SW S SE E NE) of location `from` set to
// `to`, and the opposite exit of `to` set back to `from`: one change of
// each file, or one change holding both when they share a file. Refused
// when a number is out of range or the quest lacks either location.
Changes ExitPairChanges(const quest::Quest& quest, const QuestTextSource& texts, int from,
                        int direction, int to);

// The model's texts (title, exits, texts, actions and steps) turned by
// `convert`: quest bytes to UTF-8 for the Location form, and back.
LocationModel ConvertTexts(LocationModel model,
                           const std::function<std::string(const std::string&)>& convert);

// The file with its location `wanted.number` made as the Location form
// shows `wanted` (quest bytes). A title, an exit or a step typed anew
// changes its one line; texts or actions added, removed or changed, and
// steps added, moved or deleted, rewrite the location. Empty when the file
// lacks the location.
std::optional<std::string> WithLocationForm(std::string_view bytes, const LocationModel& wanted,
                                            LineBreak line_break);

// The main file's text with its encoding: the forms give UTF-8.
struct MainFileText {
    std::string bytes;
    language::Encoding encoding = language::Encoding::Utf8;
    LineBreak line_break = LineBreak::CrLf;
};

// The main file with `key` of <HEADER> set to `value` (UTF-8).
std::string WithHeaderKey(const MainFileText& main, std::string_view key, std::string_view value);

// The main file with variable `variable` (from 1) starting at `value`
// (UTF-8); unchanged when the quest has no such variable.
std::string WithVariableStart(const MainFileText& main, const quest::Quest& quest, int variable,
                              std::string_view value);

// The main file with one more variable, `name` (UTF-8) starting at `value`.
std::string WithNewVariable(const MainFileText& main, const quest::Quest& quest,
                            std::string_view name, std::string_view value);

}  // namespace morvane::studio
