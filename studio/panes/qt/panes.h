// The five panes made and wired together: the Variables, Map, Verdict and
// Walkthroughs panes follow the Play pane. The studio docks them and
// connects their openLocation, openFileLine and exitPairRequested signals
// and their questEdited and questSaved slots.
#pragma once

#include <QWidget>

#include "studio/panes/qt/map_pane.h"
#include "studio/panes/qt/play_pane.h"
#include "studio/panes/qt/variables_pane.h"
#include "studio/panes/qt/verdict_pane.h"
#include "studio/panes/qt/walkthroughs_pane.h"

namespace morvane::studio::panes::qt {

struct Panes {
    PlayPane* play = nullptr;
    VariablesPane* variables = nullptr;
    MapPane* map = nullptr;
    VerdictPane* verdict = nullptr;
    WalkthroughsPane* walkthroughs = nullptr;
};

// Makes the panes as children of `parent`, attached to one another.
// `quest` must outlive them.
Panes MakePanes(const QuestSource& quest, QWidget* parent);

// Calls questEdited (or questSaved) of every pane.
void QuestEdited(const Panes& panes);
void QuestSaved(const Panes& panes);
// Tells the panes that keep something of the last quest (the map's zoom,
// the walkthroughs' rows) that another was opened.
void QuestOpened(const Panes& panes);

}  // namespace morvane::studio::panes::qt
