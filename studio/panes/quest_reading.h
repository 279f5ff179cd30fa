// The quest as the checker reads it (quest::ReadQuest), with the author's
// unsaved texts standing in for the files they edit: what the Map and the
// Walkthroughs panes look at.
#pragma once

#include "quest/quest_files.h"
#include "shared/quest_index.h"
#include "studio/panes/quest_overlays.h"
#include "studio/panes/quest_source.h"

namespace morvane::studio::panes {

class QuestReading {
  public:
    // Reads the quest again, unsaved texts included.
    const quest::Quest& Read(const QuestSource& source);
    const quest::Quest& Quest() const { return quest_; }

  private:
    shared::QuestIndex index_{shared::QuestIndex::Mode::Indexed};
    QuestOverlays overlays_;
    quest::Quest quest_;
};

}  // namespace morvane::studio::panes
