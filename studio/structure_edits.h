// The studio's edits of a quest's structure, each made on the bytes of one
// file and giving its new bytes: a new location, texts, actions and steps
// added, moved and deleted, and single keys set. A location is read through
// the checker's reading of the file and written back by the location block
// composer (shared/location_block.h), so the headers of its actions are
// renumbered and "ActNum", "TextNum" and "Steps" always count what is there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quest/quest_files.h"
#include "shared/location_block.h"
#include "studio/quest_document.h"

namespace morvane::studio {

struct ActionModel {
    std::string condition;
    std::string text;
    std::vector<std::string> steps;
};

// One location and its action sections, as the game reads them (up to the
// counts), in the file's bytes.
struct LocationModel {
    std::int16_t number = 0;
    std::string title;
    std::array<std::string, 8> exits{"0", "0", "0", "0", "0", "0", "0", "0"};
    std::vector<ActionModel> actions;
    std::vector<shared::CondText> texts;
};

// The location `number` of the file's bytes, or empty when it has none.
std::optional<LocationModel> ReadLocation(std::string_view bytes, std::int16_t number);

// The file with the location written in place of its old block (its section
// and its action sections), or added at the end when the file lacks it.
// Lines of the old block that the model does not hold are dropped.
std::string WriteLocation(std::string_view bytes, const LocationModel& location,
                          LineBreak line_break);

// The file without location `number` and its action sections.
std::string RemoveLocation(std::string_view bytes, std::int16_t number);

// The file with `key` of the section of location `number` set to `value`:
// only that line changes; a missing key is added behind the header. The
// bytes are returned unchanged when the file lacks the location.
std::string SetLocationKey(std::string_view bytes, std::int16_t number, std::string_view key,
                           std::string_view value, LineBreak line_break);

// The same for the section with the header `header` ("<HEADER>").
std::string SetSectionKey(std::string_view bytes, std::string_view header, std::string_view key,
                          std::string_view value, LineBreak line_break);

// The main file with one more variable, `name` starting at `value`: its
// two lines follow the last declared one and "Num" counts it.
std::string AddVariable(std::string_view bytes, const quest::Quest& quest, std::string_view name,
                        std::string_view value, LineBreak line_break);

// The main file without variable `index` (from 1): its name and start lines
// go, the later variables' keys move down by one ("Var 3A" becomes
// "Var 2A", their values untouched) and "Num" counts one less. Every other
// byte stays. An index out of the quest's variables gives the bytes
// unchanged.
std::string RemoveVariable(std::string_view bytes, const quest::Quest& quest, long long index,
                           LineBreak line_break);

// The main file with one more resource file, `name`: "Res N=name" follows
// the last line of <RESFILES> and "Num" counts it. Unchanged without the
// section.
std::string AddResourceFile(std::string_view bytes, std::string_view name, LineBreak line_break);

// The main file with resource file `index` (from 1) named `name`: only that
// value changes. Unchanged when the list has no such entry.
std::string RenameResourceFile(std::string_view bytes, long long index, std::string_view name,
                               LineBreak line_break);

// The main file without resource file `index` (from 1): its line goes, the
// later ones move down by one ("Res 3" becomes "Res 2") and "Num" counts one
// less; every other byte stays, as RemoveVariable keeps them.
std::string RemoveResourceFile(std::string_view bytes, long long index, LineBreak line_break);

// The number for a new location: one above the highest the quest holds, or
// the lowest free one when that would pass 32767; empty when none is free.
std::optional<std::int16_t> NextFreeLocation(const quest::Quest& quest);

// The exit opposite to exit `direction` (0..7 in the order N, NW, W, SW, S,
// SE, E, NE).
int OppositeExit(int direction);

// The edits of one location, each changing the model as one step of the
// author's: indexes from 0, out-of-range ones change nothing and return
// false.
bool AddAction(LocationModel& location, std::string text);
bool AddText(LocationModel& location, std::string text);
bool AddStep(LocationModel& location, std::size_t action, std::string step);
bool MoveAction(LocationModel& location, std::size_t action, int by);
bool DeleteAction(LocationModel& location, std::size_t action);
bool DeleteText(LocationModel& location, std::size_t text);
bool DeleteStep(LocationModel& location, std::size_t action, std::size_t step);
// Swaps step `step` of `action` with the one `by` places further on.
bool MoveStep(LocationModel& location, std::size_t action, std::size_t step, int by);

}  // namespace morvane::studio
