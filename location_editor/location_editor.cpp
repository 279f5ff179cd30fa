/*
 * Turns the location editor's buttons into changes of the pending entries and reports each outcome
 * through the screen, either as a message box or on the clipboard. CopyBlock builds the block from
 * the boxes and the pending entries and then clears both lists. The next location therefore starts
 * with empty lists.
 */
#include "location_editor/location_editor.h"

#include <utility>

namespace morvane::location_editor {

void LocationEditor::CloseAllExits(shared::LocationBoxes& boxes) {
    // "0", exactly, is how the game knows that there is no exit that way.
    for (auto& exit : boxes.exits)
        exit = "0";
}

void LocationEditor::CopyBlock(const shared::LocationBoxes& boxes) {
    screen_.PutOnClipboard(shared::ComposeLocationBlock(boxes, pending_.Acts(), pending_.Texts()));
    // The counts are reset only after the block has been composed from them, so the copied block
    // still holds every entry.
    pending_.ResetCounts();
    screen_.ShowMessage("All OK", kLocationEditorTitle, false);
}

bool LocationEditor::AddText(shared::CondText text) {
    if (pending_.AddText(std::move(text)))
        return true;
    ShowListFull("text");
    return false;
}

bool LocationEditor::AddAction(shared::CondText action) {
    if (pending_.AddAct(std::move(action)))
        return true;
    ShowListFull("action");
    return false;
}

void LocationEditor::ShowListFull(const std::string& what) {
    screen_.ShowMessage("Cannot add this " + what + ": the location already has " +
                            std::to_string(kPendingCapacity) + " " + what +
                            "s, the most the editor holds. Nothing was added.",
                        kLocationEditorTitle, true);
}

}  // namespace morvane::location_editor
