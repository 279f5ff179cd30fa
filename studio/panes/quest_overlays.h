// The author's unsaved texts laid over a quest index, so that a game or a
// tool reading through it sees the quest as the studio shows it.
#pragma once

#include <set>
#include <string>

#include "shared/quest_index.h"
#include "studio/panes/quest_source.h"

namespace morvane::studio::panes {

class QuestOverlays {
  public:
    // Sets an overlay for each unsaved text of `quest` and clears those set
    // before whose text has since been saved or dropped.
    void Apply(const QuestSource& quest, shared::QuestIndex& index);

  private:
    std::set<std::string> applied_;
};

}  // namespace morvane::studio::panes
