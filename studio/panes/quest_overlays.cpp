/*
 * Keeps a quest index's overlays in step with the unsaved texts, remembering the paths it
 * overlaid.
 */
#include "studio/panes/quest_overlays.h"

namespace morvane::studio::panes {

void QuestOverlays::Apply(const QuestSource& quest, shared::QuestIndex& index) {
    std::set<std::string> now;
    for (auto& [path, bytes] : quest.UnsavedTexts()) {
        index.SetOverlay(path, bytes);
        now.insert(path);
    }
    // Only paths this object set earlier are cleared, and only once they are no longer unsaved.
    for (const std::string& path : applied_) {
        if (!now.count(path))
            index.ClearOverlay(path);
    }
    applied_ = std::move(now);
}

}  // namespace morvane::studio::panes
