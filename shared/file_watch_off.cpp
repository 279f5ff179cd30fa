// The change watch where the system has no change notification (the web
// engine, whose files live in the browser's memory): it is always off, so
// every path counts as never quiet and the quest index checks each file with
// stat, as it does wherever a watch cannot be set up.
#include "shared/file_watch.h"

namespace morvane::shared {

bool FileWatch::EnabledByEnvironment() {
    return false;
}

FileWatch::FileWatch(bool /*enabled*/) : enabled_(false) {}

FileWatch::~FileWatch() = default;

void FileWatch::SetEnabled(bool /*enabled*/) {
    Clear();
}

FileWatch::Id FileWatch::Add(const std::string& path) {
    const auto [found, added] = ids_.emplace(path, paths_.size());
    if (added)
        paths_.push_back(PathWatch{path});
    return found->second;
}

bool FileWatch::Arm(Id id) {
    // Never armed, and not worth arming again: nothing will ever watch it.
    paths_[id].lasting_failure = true;
    return false;
}

void FileWatch::Drain() {}

void FileWatch::Clear() {
    paths_.clear();
    ids_.clear();
}

}  // namespace morvane::shared
