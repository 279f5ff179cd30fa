/*
 * Builds the texts of a new quest's main file and first resource file, then writes both into an
 * empty folder. NewMainFileText fills the preset's empty key lines with the name, the slot count,
 * the resource file list and the variable count. NewResourceFileText composes location 1 with
 * every exit set to 0. CreateNewQuest checks the folder, writes the main file and then the
 * resource file, each atomically, and removes both files if either write fails.
 */
#include "studio/new_quest.h"

#include <filesystem>
#include <system_error>

#include "game/quest_path.h"
#include "shared/atomic_file.h"
#include "shared/location_block.h"
#include "shared/numbers.h"
#include "shared/preset.h"
#include "shared/quest_keys.h"

namespace morvane::studio {

namespace {

namespace keys = shared::keys;

// `text` with the line "KEY=" (the first one after `after`) given `value`.
void FillPresetLine(std::string& text, std::string_view after, std::string_view key,
                    const std::string& value) {
    // The search starts at the section header, or at the start of the text when there is no
    // header. A key line that is already filled, or absent, leaves the text unchanged.
    const std::size_t section = text.find(after);
    const std::string line = std::string(key) + "=" + shared::kLineBreak;
    const std::size_t at = text.find(line, section == std::string::npos ? 0 : section);
    if (at != std::string::npos)
        text.replace(at, line.size(), std::string(key) + "=" + value + shared::kLineBreak);
}

}  // namespace

std::string NewMainFileText(const std::string& name) {
    std::string text = shared::PresetText();
    FillPresetLine(text, keys::kHeader, keys::kName, name);
    FillPresetLine(text, keys::kHeader, keys::kBPSlots, shared::NumberForm(5));
    // This value spans two lines: the count 1, then a new line that gives the first resource key
    // kNewResourceFile.
    FillPresetLine(
        text, keys::kResFiles, keys::kNum,
        shared::NumberForm(1) + shared::kLineBreak + keys::ResKey(1) + "=" + kNewResourceFile);
    FillPresetLine(text, keys::kVariables, keys::kNum, shared::NumberForm(0));
    return text;
}

std::string NewResourceFileText(const std::string& title) {
    shared::LocationBoxes boxes;
    boxes.number = "1";
    boxes.title = title;
    boxes.exits.fill("0");
    return shared::ComposeLocationBlock(boxes, {}, {{"", ""}}) + shared::kLineBreak;
}

bool CreateNewQuest(const std::string& dir, const std::string& name, std::string* error) {
    std::error_code code;
    // When the check itself fails, it sets `code` and returns false, so a path that cannot be
    // examined is reported as no folder.
    if (!std::filesystem::is_directory(dir, code)) {
        *error = dir + " is no folder";
        return false;
    }
    // An error while checking also counts as not empty, so the quest is never written into a
    // folder whose contents are unknown.
    if (!std::filesystem::is_empty(dir, code) || code) {
        *error = dir + " is not empty: a new quest starts in an empty folder";
        return false;
    }
    const std::string main = game::PathInQuest(dir, kNewMainFile);
    const std::string rooms = game::PathInQuest(dir, kNewResourceFile);
    shared::WriteResult written = shared::WriteFileAtomically(main, NewMainFileText(name));
    // The resource file is written only after the main file succeeds.
    if (written.ok)
        written = shared::WriteFileAtomically(rooms, NewResourceFileText(name));
    if (!written.ok) {
        *error = written.error;
        // Both removals ignore their errors through `code`. Removing a file that was never written
        // is a harmless failure.
        std::filesystem::remove(main, code);
        std::filesystem::remove(rooms, code);
        return false;
    }
    return true;
}

}  // namespace morvane::studio
