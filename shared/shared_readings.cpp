#include "shared/shared_readings.h"

#include <mutex>
#include <unordered_map>

namespace morvane::shared {

namespace {

// The last reading made of each path, held weakly: the indexes own them.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, std::weak_ptr<const SectionIndex>> by_path;
    std::size_t swept_at = 0;  // the size after the last sweep

    // Forgets the paths whose readings nobody holds any more, once the
    // registry has doubled since the last sweep: it stays within twice the
    // files held, however many quests a session opens.
    void Sweep() {
        if (by_path.size() < 2 * swept_at + 64)
            return;
        for (auto it = by_path.begin(); it != by_path.end();)
            it = it->second.expired() ? by_path.erase(it) : std::next(it);
        swept_at = by_path.size();
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

std::shared_ptr<const SectionIndex> SharedReading(const std::string& path, std::string bytes) {
    Registry& registry = TheRegistry();
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        const auto found = registry.by_path.find(path);
        if (found != registry.by_path.end()) {
            if (auto held = found->second.lock(); held && held->Bytes() == bytes)
                return held;
        }
    }
    // Split outside the lock: other threads read other files meanwhile.
    std::shared_ptr<const SectionIndex> made =
        std::make_shared<SectionIndex>(std::move(bytes), SectionIndex::Split::Indexed);
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::weak_ptr<const SectionIndex>& slot = registry.by_path[path];
    // Another thread may have made the same reading meanwhile: share it.
    if (auto held = slot.lock(); held && held->Bytes() == made->Bytes())
        return held;
    slot = made;
    registry.Sweep();
    return made;
}

std::size_t SharedReadingsHeld() {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::size_t held = 0;
    for (const auto& [path, reading] : registry.by_path)
        held += reading.expired() ? 0 : 1;
    return held;
}

}  // namespace morvane::shared
