/*
 * Edits the bytes of one quest file and returns new bytes, by parsing them with
 * quest::ParseQuestFile, finding sections and key lines through that parse, and splicing byte
 * ranges measured in the original text. Whole locations travel through LocationModel: ReadLocation
 * fills it up to the counts, the model edits from AddAction to MoveStep change it in memory, and
 * WriteLocation composes a fresh block and splices it into the file. Single values are set through
 * SetSectionKey, which the variable and resource-file edits also call last to set "Num". Counted
 * lists lose an entry through RemoveCountedEntry, which deletes that entry's lines and renames
 * later keys in one pass. Each function that takes bytes parses them anew, so one edit's result
 * can be passed straight into another.
 */
#include "studio/structure_edits.h"

#include <algorithm>
#include <functional>
#include <set>

#include "game/counts.h"
#include "language/line_tokens.h"
#include "shared/numbers.h"
#include "shared/preset.h"
#include "shared/quest_keys.h"

namespace morvane::studio {

namespace {

namespace keys = shared::keys;

// Where each quest line (from 1) starts, and one past the end.
std::vector<std::size_t> LineStarts(std::string_view bytes) {
    // Entry k is where line k+1 starts. "A\nB" gives 0 and 2, then 3 is pushed below as the end.
    // "A\nB\n" already ends on 4 from its last '\n'. Empty bytes give just {0}.
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\n')
            starts.push_back(at + 1);
    }
    if (starts.back() != bytes.size())
        starts.push_back(bytes.size());
    return starts;
}

struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The bytes of the section at `index` of `file`: its header line up to the
// next header.
ByteRange SectionBytes(const quest::QuestFile& file, std::size_t index,
                       const std::vector<std::size_t>& starts) {
    // Lines count from 1, so line n starts at starts[n-1]; a line past the last one is clamped to
    // the final entry, the end of the bytes.
    const auto start_of = [&starts](int line) {
        return starts[std::min<std::size_t>(static_cast<std::size_t>(line - 1), starts.size() - 1)];
    };
    // The range runs to the next section's header, or to the end of the file for the last section,
    // so blank or stray lines after a section's keys belong to it.
    const std::size_t begin = start_of(file.sections[index].line);
    const std::size_t end =
        index + 1 < file.sections.size() ? start_of(file.sections[index + 1].line) : starts.back();
    return {begin, end};
}

// The index in file.sections of the section the lookup reads for `header`.
std::optional<std::size_t> SectionIndexOf(const quest::QuestFile& file, std::string_view header) {
    const quest::Section* found = file.Find(header);
    if (!found)
        return std::nullopt;
    // The index is the pointer's distance from sections.data(), which holds only while Find points
    // into that vector; with repeated headers it is the one Find picks.
    return static_cast<std::size_t>(found - file.sections.data());
}

// The sections of location `number`'s block: its own, then each of its
// action sections up to "ActNum" (the first of each header).
std::vector<std::size_t> BlockSections(const quest::QuestFile& file, std::int16_t number) {
    std::vector<std::size_t> sections;
    const auto location = SectionIndexOf(file, keys::LocHeader(number));
    if (!location)
        return sections;
    sections.push_back(*location);
    const int count = game::IndexLimit(file.sections[*location].Value(keys::kActNum));
    // A missing header for some action in 1..count is skipped, so the list can be shorter than the
    // count plus one; with no location section it stays empty, and callers read that as no block.
    for (int i = 1; i <= count; ++i) {
        if (const auto action = SectionIndexOf(file, keys::ActHeader(number, i)))
            sections.push_back(*action);
    }
    return sections;
}

std::string WithLineBreak(std::string text, LineBreak line_break) {
    const std::string wanted = LineBreakText(line_break);
    // Composed text uses shared::kLineBreak; when `line_break` asks for the same text it is
    // returned as is, else each match is replaced and every other byte copied.
    if (wanted == shared::kLineBreak)
        return text;
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        // compare takes exactly two bytes at `at`, so a match needs kLineBreak to be two bytes
        // long.
        if (text.compare(at, 2, shared::kLineBreak) == 0) {
            out += wanted;
            at += 2;
        } else {
            out += text[at++];
        }
    }
    return out;
}

// The block of the location in the location block composer's form, each
// action header followed by its steps.
std::string ComposeBlock(const LocationModel& location) {
    shared::LocationBoxes boxes;
    // The composer writes the number as typed, behind the blank of "<LOC_ ".
    boxes.number = std::to_string(location.number);
    boxes.title = location.title;
    boxes.exits = location.exits;
    std::vector<shared::CondText> actions;
    for (const ActionModel& action : location.actions)
        actions.push_back({action.condition, action.text});
    std::string block = shared::ComposeLocationBlock(boxes, actions, location.texts);
    if (location.actions.empty())
        block += shared::kLineBreak;
    for (std::size_t i = 0; i < location.actions.size(); ++i) {
        const long long index = static_cast<long long>(i) + 1;
        const std::string header = keys::ActHeader(location.number, index) + shared::kLineBreak;
        const std::size_t at = block.find(header);
        // An action whose header is not found in the composed block gets no steps written.
        if (at == std::string::npos)
            continue;
        const std::vector<std::string>& steps = location.actions[i].steps;
        std::string lines = std::string(keys::kSteps) + "=" +
                            shared::NumberForm(static_cast<long long>(steps.size())) +
                            shared::kLineBreak;
        for (std::size_t s = 0; s < steps.size(); ++s)
            lines += keys::IndexedKey(keys::kStep, static_cast<long long>(s) + 1) + "=" + steps[s] +
                     shared::kLineBreak;
        block.insert(at + header.size(), lines);
    }
    return block;
}

// `bytes` without the ranges, which do not overlap.
std::string WithoutRanges(std::string_view bytes, std::vector<ByteRange> ranges) {
    // Sorting lets the walk copy each gap between ranges in order; each begin must be at or past
    // the previous end. For "abcdef" with {4,5} and {1,2} the result is "acdf".
    std::sort(ranges.begin(), ranges.end(),
              [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
    std::string out;
    std::size_t at = 0;
    for (const ByteRange& range : ranges) {
        out.append(bytes.substr(at, range.begin - at));
        at = range.end;
    }
    out.append(bytes.substr(at));
    return out;
}

// The variable a key of the <VARIABLES> section names, and whether it is
// its name ("Var 2A") rather than its start ("Var 2N"); empty for another
// key. Only the exact form the lookup asks for counts ("Var 02A" does not).
std::optional<std::pair<long long, bool>> VariableKeyIndex(std::string_view key) {
    if (const auto name = language::IndexOfKey(key, "Var", "A"))
        return std::pair{*name, true};
    if (const auto start = language::IndexOfKey(key, "Var", "N"))
        return std::pair{*start, false};
    return std::nullopt;
}

template <typename T>
bool MoveIn(std::vector<T>& entries, std::size_t index, int by) {
    // The target is computed signed so that a move before the front is refused instead of
    // wrapping; index 2 with `by` -1 swaps entries 2 and 1, and `by` 0 swaps an entry with itself
    // and returns true.
    const long long target = static_cast<long long>(index) + by;
    if (index >= entries.size() || target < 0 || target >= static_cast<long long>(entries.size()))
        return false;
    std::swap(entries[index], entries[static_cast<std::size_t>(target)]);
    return true;
}

template <typename T>
bool EraseIn(std::vector<T>& entries, std::size_t index) {
    if (index >= entries.size())
        return false;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

}  // namespace

std::optional<LocationModel> ReadLocation(std::string_view bytes, std::int16_t number) {
    // Counts are read through game::IndexLimit and only keys up to them are taken, so lines past a
    // count are not part of the model.
    const quest::QuestFile file = quest::ParseQuestFile("", bytes);
    const quest::Section* section = file.Find(keys::LocHeader(number));
    if (!section)
        return std::nullopt;
    LocationModel location;
    location.number = number;
    location.title = section->Value(keys::kTitle);
    // Every exit is assigned from the section, so the "0" defaults of LocationModel are replaced
    // by whatever Value gives, present key or not.
    for (std::size_t i = 0; i < location.exits.size(); ++i)
        location.exits[i] = section->Value(keys::kExitKeys[i]);
    const int actions = game::IndexLimit(section->Value(keys::kActNum));
    for (int i = 1; i <= actions; ++i) {
        ActionModel action{section->Value(keys::IndexedKey(keys::kYslA, i)),
                           section->Value(keys::IndexedKey(keys::kActn, i)),
                           {}};
        // An action without its own section is still kept, with no steps.
        if (const quest::Section* steps = file.Find(keys::ActHeader(number, i))) {
            const int count = game::IndexLimit(steps->Value(keys::kSteps));
            for (int s = 1; s <= count; ++s)
                action.steps.push_back(steps->Value(keys::IndexedKey(keys::kStep, s)));
        }
        location.actions.push_back(std::move(action));
    }
    const int texts = game::IndexLimit(section->Value(keys::kTextNum));
    for (int i = 1; i <= texts; ++i)
        location.texts.push_back({section->Value(keys::IndexedKey(keys::kYsl, i)),
                                  section->Value(keys::IndexedKey(keys::kText, i))});
    return location;
}

std::string WriteLocation(std::string_view bytes, const LocationModel& location,
                          LineBreak line_break) {
    // The block is composed in shared::kLineBreak and converted to `line_break` before it is
    // spliced in.
    const std::string block = WithLineBreak(ComposeBlock(location), line_break);
    const quest::QuestFile file = quest::ParseQuestFile("", bytes);
    const std::vector<std::size_t> sections = BlockSections(file, location.number);
    // Without the location the block is appended, behind one added break when the last byte ends
    // no line.
    if (sections.empty()) {
        std::string out(bytes);
        if (!out.empty() && out.back() != '\n' && out.back() != '\r')
            out += LineBreakText(line_break);
        return out + block;
    }
    const std::vector<std::size_t> starts = LineStarts(bytes);
    std::vector<ByteRange> ranges;
    for (const std::size_t index : sections)
        ranges.push_back(SectionBytes(file, index, starts));
    // The block goes where the location's own section began (ranges[0]); sections of other headers
    // lying between the location and its action sections stay where they were.
    const std::size_t insert_at = ranges.front().begin;
    std::string kept = WithoutRanges(bytes, ranges);
    // Removing ranges ahead of the location's own shifts where it stood.
    std::size_t shift = 0;
    // Example: an action section at bytes 10..30 ahead of the location at 50..80 moves the insert
    // point from 50 to 30 once its 20 bytes are gone.
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].begin < insert_at)
            shift += ranges[i].end - ranges[i].begin;
    }
    kept.insert(insert_at - shift, block);
    return kept;
}

std::string RemoveLocation(std::string_view bytes, std::int16_t number) {
    // With no such location BlockSections is empty and the bytes come back unchanged.
    const quest::QuestFile file = quest::ParseQuestFile("", bytes);
    const std::vector<std::size_t> starts = LineStarts(bytes);
    std::vector<ByteRange> ranges;
    for (const std::size_t index : BlockSections(file, number))
        ranges.push_back(SectionBytes(file, index, starts));
    return WithoutRanges(bytes, ranges);
}

std::string SetSectionKey(std::string_view bytes, std::string_view header, std::string_view key,
                          std::string_view value, LineBreak line_break) {
    const quest::QuestFile file = quest::ParseQuestFile("", bytes);
    const quest::Section* section = file.Find(header);
    if (!section)
        return std::string(bytes);
    std::string out(bytes);
    if (const auto line = section->Find(key)) {
        // The value runs from behind "=" to the line's break.
        const std::size_t begin =
            static_cast<std::size_t>(line->value.data() - file.index->Bytes().data());
        out.replace(begin, line->value.size(), value);
        return out;
    }
    const std::vector<std::size_t> starts = LineStarts(bytes);
    // section->line counts from 1, so starts[line] is where the line after the header starts, and
    // the new key becomes the section's first line.
    const std::size_t after_header =
        starts[std::min<std::size_t>(static_cast<std::size_t>(section->line), starts.size() - 1)];
    out.insert(after_header,
               std::string(key) + "=" + std::string(value) + LineBreakText(line_break));
    return out;
}

std::string SetLocationKey(std::string_view bytes, std::int16_t number, std::string_view key,
                           std::string_view value, LineBreak line_break) {
    return SetSectionKey(bytes, keys::LocHeader(number), key, value, line_break);
}

namespace {

// The file without entry `index` (from 1) of the section `header`, which
// holds `count` entries named by keys that `index_of` reads (with a flag
// `renamed` passes on); "Num" counts one less. Every line of the section the lookup
// reads whose key belongs to an entry from `index` up to the count is
// edited, repeated ones too: all lines of `index` go and all of a later
// entry are renumbered alike, so in a malformed file the line read first
// stays the one read, and the re-read list is the old one without that
// entry. A missing line leaves nothing to edit. Lines past the count, in a
// repeated section or anywhere else are not read as entries and stay.
std::string RemoveCountedEntry(
    std::string_view bytes, std::string_view header, long long index, long long count,
    const std::function<std::optional<std::pair<long long, bool>>(std::string_view)>& index_of,
    const std::function<std::string(long long lower, bool flag)>& renamed, LineBreak line_break) {
    const quest::QuestFile file = quest::ParseQuestFile("", bytes);
    const quest::Section* section = file.Find(header);
    // A missing section, or an index outside 1..count, gives the bytes unchanged.
    if (!section || index < 1 || index > count)
        return std::string(bytes);
    // Key views point into the parsed copy, so their distance from this base is their offset in
    // `bytes`.
    const char* const base = file.index->Bytes().data();
    struct Edit {
        std::size_t begin;
        std::size_t end;
        std::string text;
    };
    std::vector<Edit> edits;
    quest::KeyLine line;
    for (auto walk = section->Lines(); walk.Next(line);) {
        const auto entry = index_of(line.key);
        if (!entry || entry->first < index || entry->first > count)
            continue;
        const std::size_t begin = static_cast<std::size_t>(line.key.data() - base);
        // A line of the removed entry goes from its key through its '\n', or to the end of the
        // file when the last line has none.
        if (entry->first == index) {
            const std::size_t feed = bytes.find('\n', begin);
            edits.push_back({begin, feed == std::string_view::npos ? bytes.size() : feed + 1, ""});
        } else {
            // A later entry keeps its value and only its key bytes are replaced by the next lower
            // name: removing index 2 of 4 gives entry 3 the name of 2 and entry 4 the name of 3.
            edits.push_back(
                {begin, begin + line.key.size(), renamed(entry->first - 1, entry->second)});
        }
    }
    std::string out;
    std::size_t at = 0;
    for (const Edit& edit : edits) {  // in file order, not overlapping
        out.append(bytes.substr(at, edit.begin - at));
        out += edit.text;
        at = edit.end;
    }
    out.append(bytes.substr(at));
    // "Num" is set on the already edited text, which SetSectionKey parses again; it becomes count
    // - 1, and is added behind the header if absent.
    return SetSectionKey(out, header, keys::kNum, shared::NumberForm(count - 1), line_break);
}

// The file with `lines` behind the last line of the section `header`,
// before the next header; unchanged without the section.
std::string AppendToSection(std::string_view bytes, std::string_view header,
                            const std::string& lines, LineBreak line_break) {
    const quest::QuestFile file = quest::ParseQuestFile("", bytes);
    const quest::Section* section = file.Find(header);
    if (!section)
        return std::string(bytes);
    const std::size_t id = static_cast<std::size_t>(section - file.sections.data());
    const std::vector<std::size_t> starts = LineStarts(bytes);
    // The section's range ends at the next header, so the new lines land after any blank lines
    // that close the section.
    std::size_t end = SectionBytes(file, id, starts).end;
    std::string out(bytes);
    // A section ending the file without a break gets one first so the new lines do not join its
    // last line; end > 0 covers an empty file.
    if (end > 0 && out[end - 1] != '\n' && out[end - 1] != '\r') {
        out.insert(end, LineBreakText(line_break));
        end += std::string_view(LineBreakText(line_break)).size();
    }
    out.insert(end, lines);
    return out;
}

}  // namespace

std::string AddVariable(std::string_view bytes, const quest::Quest& quest, std::string_view name,
                        std::string_view value, LineBreak line_break) {
    // Without the variables section nothing is added, not even a count.
    if (!quest::ParseQuestFile("", bytes).Find(keys::kVariables))
        return std::string(bytes);
    // The new number comes from the quest's variables, not from the file's "Num": with two
    // variables the lines take index 3 and "Num" becomes 3.
    const long long index = static_cast<long long>(quest.variables.size()) + 1;
    const std::string lines = keys::VarNameKey(index) + "=" + std::string(name) +
                              LineBreakText(line_break) + keys::VarValueKey(index) + "=" +
                              std::string(value) + LineBreakText(line_break);
    const std::string out = AppendToSection(bytes, keys::kVariables, lines, line_break);
    return SetSectionKey(out, keys::kVariables, keys::kNum, shared::NumberForm(index), line_break);
}

std::string RemoveVariable(std::string_view bytes, const quest::Quest& quest, long long index,
                           LineBreak line_break) {
    // The count is the quest's variable total; the flag from VariableKeyIndex picks the name key
    // or the start key for each renamed line.
    return RemoveCountedEntry(
        bytes, keys::kVariables, index, static_cast<long long>(quest.variables.size()),
        VariableKeyIndex,
        [](long long lower, bool name) {
            return name ? keys::VarNameKey(lower) : keys::VarValueKey(lower);
        },
        line_break);
}

std::string AddResourceFile(std::string_view bytes, std::string_view name, LineBreak line_break) {
    const quest::QuestFile file = quest::ParseQuestFile("", bytes);
    const quest::Section* section = file.Find(keys::kResFiles);
    if (!section)
        return std::string(bytes);
    // The new index is one past the file's "Num" as game::IndexLimit reads it: with 4 the name
    // goes under index 5 and "Num" becomes 5.
    const long long index = game::IndexLimit(section->Value(keys::kNum)) + 1;
    // A line past the count with the new key is the one the lookup will
    // read: it takes the name.
    const std::string out =
        section->Find(keys::ResKey(index))
            ? SetSectionKey(bytes, keys::kResFiles, keys::ResKey(index), name, line_break)
            : AppendToSection(
                  bytes, keys::kResFiles,
                  keys::ResKey(index) + "=" + std::string(name) + LineBreakText(line_break),
                  line_break);
    return SetSectionKey(out, keys::kResFiles, keys::kNum, shared::NumberForm(index), line_break);
}

std::string RemoveResourceFile(std::string_view bytes, long long index, LineBreak line_break) {
    const quest::QuestFile file = quest::ParseQuestFile("", bytes);
    const quest::Section* section = file.Find(keys::kResFiles);
    // Without the section the count is 0, so RemoveCountedEntry refuses every index and returns
    // the bytes.
    const long long count = section ? game::IndexLimit(section->Value(keys::kNum)) : 0;
    return RemoveCountedEntry(
        bytes, keys::kResFiles, index, count,
        [](std::string_view key) -> std::optional<std::pair<long long, bool>> {
            if (const auto found = language::IndexOfKey(key, "Res"))
                return std::pair{*found, false};
            return std::nullopt;
        },
        [](long long lower, bool) { return keys::ResKey(lower); }, line_break);
}

std::string RenameResourceFile(std::string_view bytes, long long index, std::string_view name,
                               LineBreak line_break) {
    const quest::QuestFile file = quest::ParseQuestFile("", bytes);
    const quest::Section* section = file.Find(keys::kResFiles);
    // An index within "Num" whose key line is absent is refused, not added, so renaming never adds
    // a line.
    if (!section || index < 1 || index > game::IndexLimit(section->Value(keys::kNum)) ||
        !section->Find(keys::ResKey(index)))
        return std::string(bytes);
    return SetSectionKey(bytes, keys::kResFiles, keys::ResKey(index), name, line_break);
}

std::optional<std::int16_t> NextFreeLocation(const quest::Quest& quest) {
    // With no locations the first number is 1.
    if (quest.location_file.empty())
        return std::int16_t{1};
    // The key at rbegin() is taken as the highest; any value from 0 to 32766 gives the next one
    // up.
    const std::int16_t highest = quest.location_file.rbegin()->first;
    if (highest < 32767 && highest >= 0)
        return static_cast<std::int16_t>(highest + 1);
    // At 32767 or below 0 the lowest free number from 1 is searched: with locations 3 and 32767 it
    // is 1, and with all of 1..32767 taken none is left.
    for (int number = 1; number <= 32767; ++number) {
        if (!quest.location_file.count(static_cast<std::int16_t>(number)))
            return static_cast<std::int16_t>(number);
    }
    return std::nullopt;
}

int OppositeExit(int direction) {
    // Adding four half-turns the eight-point order, and mod 8 wraps it: W (2) gives 6, E, and SE
    // (5) gives 1, NW.
    return (direction + 4) % 8;
}

bool AddAction(LocationModel& location, std::string text) {
    // A new action has an empty condition and no steps and always goes last, so this always
    // returns true; AddText likewise.
    location.actions.push_back({"", std::move(text), {}});
    return true;
}

bool AddText(LocationModel& location, std::string text) {
    location.texts.push_back({"", std::move(text)});
    return true;
}

bool AddStep(LocationModel& location, std::size_t action, std::string step) {
    // Of the adders only AddStep can fail, when `action` is past the list.
    if (action >= location.actions.size())
        return false;
    location.actions[action].steps.push_back(std::move(step));
    return true;
}

bool MoveAction(LocationModel& location, std::size_t action, int by) {
    return MoveIn(location.actions, action, by);
}

bool DeleteAction(LocationModel& location, std::size_t action) {
    return EraseIn(location.actions, action);
}

bool DeleteText(LocationModel& location, std::size_t text) {
    return EraseIn(location.texts, text);
}

bool DeleteStep(LocationModel& location, std::size_t action, std::size_t step) {
    // The action index is checked first, so a step list is touched only for an action that exists.
    return action < location.actions.size() && EraseIn(location.actions[action].steps, step);
}

bool MoveStep(LocationModel& location, std::size_t action, std::size_t step, int by) {
    return action < location.actions.size() && MoveIn(location.actions[action].steps, step, by);
}

}  // namespace morvane::studio
