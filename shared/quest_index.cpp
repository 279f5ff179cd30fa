#include "shared/quest_index.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "shared/quest_keys.h"
#include "shared/shared_readings.h"

namespace morvane::shared {

namespace {

constexpr std::size_t kLocationCount = 65536;  // every 16-bit location number

std::size_t LocationSlot(std::int16_t location) {
    return static_cast<std::size_t>(location + 32768);
}

std::string OverlayKey(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

QuestIndex::Mode QuestIndex::ModeFromEnvironment() {
    const char* value = std::getenv("MORVANE_QUEST_INDEX");
    return value && std::strcmp(value, "off") == 0 ? Mode::Literal : Mode::Indexed;
}

QuestIndex::QuestIndex(Mode mode) : mode_(mode), empty_(std::make_shared<SectionIndex>()) {}

void QuestIndex::SetMode(Mode mode) {
    mode_ = mode;
    Clear();
}

void QuestIndex::SetWatching(bool on) {
    Clear();
    watch_.SetEnabled(on);
}

QuestIndex::Command::Command(QuestIndex& index) : index_(index) {
    if (index_.depth_++ == 0)
        index_.StartCommand();
}

QuestIndex::Command::~Command() {
    --index_.depth_;
}

QuestIndex::Hold::Hold(QuestIndex& index) : index_(index) {
    ++index_.holds_;
}

QuestIndex::Hold::~Hold() {
    --index_.holds_;
}

void QuestIndex::StartCommand() {
    ++command_;
    ++counters_.commands;
    // The events of every change made before the command began are in the
    // queue now. Under a hold no file is checked, so the events wait (an
    // overflowing queue only means that every file is checked afterwards).
    if (mode_ == Mode::Indexed && holds_ == 0)
        watch_.Drain();
}

std::uint64_t QuestIndex::CurrentCommand() {
    if (depth_ == 0)
        StartCommand();
    return command_;
}

void QuestIndex::Report(const std::string& path, FileStatus status, const std::string& error) {
    if (status == FileStatus::Read || status == FileStatus::Missing)
        return;
    std::uint64_t& reported = reported_in_[path];
    if (reported == command_)
        return;
    reported = command_;
    if (on_problem_)
        on_problem_("The quest file " + path + " cannot be read (" + error +
                    "), so it reads as empty.");
}

void QuestIndex::Reread(const std::string& path, IndexedFile& entry) {
    ++counters_.file_reads;
    FileRead read = ReadWholeFile(path, kMaxQuestFileBytes);
    entry.status = read.status;
    entry.signature = read.signature;
    if (read.status != FileStatus::Read) {
        entry.index.reset();
        entry.settled = false;
        Report(path, read.status, read.error);
        return;
    }
    entry.settled = IsSettled(read.signature, read.started_ns);
    // Drop the old version first: only one copy of a changed file is held.
    entry.index.reset();
    if (mode_ == Mode::Literal) {
        entry.index =
            std::make_shared<SectionIndex>(std::move(read.bytes), SectionIndex::Split::Literal);
        return;
    }
    // Another index of this process that read the same bytes lends its
    // split (shared/shared_readings.h).
    entry.index = SharedReading(path, std::move(read.bytes));
    ++counters_.builds;
}

QuestIndex::IndexedFile& QuestIndex::Check(const std::string& path) {
    const std::uint64_t command = CurrentCommand();
    // Lookups come in runs on one file: the last entry is tried before the
    // hash of the path (map nodes stay put, so the pointers stay valid).
    if (!last_entry_ || *last_path_ != path) {
        auto found = files_.find(path);
        if (found == files_.end()) {
            IndexedFile entry;
            entry.watch_id = watch_.Add(path);
            found = files_.emplace(path, std::move(entry)).first;
        }
        last_path_ = &found->first;
        last_entry_ = &found->second;
    }
    IndexedFile& entry = *last_entry_;
    if (entry.overlay_version != overlays_version_)
        SyncOverlay(path, entry);
    if (entry.overlay) {
        entry.index = entry.overlay;
        entry.status = FileStatus::Read;
        entry.checked_in = command;
        return entry;
    }
    if (mode_ == Mode::Literal) {
        // Every lookup reads its file afresh.
        Reread(path, entry);
        entry.checked_in = command;
        return entry;
    }
    const bool held = holds_ > 0 && entry.checked_in != 0;
    if (entry.checked_in == command || held) {
        entry.checked_in = command;
        return entry;
    }
    entry.checked_in = command;
    if (IsQuiet(entry)) {
        ++counters_.watch_skips;
        return entry;
    }
    CheckWithStat(path, entry);
    return entry;
}

bool QuestIndex::IsQuiet(const IndexedFile& entry) const {
    // A racy file is read again whatever the watch says: the watch sees
    // changes after it was set, the racy rule those that stat cannot tell
    // apart from the version read.
    if (!watch_.Quiet(entry.watch_id))
        return false;
    return entry.status == FileStatus::Missing ||
           (entry.status == FileStatus::Read && entry.index && entry.settled);
}

void QuestIndex::CheckWithStat(const std::string& path, IndexedFile& entry) {
    const FileWatch::Id id = entry.watch_id;
    // The watches come first: a change after them sends an event, one
    // before them is seen by the stat or the read.
    const bool arm_now = !watch_.Armed(id) && watch_.WorthArming(id);
    if (arm_now)
        watch_.Arm(id);
    ++counters_.stats;
    const FileLook look = LookAtFile(path);
    if (look.status == FileStatus::Missing) {
        entry.index.reset();
        entry.status = FileStatus::Missing;
        watch_.Checked(id);
        return;
    }
    const bool unchanged = entry.index && look.status == FileStatus::Read &&
                           look.signature == entry.signature && entry.settled;
    if (!unchanged) {
        // A regular file that changed may have become watchable (a link on
        // its path replaced by a folder, say): try again, once per change.
        if (look.status == FileStatus::Read && !watch_.Armed(id) && !arm_now)
            watch_.Arm(id);
        Reread(path, entry);
    }
    watch_.Checked(id);
}

void QuestIndex::SyncOverlay(const std::string& path, IndexedFile& entry) {
    entry.overlay_version = overlays_version_;
    std::shared_ptr<const SectionIndex> overlay;
    if (!overlays_.empty()) {
        const auto found = overlays_.find(OverlayKey(path));
        if (found != overlays_.end())
            overlay = found->second;
    }
    if (entry.overlay && !overlay) {
        // The overlay is gone: the disk's version is read at this check.
        entry.index.reset();
        entry.settled = false;
        entry.signature = FileSignature();
        entry.checked_in = 0;
    }
    entry.overlay = std::move(overlay);
}

void QuestIndex::SetOverlay(const std::string& path, std::string bytes) {
    ++counters_.builds;
    const auto split =
        mode_ == Mode::Literal ? SectionIndex::Split::Literal : SectionIndex::Split::Indexed;
    overlays_[OverlayKey(path)] = std::make_shared<SectionIndex>(std::move(bytes), split);
    ++overlays_version_;
}

void QuestIndex::ClearOverlay(const std::string& path) {
    overlays_.erase(OverlayKey(path));
    ++overlays_version_;
}

bool QuestIndex::HasOverlay(const std::string& path) const {
    return overlays_.count(OverlayKey(path)) > 0;
}

std::shared_ptr<const SectionIndex> QuestIndex::File(const std::string& path) {
    IndexedFile& entry = Check(path);
    std::shared_ptr<const SectionIndex> index = entry.index ? entry.index : empty_;
    ForgetLiteral(entry);
    return index;
}

void QuestIndex::ForgetLiteral(IndexedFile& entry) {
    // Without the index nothing is held between lookups.
    if (mode_ == Mode::Literal && !entry.overlay)
        entry.index.reset();
}

FileStatus QuestIndex::Status(const std::string& path) {
    return Check(path).status;
}

std::string QuestIndex::GetValue(const std::string& path, std::string_view header,
                                 std::string_view key) {
    IndexedFile& entry = Check(path);
    ++counters_.lookups;
    std::string value =
        entry.index ? entry.index->GetValue(header, key, &counters_.lookup_work) : std::string();
    ForgetLiteral(entry);
    return value;
}

bool QuestIndex::SectionExists(const std::string& path, std::string_view header) {
    IndexedFile& entry = Check(path);
    ++counters_.lookups;
    const bool exists = entry.index && entry.index->SectionExists(header, &counters_.lookup_work);
    ForgetLiteral(entry);
    return exists;
}

void QuestIndex::SetResourceFiles(std::vector<std::string> paths) {
    resource_paths_ = std::move(paths);
    map_built_ = false;
}

bool QuestIndex::LocationMapIsCurrent(std::size_t count) {
    if (!map_built_ || map_count_ != count)
        return false;
    if (map_checked_in_ == command_ || (holds_ > 0 && mode_ == Mode::Indexed))
        return true;
    // Each file once, even when the list names it many times.
    for (const auto& [position, index] : map_sources_) {
        if (File(resource_paths_[position]) != index)
            return false;
    }
    map_checked_in_ = command_;
    return true;
}

void QuestIndex::BuildLocationMap(std::size_t count) {
    ++counters_.location_maps;
    // The last position of each file in the list decides.
    std::unordered_map<std::string_view, std::size_t> last_position;
    for (std::size_t position = 0; position < count; ++position)
        last_position[resource_paths_[position]] = position;
    std::vector<std::size_t> positions;
    positions.reserve(last_position.size());
    for (const auto& [path, position] : last_position)
        positions.push_back(position);
    std::sort(positions.begin(), positions.end());

    map_sources_.clear();
    location_map_.assign(kLocationCount, 0);
    for (const std::size_t position : positions) {
        std::shared_ptr<const SectionIndex> index = File(resource_paths_[position]);
        for (const std::int16_t location : index->Locations())
            location_map_[LocationSlot(location)] = static_cast<std::uint32_t>(position + 1);
        map_sources_.emplace_back(position, std::move(index));
    }
    map_count_ = count;
    map_checked_in_ = command_;
    map_built_ = true;
}

std::optional<std::size_t> QuestIndex::LastResourceWithLocation(std::size_t count,
                                                                std::int16_t numloc) {
    CurrentCommand();
    count = std::min(count, resource_paths_.size());
    if (mode_ == Mode::Literal) {
        const std::string header = keys::LocHeader(numloc);
        std::optional<std::size_t> found;
        for (std::size_t position = 0; position < count; ++position) {
            if (SectionExists(resource_paths_[position], header))
                found = position;
        }
        return found;
    }
    if (!LocationMapIsCurrent(count))
        BuildLocationMap(count);
    ++counters_.lookups;
    const std::uint32_t position = location_map_[LocationSlot(numloc)];
    return position == 0 ? std::nullopt : std::optional<std::size_t>(position - 1);
}

void QuestIndex::Clear() {
    watch_.Clear();
    last_path_ = nullptr;
    last_entry_ = nullptr;
    files_.clear();
    reported_in_.clear();
    map_sources_.clear();
    location_map_.clear();
    map_built_ = false;
}

std::size_t QuestIndex::MemoryBytes() const {
    std::size_t total = location_map_.capacity() * sizeof(std::uint32_t);
    for (const auto& [path, entry] : files_) {
        if (entry.index)
            total += entry.index->MemoryBytes();
    }
    return total;
}

}  // namespace morvane::shared
