/*
 * Keeps one quest's editing state around a QuestWorkspace. Editor texts are encoded into each
 * document's own encoding before the workspace gets them, so the checker reads the quest as it
 * would be saved. Documents load from the disk the first time they are asked for, and stay by path
 * until Forget, which also drops the editor text. Side findings are kept per check name and added
 * after the workspace's own findings. FilesChangedOnDisk compares stat stamps of the watched files
 * with those of the previous call, so the first call reports every watched file.
 */
#include "studio/studio_session.h"

#include <sys/stat.h>

#include <algorithm>

#include "explore/rules.h"

namespace morvane::studio {

StudioSession::StudioSession(std::string dir, std::string main_file)
    : workspace_(std::move(dir), std::move(main_file)) {}

QuestDocument& StudioSession::Document(const std::string& path) {
    // operator[] inserts an empty pointer for an unknown path, so a new path is loaded once here
    // and from then on counts for IsOpen and OpenPaths.
    auto& document = documents_[path];
    if (!document)
        document = std::make_unique<QuestDocument>(QuestDocument::Load(path, nullptr));
    return *document;
}

std::vector<std::string> StudioSession::OpenPaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, document] : documents_)
        paths.push_back(path);
    return paths;
}

void StudioSession::SetText(const std::string& path, const std::string& utf8) {
    // Calling Document here loads a file that is not open yet, so its encoding is known before its
    // text is encoded.
    const QuestDocument& document = Document(path);
    // The workspace holds quest bytes, not UTF-8, so the editor's text is encoded the way the
    // document would save it.
    workspace_.SetText(path, document.Encode(utf8).bytes, document.GetEncoding());
}

void StudioSession::DropText(const std::string& path) {
    workspace_.DropText(path);
}

void StudioSession::Forget(const std::string& path) {
    workspace_.DropText(path);
    documents_.erase(path);
}

void StudioSession::Refresh() {
    workspace_.Refresh();
}

void StudioSession::SetSideFindings(const std::string& check,
                                    std::vector<quest::Finding> findings) {
    side_findings_[check] = std::move(findings);
}

std::vector<quest::Finding> StudioSession::AllFindings() const {
    // Side checks follow in the map's key order, sorted by check name, not in the order they were
    // set.
    std::vector<quest::Finding> all = Findings();
    for (const auto& [check, findings] : side_findings_)
        all.insert(all.end(), findings.begin(), findings.end());
    return all;
}

std::map<std::string, std::string> StudioSession::UnsavedTexts() const {
    std::map<std::string, std::string> unsaved;
    const auto texts = workspace_.Texts();  // the map lives as long as this
    for (const auto& [path, bytes] : *texts) {
        const auto document = documents_.find(path);
        // A text with no open document counts as unsaved. One equal byte for byte to the
        // document's disk bytes does not count, so an edit undone back to the saved text drops
        // out.
        if (document == documents_.end() || document->second->DiskBytes() != bytes)
            unsaved.emplace(path, bytes);
    }
    return unsaved;
}

std::map<std::string, Encoding> StudioSession::Encodings() const {
    std::map<std::string, Encoding> encodings;
    for (const auto& [path, document] : documents_)
        encodings.emplace(path, document->GetEncoding());
    return encodings;
}

std::string StudioSession::CurrentBytes(const std::string& path) {
    const auto texts = workspace_.Texts();
    const auto found = texts->find(path);
    // When there is no editor text, Document may read the file from the disk and keep it open,
    // which is why this method is not const.
    return found != texts->end() ? found->second : Document(path).DiskBytes();
}

std::vector<std::string> StudioSession::WatchedFiles() const {
    std::vector<std::string> paths;
    for (const quest::QuestFile* file : workspace_.Files())
        paths.push_back(PathOf(file->name));
    // The rules file is watched even when no quest file names it.
    paths.push_back(PathOf(explore::kRulesFileName));
    // Sorting and then unique drops a path that is listed twice, such as a resource named twice,
    // so each file is stamped once.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

namespace {

// What tells one state of a file on the disk from another without reading
// it: its identity (a file renamed over it is a new one), size and time of
// change; empty when it is missing.
std::string DiskStamp(const std::string& path) {
    struct stat info {};
    // A failed stat gives the empty stamp. A file that goes missing differs from its last stamp,
    // and a file that stays missing matches its last stamp and is not reported again.
    if (::stat(path.c_str(), &info) != 0)
        return std::string();
    // Device and inode tell apart a file renamed over the path even at equal size and times. The
    // nanosecond parts tell apart two writes within the same second.
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' +
           std::to_string(info.st_size) + ':' + std::to_string(info.st_mtim.tv_sec) + '.' +
           std::to_string(info.st_mtim.tv_nsec) + ':' + std::to_string(info.st_ctim.tv_sec) + '.' +
           std::to_string(info.st_ctim.tv_nsec);
}

}  // namespace

std::vector<std::string> StudioSession::FilesChangedOnDisk() {
    std::vector<std::string> changed;
    std::map<std::string, std::string> stamps;
    for (const std::string& path : WatchedFiles()) {
        std::string stamp = DiskStamp(path);
        const auto before = disk_stamps_.find(path);
        // A path with no earlier stamp counts as changed, so a resource newly listed in the main
        // file is reported at once.
        if (before == disk_stamps_.end() || before->second != stamp)
            changed.push_back(path);
        stamps.emplace(path, std::move(stamp));
    }
    // Replacing the whole map drops the stamps of files no longer watched, so a file that is
    // watched again later is reported as changed.
    disk_stamps_ = std::move(stamps);
    return changed;
}

}  // namespace morvane::studio
