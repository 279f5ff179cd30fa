#include "studio/panes/quest_reading.h"

namespace morvane::studio::panes {

const check::Quest& QuestReading::Read(const QuestSource& source) {
    overlays_.Apply(source, index_);
    quest_ = check::ReadQuest(index_, source.QuestDir(), source.MainFile());
    return quest_;
}

}  // namespace morvane::studio::panes
