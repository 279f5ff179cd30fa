#include "quest/quest_files.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "game/counts.h"
#include "game/quest_path.h"
#include "shared/numbers.h"
#include "shared/quest_index.h"
#include "shared/quest_keys.h"

namespace morvane::quest {

namespace {

KeyLine Numbered(const shared::SectionLine& line) {
    // The quest index reads no file over 256 MiB: its line numbers fit.
    return {line.key, line.value, static_cast<int>(line.line)};
}

}  // namespace

Section::Section(const shared::SectionIndex& file, std::size_t id) : file_(&file), id_(id) {
    const shared::SectionHeader opening = file.HeaderAt(id);
    header = opening.text;
    line = static_cast<int>(opening.line);
}

std::optional<KeyLine> Section::Find(std::string_view key) const {
    const auto found = file_->FindLine(id_, key);
    return found ? std::optional<KeyLine>(Numbered(*found)) : std::nullopt;
}

std::string Section::Value(std::string_view key) const {
    return std::string(file_->FindValue(id_, key).value_or(std::string_view()));
}

bool Section::Has(std::string_view key) const {
    return file_->FindValue(id_, key).has_value();
}

bool Section::KeyLineWalk::Next(KeyLine& line) {
    shared::SectionLine next;
    if (!walk_.Next(next))
        return false;
    line = Numbered(next);
    return true;
}

Section::KeyLineWalk Section::Lines() const {
    return KeyLineWalk(file_->Lines(id_));
}

const Section* QuestFile::Find(std::string_view header) const {
    const auto id = index->SectionId(header);
    return id ? &sections[*id] : nullptr;
}

namespace {

QuestFile ViewOf(std::string name, std::shared_ptr<const shared::SectionIndex> index,
                 bool readable) {
    QuestFile file;
    file.name = std::move(name);
    file.readable = readable;
    file.index = std::move(index);
    file.sections.reserve(file.index->SectionCount());
    for (std::size_t id = 0; id < file.index->SectionCount(); ++id)
        file.sections.emplace_back(*file.index, id);
    return file;
}

}  // namespace

QuestFile ParseQuestFile(std::string name, std::string_view bytes) {
    return ViewOf(std::move(name), std::make_shared<shared::SectionIndex>(std::string(bytes)),
                  true);
}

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

std::vector<const QuestFile*> Quest::Files() const {
    std::vector<const QuestFile*> files{&main};
    for (const QuestFile& file : resources)
        files.push_back(&file);
    return files;
}

const Section* Quest::Location(std::int16_t number) const {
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

// A file of the quest as the quest index reads it: once for the run, with
// the game's size limit, a missing or unreadable file read as empty.
QuestFile ReadOne(shared::QuestIndex& index, const std::string& quest_dir,
                  const std::string& name) {
    const std::string path = game::PathInQuest(quest_dir, name);
    std::shared_ptr<const shared::SectionIndex> file = index.File(path);
    return ViewOf(name, std::move(file), index.Status(path) == shared::FileStatus::Read);
}

// The game walks the counts of the main file as New Game does; a count it
// would refuse is walked as far as it reads, so that the entries still get
// their findings.
int CountOf(const Section* section) {
    return section ? game::IndexLimit(section->Value(shared::keys::kNum)) : 0;
}

void ReadVariables(Quest& quest) {
    const Section* section = quest.main.Find(shared::keys::kVariables);
    const int count = CountOf(section);
    for (int i = 1; i <= count; ++i) {
        const auto name = section->Find(shared::keys::VarNameKey(i));
        quest.variables.push_back(
            {name ? std::string(name->value) : std::string(), i, name ? name->line : 0});
    }
}

void ReadResources(Quest& quest, shared::QuestIndex& index) {
    const Section* section = quest.main.Find(shared::keys::kResFiles);
    const int count = CountOf(section);
    std::vector<std::string> paths;
    for (int i = 1; i <= count; ++i) {
        const auto name = section->Find(shared::keys::ResKey(i));
        const std::string listed = name ? std::string(name->value) : std::string();
        quest.resources.push_back(ReadOne(index, quest.dir, listed));
        quest.listed_line.push_back(name ? name->line : 0);
        paths.push_back(game::PathInQuest(quest.dir, listed));
    }
    index.SetResourceFiles(std::move(paths));
}

// The game's own rule, from the quest index's location map: the last
// listed resource file that holds the location wins, the main file only
// when none does.
void MapLocations(Quest& quest, shared::QuestIndex& index) {
    std::set<std::int16_t> numbers;
    for (const QuestFile* file : quest.Files())
        numbers.insert(file->index->Locations().begin(), file->index->Locations().end());
    for (const std::int16_t number : numbers) {
        if (const auto position = index.LastResourceWithLocation(quest.resources.size(), number))
            quest.location_file[number] = *position + 1;
        else if (quest.main.Find(shared::keys::LocHeader(number)))
            quest.location_file[number] = 0;
    }
}

}  // namespace

Quest ReadQuest(const std::string& quest_dir, const std::string& main_file) {
    // Indexed whatever the environment says: the reference mode reads a
    // file again at every lookup, which a check of every location would
    // turn into a read per location.
    shared::QuestIndex index(shared::QuestIndex::Mode::Indexed);
    // Each file is read once for the whole reading: nobody edits them meanwhile.
    const auto hold = index.HoldFiles();
    return ReadQuest(index, quest_dir, main_file);
}

Quest ReadQuest(shared::QuestIndex& index, const std::string& quest_dir,
                const std::string& main_file) {
    const auto command = index.BeginCommand();
    Quest quest;
    quest.dir = quest_dir;
    quest.main = ReadOne(index, quest_dir, main_file);
    ReadVariables(quest);
    ReadResources(quest, index);
    MapLocations(quest, index);
    return quest;
}

std::optional<std::pair<std::int16_t, long long>> ActionOfHeader(std::string_view header) {
    constexpr std::string_view kPrefix = "<ACT_";
    if (header.size() < kPrefix.size() + 2 || header.substr(0, kPrefix.size()) != kPrefix ||
        header.back() != '>')
        return std::nullopt;
    const std::string_view inner =
        header.substr(kPrefix.size(), header.size() - kPrefix.size() - 1);
    const std::size_t join = inner.find('_');
    if (join == std::string_view::npos)
        return std::nullopt;
    const auto location = NumberFormValue(inner.substr(0, join));
    const auto index = NumberFormValue(inner.substr(join + 1));
    if (!location || !index || *location < -32768 || *location > 32767)
        return std::nullopt;
    return std::make_pair(static_cast<std::int16_t>(*location), *index);
}

}  // namespace morvane::quest
