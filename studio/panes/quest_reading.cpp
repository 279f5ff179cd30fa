/*
 * Refreshes the index's overlays from the source before each read, so unsaved texts replace files
 * on disk; the result is cached for Quest().
 */
#include "studio/panes/quest_reading.h"

namespace morvane::studio::panes {

const quest::Quest& QuestReading::Read(const QuestSource& source) {
    overlays_.Apply(source, index_);
    quest_ = quest::ReadQuest(index_, source.QuestDir(), source.MainFile());
    return quest_;
}

}  // namespace morvane::studio::panes
