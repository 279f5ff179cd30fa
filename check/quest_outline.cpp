/*
 * Builds the checker's outline of a quest's locations from the files a running game has loaded.
 * Each file named by the game state is read once and split into lines, and every location header
 * written in the game's exact number form is collected across all files. For each location, the
 * game's own Findwhere picks the file whose section counts, and that section gives the title, the
 * action and text entries with their conditions, and the header and key line numbers. locations_
 * holds the results in ascending location number, and index_ maps a number to its position there.
 */
#include "check/quest_outline.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "game/counts.h"
#include "game/quest_path.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"
#include "shared/text_file.h"

namespace morvane::check {

namespace {

// One quest file's lines. The lines point into the bytes: a FileLines is
// filled where it stays and never moved.
struct FileLines {
    // These are views into bytes. The constructor's unordered_map keeps each FileLines in its own
    // node, so the views stay valid as other files are added.
    std::vector<std::string_view> lines;
    std::string bytes;
};

// On a failed read the bytes stay empty and the file has no lines, so every lookup in it gives the
// empty text or 0.
void ReadLines(const std::string& path, FileLines& file) {
    if (auto bytes = shared::ReadFileBytes(path))
        file.bytes = std::move(*bytes);
    shared::LineCursor cursor(file.bytes);
    std::string_view line;
    while (cursor.Next(line))
        file.lines.push_back(line);
}

// The line (from 1) that the lookup reads for `key` in the section of
// `header`, as shared::GetValue walks it: the first header line that
// matches, then key lines up to and including the first line that begins
// with "<". 0 when the lookup finds nothing.
int KeyLine(const FileLines& file, std::string_view header, std::string_view key) {
    const auto begin = file.lines.begin();
    const auto at = std::find(begin, file.lines.end(), header);
    // Without the header the loop starts at end and the result is 0. The key test comes before the
    // '<' test, so the closing line can itself match.
    for (auto line = at == file.lines.end() ? at : at + 1; line != file.lines.end(); ++line) {
        if (shared::KeyOfLine(*line) == key)
            return static_cast<int>(line - begin) + 1;
        if (!line->empty() && line->front() == '<')
            break;
    }
    return 0;
}

int HeaderLine(const FileLines& file, std::string_view header) {
    const auto at = std::find(file.lines.begin(), file.lines.end(), header);
    return at == file.lines.end() ? 0 : static_cast<int>(at - file.lines.begin()) + 1;
}

// The location numbers whose headers a file holds, written exactly as the
// game forms them ("<LOC_ 5>", "<LOC_-3>").
std::set<std::int16_t> LocationsIn(const FileLines& file) {
    constexpr std::string_view kStart = "<LOC_";
    std::set<std::int16_t> numbers;
    for (const std::string_view line : file.lines) {
        // The shortest form is the prefix, one character and '>', and shorter lines are skipped
        // before the number is cut out.
        if (line.size() < kStart.size() + 2 || line.substr(0, kStart.size()) != kStart ||
            line.back() != '>')
            continue;
        const auto number =
            shared::ReadWholeNumber(line.substr(kStart.size(), line.size() - kStart.size() - 1));
        // Rebuilding the header from the number and comparing it rejects other spellings of the
        // same number, so only headers in the game's own form count. The range test keeps the cast
        // to int16 exact.
        if (number && *number >= INT16_MIN && *number <= INT16_MAX &&
            shared::keys::LocHeader(*number) == line)
            numbers.insert(static_cast<std::int16_t>(*number));
    }
    return numbers;
}

std::vector<OutlineEntry> Entries(const FileLines& file, const std::string& header,
                                  std::string_view count_key, std::string_view condition_key,
                                  std::string_view text_key) {
    std::vector<OutlineEntry> entries;
    // Entry i, counted from 1, reads the keys that IndexedKey forms from the base keys and i; the
    // line recorded is that of the text key.
    const int count = game::IndexLimit(shared::GetValueInText(file.bytes, header, count_key));
    for (int i = 1; i <= count; ++i) {
        const std::string condition = shared::keys::IndexedKey(condition_key, i);
        const std::string text = shared::keys::IndexedKey(text_key, i);
        entries.push_back({shared::GetValueInText(file.bytes, header, condition),
                           shared::GetValueInText(file.bytes, header, text),
                           KeyLine(file, header, text)});
    }
    return entries;
}

}  // namespace

QuestOutline::QuestOutline(const game::Game& game) {
    const game::GameState& state = game.State();
    std::vector<std::string> names{state.MainFile};
    names.insert(names.end(), state.ResFiles.begin(), state.ResFiles.end());
    std::unordered_map<std::string, FileLines> files;
    std::set<std::int16_t> numbers;
    for (const std::string& name : names) {
        // A file listed twice is read once. The set gathers numbers from all files, so each
        // location is visited once, in ascending order.
        if (files.count(name) != 0)
            continue;
        FileLines& file = files[name];
        ReadLines(game::PathInQuest(state.QuestDir, name), file);
        const std::set<std::int16_t> here = LocationsIn(file);
        numbers.insert(here.begin(), here.end());
    }
    for (const std::int16_t number : numbers) {
        // The game's own rule decides which file's section counts.
        const std::string name = game.Findwhere(number);
        const auto found = files.find(name);
        // Skipped when Findwhere names no file, or a file that was not read here.
        if (name.empty() || found == files.end())
            continue;
        const FileLines& file = found->second;
        const std::string header = shared::keys::LocHeader(number);
        OutlineLocation location;
        location.number = number;
        location.file = name;
        location.line = HeaderLine(file, header);
        location.title = shared::GetValueInText(file.bytes, header, shared::keys::kTitle);
        location.actions =
            Entries(file, header, shared::keys::kActNum, shared::keys::kYslA, shared::keys::kActn);
        location.texts =
            Entries(file, header, shared::keys::kTextNum, shared::keys::kYsl, shared::keys::kText);
        // numbers iterates in ascending order, so locations_ ends sorted by number and index_
        // gives each number its position.
        index_[number] = static_cast<int>(locations_.size());
        locations_.push_back(std::move(location));
    }
}

int QuestOutline::IndexOf(std::int16_t number) const {
    const auto found = index_.find(number);
    // -1 for a number with no outline entry.
    return found == index_.end() ? -1 : found->second;
}

}  // namespace morvane::check
