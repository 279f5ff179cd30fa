/*
 * Turns a cursor position or a form's values into new bytes for quest files, without writing to
 * the disk. PlaceAt reads which location, action, step and text the cursor stands in. From that
 * place, DeletionAt picks the one thing to delete, DeletionQuestion says whether to confirm first,
 * and ApplyDeletion returns the edited bytes. The remaining functions build edits for exit pairs,
 * a location's form and the main file's header and variables from the same key-setting helpers.
 */
#include "studio/structure_commands.h"

#include "language/line_tokens.h"
#include "language/text_map.h"
#include "shared/quest_keys.h"
#include "studio/structure_edits.h"

namespace morvane::studio {

namespace keys = shared::keys;

namespace {

// The index (from 0) of an indexed key `word` on the cursor's line.
std::optional<std::size_t> IndexOn(const language::Cursor& cursor, std::string_view word) {
    // Keys are numbered from 1, so an index of 1 gives 0; a key without an index, or with 0, gives
    // nothing.
    const auto index = language::IndexOfKey(cursor.Key(), word);
    if (!index || *index < 1)
        return std::nullopt;
    return static_cast<std::size_t>(*index - 1);
}

// The location whose block holds the cursor's line: the last location
// header at or above it.
std::optional<std::int16_t> LocationAbove(const language::Cursor& cursor) {
    std::optional<std::int16_t> found;
    for (const quest::Section& section : cursor.file->sections) {
        // The loop stops at the first section below the cursor, so sections are taken to be in
        // line order; the last location header passed wins.
        if (section.line > cursor.line)
            break;
        if (const auto number = shared::LocationOfHeader(section.header))
            found = number;
    }
    return found;
}

}  // namespace

StructurePlace PlaceAt(const language::Cursor& cursor) {
    StructurePlace place;
    if (!cursor.file)
        return place;
    // Inside an action section the header itself names the location and the action (counted from
    // 1); elsewhere the location comes from the headers above.
    const auto section = quest::ActionOfHeader(cursor.header);
    place.location = section ? std::optional<std::int16_t>(section->first) : LocationAbove(cursor);
    // The action comes first from an indexed action key on the line, then from the yes-action key,
    // then from the section's own number. Example: any other line in the section of action 3 gives
    // 2.
    if (const auto index = IndexOn(cursor, keys::kActn))
        place.action = index;
    else if (const auto yes_index = IndexOn(cursor, keys::kYslA))
        place.action = yes_index;
    else if (section && section->second >= 1)
        place.action = static_cast<std::size_t>(section->second - 1);
    // A step counts only inside an action section, so a step key elsewhere is ignored.
    if (section)
        place.step = IndexOn(cursor, keys::kStep);
    place.text = IndexOn(cursor, keys::kText);
    if (!place.text)
        place.text = IndexOn(cursor, keys::kYsl);
    return place;
}

std::optional<Deletion> DeletionAt(const StructurePlace& place) {
    if (!place.location)
        return std::nullopt;
    Deletion deletion;
    deletion.location = *place.location;
    // The most specific place wins: a step, which needs its action, then an action, then a text,
    // and the whole location last. A cursor on step key 2 in action 3's section deletes step 1 of
    // action 2.
    if (place.step && place.action) {
        deletion.what = Deletion::What::kStep;
        deletion.index = *place.action;
        deletion.step = *place.step;
    } else if (place.action) {
        deletion.what = Deletion::What::kAction;
        deletion.index = *place.action;
    } else if (place.text) {
        deletion.what = Deletion::What::kText;
        deletion.index = *place.text;
    } else {
        deletion.what = Deletion::What::kLocation;
    }
    return deletion;
}

std::string DeletionQuestion(const Deletion& deletion) {
    // Only the deletion of a whole location asks first; every other deletion returns an empty
    // question.
    if (deletion.what != Deletion::What::kLocation)
        return {};
    return "Delete location " + std::to_string(deletion.location) + " and its actions?";
}

std::optional<std::string> ApplyDeletion(std::string_view bytes, const Deletion& deletion,
                                         LineBreak line_break) {
    if (deletion.what == Deletion::What::kLocation) {
        std::string removed = RemoveLocation(bytes, deletion.location);
        // Unchanged bytes mean no such location was removed, which is reported as nothing to do.
        return removed == bytes ? std::nullopt : std::optional<std::string>(std::move(removed));
    }
    std::optional<LocationModel> location = ReadLocation(bytes, deletion.location);
    if (!location)
        return std::nullopt;
    bool made = false;
    switch (deletion.what) {
        case Deletion::What::kStep:
            made = DeleteStep(*location, deletion.index, deletion.step);
            break;
        case Deletion::What::kAction:
            made = DeleteAction(*location, deletion.index);
            break;
        case Deletion::What::kText:
            made = DeleteText(*location, deletion.index);
            break;
        case Deletion::What::kLocation:
            break;
    }
    // Nothing is returned when the location is missing or the index named nothing to delete.
    if (!made)
        return std::nullopt;
    return WriteLocation(bytes, *location, line_break);
}

Changes ExitPairChanges(const quest::Quest& quest, const QuestTextSource& texts, int from,
                        int direction, int to) {
    // 0 is "no exit": a pair needs two places; a target may be any place.
    if (direction < 0 || direction > 7 || from < 1 || from > 32767 || to < 1 || to > 32767)
        return {{}, "An exit pair joins two locations numbered 1 to 32767."};
    // The upper bound is the largest int16 value, so the casts keep the numbers as they were
    // given.
    const auto from_file = quest.LocationFile(static_cast<std::int16_t>(from));
    const auto to_file = quest.LocationFile(static_cast<std::int16_t>(to));
    // The message names from when it is missing, and otherwise to.
    if (!from_file || !to_file)
        return {{}, "The quest has no location " + std::to_string(from_file ? to : from) + "."};
    const std::string from_path = texts.path_of(quest.File(*from_file).name);
    const std::string to_path = texts.path_of(quest.File(*to_file).name);
    const auto set = [](const FileText& text, int number, int exit, int target) {
        return SetLocationKey(text.bytes, static_cast<std::int16_t>(number), keys::kExitKeys[exit],
                              std::to_string(target), text.line_break);
    };
    FileText from_text = texts.text_of(from_path);
    // Example: from 5 through exit d to 9 sets location 5's exit d to "9" and location 9's
    // opposite exit to "5".
    from_text.bytes = set(from_text, from, direction, to);
    // When both locations share a file, the second edit is made on the already edited text so one
    // entry carries both; otherwise each file gets its own entry.
    if (from_path == to_path)
        return {{{from_path, set(from_text, to, OppositeExit(direction), from)}}, {}};
    return {{{from_path, from_text.bytes},
             {to_path, set(texts.text_of(to_path), to, OppositeExit(direction), from)}},
            {}};
}

LocationModel ConvertTexts(LocationModel model,
                           const std::function<std::string(const std::string&)>& convert) {
    // Every text of the model goes through convert, and the number is left as it was.
    model.title = convert(model.title);
    for (std::string& exit : model.exits)
        exit = convert(exit);
    for (shared::CondText& text : model.texts)
        text = {convert(text.Cond), convert(text.Text)};
    for (ActionModel& action : model.actions) {
        action.condition = convert(action.condition);
        action.text = convert(action.text);
        for (std::string& step : action.steps)
            step = convert(step);
    }
    return model;
}

namespace {

// Whether the form changed the location's entries beyond single steps:
// texts or actions added, removed or changed, or a count of steps.
bool EntriesChanged(const LocationModel& wanted, const LocationModel& now) {
    // Only the counts of steps are compared, not their contents, so changed steps alone take the
    // narrow path in WithLocationForm.
    if (wanted.texts.size() != now.texts.size() || wanted.actions.size() != now.actions.size())
        return true;
    for (std::size_t i = 0; i < wanted.texts.size(); ++i) {
        if (wanted.texts[i].Cond != now.texts[i].Cond || wanted.texts[i].Text != now.texts[i].Text)
            return true;
    }
    for (std::size_t i = 0; i < wanted.actions.size(); ++i) {
        if (wanted.actions[i].condition != now.actions[i].condition ||
            wanted.actions[i].text != now.actions[i].text ||
            wanted.actions[i].steps.size() != now.actions[i].steps.size())
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> WithLocationForm(std::string_view bytes, const LocationModel& wanted,
                                            LineBreak line_break) {
    const std::int16_t number = wanted.number;
    const std::optional<LocationModel> now = ReadLocation(bytes, number);
    if (!now)
        return std::nullopt;
    std::string edited(bytes);
    // The title and each exit are set only when they differ, so the keys left alone keep their
    // bytes.
    if (wanted.title != now->title)
        edited = SetLocationKey(edited, number, keys::kTitle, wanted.title, line_break);
    for (std::size_t i = 0; i < wanted.exits.size(); ++i) {
        if (wanted.exits[i] != now->exits[i])
            edited =
                SetLocationKey(edited, number, keys::kExitKeys[i], wanted.exits[i], line_break);
    }
    // A change to the texts, the actions or a step count rewrites the whole location over the
    // title and exits already updated.
    if (EntriesChanged(wanted, *now))
        return WriteLocation(edited, wanted, line_break);
    // Here the actions and their step counts match, so indexing now by wanted's positions stays in
    // range. Each differing step is set in the section of action i+1, under step key s+1.
    for (std::size_t i = 0; i < wanted.actions.size(); ++i) {
        for (std::size_t s = 0; s < wanted.actions[i].steps.size(); ++s) {
            if (wanted.actions[i].steps[s] != now->actions[i].steps[s])
                edited =
                    SetSectionKey(edited, keys::ActHeader(number, static_cast<long long>(i) + 1),
                                  keys::IndexedKey(keys::kStep, static_cast<long long>(s) + 1),
                                  wanted.actions[i].steps[s], line_break);
        }
    }
    return edited;
}

std::string WithHeaderKey(const MainFileText& main, std::string_view key, std::string_view value) {
    // The value arrives as UTF-8 and is stored in the main file's own encoding.
    return SetSectionKey(main.bytes, keys::kHeader, key, language::FromUtf8(value, main.encoding),
                         main.line_break);
}

std::string WithVariableStart(const MainFileText& main, const quest::Quest& quest, int variable,
                              std::string_view value) {
    // variable counts from 1. An index out of range leaves the text as it was, for example 4 when
    // three variables are declared.
    if (variable < 1 || variable > static_cast<int>(quest.variables.size()))
        return main.bytes;
    return SetSectionKey(main.bytes, keys::kVariables, keys::VarValueKey(variable),
                         language::FromUtf8(value, main.encoding), main.line_break);
}

std::string WithNewVariable(const MainFileText& main, const quest::Quest& quest,
                            std::string_view name, std::string_view value) {
    // The name and the value are both encoded to the main file's encoding before AddVariable
    // places them.
    return AddVariable(main.bytes, quest, language::FromUtf8(name, main.encoding),
                       language::FromUtf8(value, main.encoding), main.line_break);
}

}  // namespace morvane::studio
