// What the buttons of the location editor do, apart from drawing: the "0"
// button, OK, and the confirmation of the text and action dialogs. The
// windows read their boxes into a LocationBoxes and hand it over.
#pragma once

#include <string>

#include "location_editor/editor_screen.h"
#include "location_editor/module1.h"
#include "shared/location_block.h"

namespace morvane::location_editor {

// The title of every message box of the location editor.
inline constexpr const char* kLocationEditorTitle = "VISTREL";

class LocationEditor {
  public:
    explicit LocationEditor(LocationEditorScreen& screen) : screen_(screen) {}

    // The "0" button: every exit closed. Number and title stay as they are.
    static void CloseAllExits(shared::LocationBoxes& boxes);

    // OK: the location block onto the clipboard, both counts back to 0,
    // then "All OK".
    void CopyBlock(const shared::LocationBoxes& boxes);

    // The dialogs' OK. When the list is full the author is told and nothing
    // is stored; the result says whether the entry was stored.
    bool AddText(shared::CondText text);
    bool AddAction(shared::CondText action);

    const PendingEntries& Pending() const { return pending_; }

  private:
    // `what` is "text" or "action".
    void ShowListFull(const std::string& what);

    LocationEditorScreen& screen_;
    PendingEntries pending_;
};

}  // namespace morvane::location_editor
