/*
 * Keeps a snapshot of the game from just before each play-window command that changed it, and Undo
 * restores the newest one. SameGame decides whether a command changed anything by comparing the
 * quest files, the locations, the backpack and the variables. The notes are not compared, so
 * writing a note never adds an undo level.
 */
#include "game/undo_history.h"

#include <utility>

#include "game/texts.h"

namespace morvane::game {

namespace {

// Compares the variables entry by entry in order, so the same names and values in a different
// order count as a change.
bool SameVars(const std::vector<VarEntry>& a, const std::vector<VarEntry>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Name != b[i].Name || a[i].Value != b[i].Value)
            return false;
    }
    return true;
}

}  // namespace

bool SameGame(const GameState& a, const GameState& b) {
    return a.CurLoc == b.CurLoc && a.PrevLoc == b.PrevLoc && a.StartLoc == b.StartLoc &&
           a.Backpack == b.Backpack && SameVars(a.Vars, b.Vars) && a.LocFile == b.LocFile &&
           a.ResFiles == b.ResFiles && a.MainFile == b.MainFile && a.QuestDir == b.QuestDir;
}

// The snapshot is taken before the command runs. If the play window is closed afterwards, the
// whole history is dropped rather than kept for a game that has ended.
void UndoHistory::Run(const std::function<void()>& command) {
    GameSnapshot before = game_.Snapshot();
    command();
    if (!game_.View().open) {
        Clear();
        return;
    }
    // A closed exit, a message, a save: nothing to take back.
    if (SameGame(before.state, game_.State()))
        return;
    // The newest level goes at the back. Past kMostLevels the oldest is dropped, so at most 100
    // levels are ever held.
    levels_.push_back(std::move(before));
    if (levels_.size() > kMostLevels)
        levels_.pop_front();
}

// Undo refuses when no game window is open, even if levels remain.
bool UndoHistory::Undo() {
    if (levels_.empty() || !game_.View().open) {
        game_.GetScreen().MessageBox(texts::kNothingToUndo, texts::kUndoTitle, false);
        return false;
    }
    GameSnapshot back = std::move(levels_.back());
    levels_.pop_back();
    // Notes are the player's own, kept for the whole run: undo leaves them.
    back.state.NotesText = game_.Notes();
    game_.Restore(back);
    return true;
}

}  // namespace morvane::game
