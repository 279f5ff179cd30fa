/*
 * Builds the five panes and passes the studio's quest events to them. MakePanes makes the Play
 * pane first and then hands it to each of the other four. QuestEdited and QuestSaved reach every
 * pane, while QuestOpened reaches only the Map and Walkthroughs panes.
 */
#include "studio/panes/qt/panes.h"

namespace morvane::studio::panes::qt {

Panes MakePanes(const QuestSource& quest, QWidget* parent) {
    Panes panes;
    panes.play = new PlayPane(quest, parent);
    panes.variables = new VariablesPane(quest, parent);
    panes.map = new MapPane(quest, parent);
    panes.verdict = new VerdictPane(quest, parent);
    panes.walkthroughs = new WalkthroughsPane(quest, parent);
    // Each of these AttachPlay calls takes the Play pane made above, so it must already exist when
    // they run.
    panes.variables->AttachPlay(panes.play);
    panes.map->AttachPlay(panes.play);
    panes.verdict->AttachPlay(panes.play);
    panes.walkthroughs->AttachPlay(panes.play);
    return panes;
}

void QuestEdited(const Panes& panes) {
    panes.play->questEdited();
    panes.variables->questEdited();
    panes.map->questEdited();
    panes.verdict->questEdited();
    panes.walkthroughs->questEdited();
}

void QuestSaved(const Panes& panes) {
    panes.play->questSaved();
    panes.variables->questSaved();
    panes.map->questSaved();
    panes.verdict->questSaved();
    panes.walkthroughs->questSaved();
}

void QuestOpened(const Panes& panes) {
    panes.map->questOpened();
    panes.walkthroughs->questOpened();
}

}  // namespace morvane::studio::panes::qt
