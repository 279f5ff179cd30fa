#include "studio/studio_session.h"

#include <algorithm>

namespace morvane::studio {

StudioSession::StudioSession(std::string dir, std::string main_file,
                             language::SessionSettings settings)
    : editing_(std::move(dir), std::move(main_file), settings) {}

QuestDocument& StudioSession::Document(const std::string& path) {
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
    const QuestDocument& document = Document(path);
    editing_.SetText(path, document.Encode(utf8).bytes, document.GetEncoding());
}

void StudioSession::DropText(const std::string& path) {
    editing_.DropText(path);
}

void StudioSession::Forget(const std::string& path) {
    editing_.DropText(path);
    documents_.erase(path);
}

void StudioSession::Refresh() {
    editing_.Check();
}

void StudioSession::SetSideFindings(const std::string& check,
                                    std::vector<quest::Finding> findings) {
    side_findings_[check] = std::move(findings);
}

std::vector<quest::Finding> StudioSession::AllFindings() const {
    std::vector<quest::Finding> all = editing_.Findings();
    for (const auto& [check, findings] : side_findings_)
        all.insert(all.end(), findings.begin(), findings.end());
    return all;
}

std::map<std::string, std::string> StudioSession::UnsavedTexts() const {
    std::map<std::string, std::string> unsaved;
    const auto texts = editing_.Workspace().Texts();  // the map lives as long as this
    for (const auto& [path, bytes] : *texts) {
        const auto document = documents_.find(path);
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
    const auto texts = editing_.Workspace().Texts();
    const auto found = texts->find(path);
    return found != texts->end() ? found->second : Document(path).DiskBytes();
}

}  // namespace morvane::studio
