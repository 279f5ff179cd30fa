/*
 * Keeps the quest as an editor sees it: unsaved texts go into the quest index as overlays and into
 * texts_ with their encodings, and Refresh rereads the quest through that index, rereads the rules
 * file and lints. Lint findings, file TextMaps and the rules map are cached and kept only while
 * the SectionIndex pointer they came from (for the rules, the bytes) stays the same. Callers set
 * texts, call Refresh, then ask Files, MapOf and Findings. Files and FileAt compare lexically
 * normal paths; FileNamed and both caches use raw names.
 */
#include "language/workspace.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "explore/rules.h"
#include "game/quest_path.h"
#include "lint/lint.h"
#include "shared/quest_file_read.h"
#include "shared/quest_keys.h"

namespace morvane::language {

QuestWorkspace::QuestWorkspace(std::string dir, std::string main_file)
    : dir_(std::move(dir)), main_file_(std::move(main_file)) {
    // The server runs for hours while files change under it: each reading
    // checks them, the change watch sparing the stat calls.
}

std::string QuestWorkspace::PathOf(const std::string& name) const {
    // lexically_normal lets "a/./b.txt" and "a/b.txt" compare equal in Files and FileAt.
    return std::filesystem::path(game::PathInQuest(dir_, name)).lexically_normal().string();
}

void QuestWorkspace::SetText(const std::string& path, std::string bytes, Encoding encoding) {
    // The overlay is set from bytes before they move into texts_; the other order would hand the
    // index a moved-from string.
    index_.SetOverlay(path, bytes);
    texts_[path] = std::move(bytes);
    encodings_[path] = encoding;
}

const std::string& QuestWorkspace::SetEditorText(const std::string& path, std::string_view utf8) {
    const Encoding encoding = EditorEncoding(path);
    // The disk is read on every call, so a file whose disk encoding changes takes the new one at
    // the next edit.
    SetText(path, FromUtf8(utf8, encoding), encoding);
    // The reference is to the map entry: it stays valid until DropText of that path, and a later
    // SetText changes what it reads.
    return texts_[path];
}

Encoding QuestWorkspace::EditorEncoding(const std::string& path) {
    // The editor shows the file decoded and saves it back the same way.
    const shared::FileRead disk = shared::ReadWholeFile(path, shared::kMaxQuestFileBytes);
    // Any status other than FileStatus::Read, such as a file not yet saved, counts as UTF-8.
    return disk.status == shared::FileStatus::Read ? EncodingOf(disk.bytes) : Encoding::Utf8;
}

void QuestWorkspace::DropText(const std::string& path) {
    // Clearing all three makes the next Refresh read the disk's file and the next MapOf guess its
    // encoding again.
    index_.ClearOverlay(path);
    texts_.erase(path);
    encodings_.erase(path);
}

std::shared_ptr<const std::map<std::string, std::string>> QuestWorkspace::Texts() const {
    // A copy of the whole map, so the snapshot is unaffected by later SetText or DropText.
    return std::make_shared<const std::map<std::string, std::string>>(texts_);
}

void QuestWorkspace::Refresh() {
    // ReadQuest replaces quest_ whole, so ReadRules, which may write quest_.rules_text, must come
    // after it, and Lint after both.
    quest_ = quest::ReadQuest(index_, dir_, main_file_);
    ReadRules();
    Lint();
    // Maps of files no longer read go.
    for (auto it = maps_.begin(); it != maps_.end();) {
        // A map stays only while its file is in the quest under that name and read from the same
        // SectionIndex; erase returns the next iterator.
        const quest::QuestFile* file = FileNamed(it->first);
        it = file && file->index == it->second.index ? std::next(it) : maps_.erase(it);
    }
}

void QuestWorkspace::ReadRules() {
    std::optional<std::string> bytes;
    if (const auto open = texts_.find(RulesPath()); open != texts_.end()) {
        bytes = open->second;
        quest_.rules_text = bytes;
    } else {
        shared::FileRead disk = shared::ReadWholeFile(RulesPath(), shared::kMaxQuestFileBytes);
        if (disk.status == shared::FileStatus::Read)
            bytes = std::move(disk.bytes);
    }
    // The rules map views rules_bytes_, so it is dropped whenever those bytes are replaced; an
    // unchanged text keeps its map.
    if (bytes != rules_bytes_) {
        rules_bytes_ = std::move(bytes);
        rules_map_.reset();
    }
}

std::string QuestWorkspace::RulesPath() const {
    return PathOf(explore::kRulesFileName);
}

const TextMap* QuestWorkspace::RulesMap() {
    if (!rules_bytes_)
        return nullptr;
    if (!rules_map_) {
        const auto known = encodings_.find(RulesPath());
        // Made on first request, in the encoding the editor set, else the one guessed from the
        // bytes.
        rules_map_ = std::make_unique<TextMap>(
            *rules_bytes_, known != encodings_.end() ? known->second : EncodingOf(*rules_bytes_));
    }
    return rules_map_.get();
}

void QuestWorkspace::SetIncremental(bool incremental) {
    incremental_ = incremental;
    // Cleared so neither mode starts from findings the other left.
    lint_cache_ = {};
}

void QuestWorkspace::Lint() {
    if (!incremental_) {
        findings_ = lint::LintQuest(quest_);
        return;
    }
    lint::QuestShapeKey shape = lint::ShapeOf(quest_);
    // A new shape or a new main-file index throws away every file's findings and the shared
    // verdicts.
    if (!(shape == lint_cache_.shape) || lint_cache_.main != quest_.main.index) {
        lint_cache_ = {};
        lint_cache_.main = quest_.main.index;
        lint_cache_.shape = std::move(shape);
    }
    std::set<std::string> linted;
    locations_checked_ = 0;
    findings_ = lint::LintQuest(quest_, [&](std::size_t index) -> const lint::FileFindings& {
        const quest::QuestFile& file = quest_.File(index);
        linted.insert(file.name);
        LintCache::File& cached = lint_cache_.files[file.name];
        // A file is linted again only when it is read from a SectionIndex other than the cached
        // one; pointer identity decides, not content.
        if (!cached.index || cached.index != file.index) {
            cached.findings =
                lint::LintFile(quest_, index, &lint_cache_.verdicts, &cached.locations);
            cached.index = file.index;
            // Only files linted afresh add to the count, so a Refresh where nothing changed
            // reports 0.
            locations_checked_ += cached.locations.CheckedLast();
        }
        return cached.findings;
    });
    // Files no longer linted go.
    for (auto it = lint_cache_.files.begin(); it != lint_cache_.files.end();)
        it = linted.count(it->first) ? std::next(it) : lint_cache_.files.erase(it);
}

std::vector<const quest::QuestFile*> QuestWorkspace::Files() const {
    std::vector<const quest::QuestFile*> files;
    std::set<std::string> seen;
    for (const quest::QuestFile* file : quest_.Files()) {
        // The first file with each normal path wins, in quest_.Files() order.
        if (seen.insert(PathOf(file->name)).second)
            files.push_back(file);
    }
    return files;
}

const quest::QuestFile* QuestWorkspace::FileAt(const std::string& path) const {
    for (const quest::QuestFile* file : quest_.Files()) {
        if (!file->name.empty() && PathOf(file->name) == path)
            return file;
    }
    return nullptr;
}

const quest::QuestFile* QuestWorkspace::FileNamed(const std::string& name) const {
    for (const quest::QuestFile* file : quest_.Files()) {
        if (file->name == name)
            return file;
    }
    return nullptr;
}

const TextMap& QuestWorkspace::MapOf(const quest::QuestFile& file) {
    Mapped& mapped = maps_[file.name];
    // Mapped holds the index's shared pointer, which keeps alive the bytes its TextMap views; a
    // new index rebuilds the map.
    if (!mapped.map || mapped.index != file.index) {
        const std::string path = PathOf(file.name);
        const auto known = encodings_.find(path);
        const std::string& bytes = file.index->Bytes();
        const Encoding encoding = known != encodings_.end() ? known->second : EncodingOf(bytes);
        mapped.index = file.index;
        mapped.map = std::make_unique<TextMap>(bytes, encoding);
    }
    return *mapped.map;
}

std::optional<std::string> FindMainFile(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty iteration and so nullopt.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == ".txt")
            names.push_back(path.filename().string());
    }
    // Sorting makes the first name win when several files qualify, whatever the directory order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const shared::FileRead read =
            shared::ReadWholeFile(game::PathInQuest(dir, name), shared::kMaxQuestFileBytes);
        if (read.status != shared::FileStatus::Read)
            continue;
        if (IsMainFileText(read.bytes))
            return name;
    }
    return std::nullopt;
}

bool IsMainFileText(const std::string& bytes) {
    const shared::SectionIndex index(bytes);
    return index.SectionExists(shared::keys::kHeader) &&
           index.SectionExists(shared::keys::kResFiles);
}

}  // namespace morvane::language
