/*
 * Reads a quest from disk as files of sections of key lines, and records which file holds each
 * location. ReadQuest reads the main file, then takes the variable names and the list of resource
 * files from the main file's counted sections, reading each listed file, and finally maps each
 * location number to a file index. Each file is split into sections at lines starting with "<",
 * and lookups by header or by key give the first match. A file that cannot be read is kept with
 * only its name, so that resources, listed_line and the file indexes stay aligned.
 */
#include "check/quest_files.h"

#include <algorithm>
#include <charconv>

#include "game/counts.h"
#include "game/quest_path.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"
#include "shared/text_file.h"

namespace morvane::check {

// Small sections are scanned in order. Above 64 keys, a key-to-index table is built on the first
// lookup and reused afterwards, and emplace leaves the first index of a repeated key, so both
// paths find the same line.
const KeyLine* Section::Find(std::string_view key) const {
    constexpr std::size_t kIndexAbove = 64;
    if (keys.size() <= kIndexAbove) {
        for (const KeyLine& line : keys) {
            if (line.key == key)
                return &line;
        }
        return nullptr;
    }
    if (!indexed_) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            first_key_.emplace(keys[i].key, i);
        indexed_ = true;
    }
    const auto found = first_key_.find(std::string(key));
    return found == first_key_.end() ? nullptr : &keys[found->second];
}

std::string Section::Value(std::string_view key) const {
    const KeyLine* line = Find(key);
    return line ? line->value : std::string();
}

// first_section holds each header's first section, since the parser adds it with emplace.
const Section* QuestFile::Find(std::string_view header) const {
    const auto found = first_section.find(std::string(header));
    return found == first_section.end() ? nullptr : &sections[found->second];
}

QuestFile ParseQuestFile(std::string name, std::string_view bytes) {
    QuestFile file;
    file.name = std::move(name);
    file.readable = true;
    shared::LineCursor cursor(bytes);
    std::string_view line;
    int number = 0;
    // The lookup reads the line that begins with "<" behind a section as a
    // key line of it, then stops: that line is also the next header.
    while (cursor.Next(line)) {
        // Line numbers count from 1; lines before the first header belong to no section and are
        // dropped.
        ++number;
        if (!file.sections.empty()) {
            const std::string_view key = shared::KeyOfLine(line);
            // The value is whatever follows the key and one separator byte; a line that is only
            // its key has an empty value.
            const std::string_view value =
                key.size() < line.size() ? line.substr(key.size() + 1) : std::string_view();
            file.sections.back().keys.push_back({std::string(key), std::string(value), number});
        }
        if (!line.empty() && line.front() == '<') {
            // A repeated header still opens a new section, but Find and the location map see only
            // the first one.
            file.first_section.emplace(std::string(line), file.sections.size());
            Section section;
            section.header = std::string(line);
            section.line = number;
            file.sections.push_back(std::move(section));
        }
    }
    return file;
}

// Reads the digits after at most one leading space, then accepts them only if NumberForm of the
// value gives back exactly the same text, so each number has a single accepted spelling.
std::optional<long long> NumberFormValue(std::string_view form) {
    if (form.empty())
        return std::nullopt;
    const std::string_view digits = form.front() == ' ' ? form.substr(1) : form;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() ||
        shared::NumberForm(value) != form)
        return std::nullopt;
    return value;
}

std::optional<std::int16_t> LocationOfHeader(std::string_view header) {
    constexpr std::string_view kPrefix = "<LOC_";
    // At least two bytes must stand between "<LOC_" and ">", so "<LOC_1>" is refused before its
    // number is read.
    if (header.size() < kPrefix.size() + 3 || header.substr(0, kPrefix.size()) != kPrefix ||
        header.back() != '>')
        return std::nullopt;
    const auto value =
        NumberFormValue(header.substr(kPrefix.size(), header.size() - kPrefix.size() - 1));
    // Values that do not fit a 16-bit location number are refused.
    if (!value || *value < -32768 || *value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::vector<const QuestFile*> Quest::Files() const {
    // The main file is index 0 and resource i is index i + 1; MapLocations stores indexes into
    // this list.
    std::vector<const QuestFile*> files{&main};
    for (const QuestFile& file : resources)
        files.push_back(&file);
    return files;
}

const Section* Quest::Location(std::int16_t number) const {
    // Null when no file is mapped for the number, or when that file has no section under
    // LocHeader(number).
    const auto file = LocationFile(number);
    return file ? File(*file).Find(shared::keys::LocHeader(number)) : nullptr;
}

std::optional<std::size_t> Quest::LocationFile(std::int16_t number) const {
    const auto found = location_file.find(number);
    if (found == location_file.end())
        return std::nullopt;
    return found->second;
}

bool Quest::IsDeclared(const std::string& name) const {
    return std::any_of(variables.begin(), variables.end(),
                       [&name](const DeclaredVariable& variable) { return variable.name == name; });
}

namespace {

QuestFile ReadOne(const std::string& quest_dir, const std::string& name) {
    // An unreadable file keeps only its name and has no sections.
    const auto bytes = shared::ReadFileBytes(game::PathInQuest(quest_dir, name));
    if (!bytes) {
        QuestFile missing;
        missing.name = name;
        return missing;
    }
    return ParseQuestFile(name, *bytes);
}

// The game walks the counts of the main file as New Game does; a count it
// would refuse is walked as far as it reads, so that the entries still get
// their findings.
int CountOf(const Section* section) {
    // A missing section counts as zero entries.
    return section ? game::IndexLimit(section->Value(shared::keys::kNum)) : 0;
}

void ReadVariables(Quest& quest) {
    const Section* section = quest.main.Find(shared::keys::kVariables);
    const int count = CountOf(section);
    // Each slot from 1 to count adds a variable, even one with no name key, in which case its line
    // is 0.
    for (int i = 1; i <= count; ++i) {
        const KeyLine* name = section->Find(shared::keys::VarNameKey(i));
        quest.variables.push_back({name ? name->value : std::string(), i, name ? name->line : 0});
    }
}

void ReadResources(Quest& quest) {
    const Section* section = quest.main.Find(shared::keys::kResFiles);
    const int count = CountOf(section);
    // Each slot reads a file, even one with no name key, and listed_line stays in step with
    // resources, holding 0 for a slot that has no key.
    for (int i = 1; i <= count; ++i) {
        const KeyLine* name = section->Find(shared::keys::ResKey(i));
        quest.resources.push_back(ReadOne(quest.dir, name ? name->value : std::string()));
        quest.listed_line.push_back(name ? name->line : 0);
    }
}

// As the game's search: every file is looked at, the last resource file
// that holds the location wins, the main file only when none does.
void MapLocations(Quest& quest) {
    // Files are walked from index 0 upward and later assignments overwrite earlier ones, which
    // gives the search order described above.
    const std::vector<const QuestFile*> files = quest.Files();
    for (std::size_t index = 0; index < files.size(); ++index) {
        for (const auto& [header, section] : files[index]->first_section) {
            if (const auto number = LocationOfHeader(header))
                quest.location_file[*number] = index;
        }
    }
}

}  // namespace

Quest ReadQuest(const std::string& quest_dir, const std::string& main_file) {
    Quest quest;
    quest.dir = quest_dir;
    // The order matters: variables and resources are read from sections of the main file, and
    // MapLocations needs the resource files already read.
    quest.main = ReadOne(quest_dir, main_file);
    ReadVariables(quest);
    ReadResources(quest);
    MapLocations(quest);
    return quest;
}

}  // namespace morvane::check
