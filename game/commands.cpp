// The player's commands in the play window.
#include "game/counts.h"
#include "game/game.h"
#include "game/texts.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::game {

void Game::DoItCommand(std::optional<std::size_t> selected_action) {
    const auto command = quest_.BeginCommand();
    if (!view_.open)
        return;
    const std::string chosen = selected_action && *selected_action < view_.actions.size()
                                   ? view_.actions[*selected_action]
                                   : std::string();
    // Found again by its text alone: of two actions with one text the first
    // runs, whether or not its condition holds.
    const std::int16_t here = state_.CurLoc;
    const int count = IndexLimit(LocationValue(here, shared::keys::kActNum));
    for (int i = 1; i <= count; ++i) {
        if (LocationValue(here, shared::keys::IndexedKey(shared::keys::kActn, i)) == chosen) {
            RunAction(static_cast<std::int16_t>(i));
            break;
        }
    }
    if (view_.open)
        ShowLocation(state_.CurLoc);
}

void Game::RunAction(std::int16_t index) {
    // The action's steps all come from the file it was chosen in.
    const std::string file = LocPath();
    const int count = IndexLimit(
        quest_.GetValue(file, shared::keys::ActHeader(state_.CurLoc, index), shared::keys::kSteps));
    state_.StopSteps = false;
    for (int j = 1; j <= count; ++j) {
        // The header is formed from CurLoc as it is now: after a move, the
        // next step comes from the new location's action of the same index,
        // still in this file. An ending step does not stop the action.
        DoStep(quest_.GetValue(file, shared::keys::ActHeader(state_.CurLoc, index),
                               shared::keys::IndexedKey(shared::keys::kStep, j)));
        if (state_.StopSteps)
            break;
    }
}

void Game::MoveCommand(Direction direction) {
    const auto command = quest_.BeginCommand();
    if (!view_.open)
        return;
    const std::string_view key = shared::keys::kExitKeys[static_cast<int>(direction)];
    const std::string exit = LocationValue(state_.CurLoc, key);
    if (ExitIsClosed(exit))
        return;
    const double number = shared::ReadNumber(exit);
    const auto target = shared::ToInt16(number);
    if (!target) {
        Warn("The exit " + texts::Quoted(key) + " of location " + std::to_string(state_.CurLoc) +
                 ": " + texts::DoesNotFit(number) + ", so you stay where you are.",
             texts::kProgramTitle);
        return;
    }
    state_.PrevLoc = state_.CurLoc;
    ShowLocation(*target);
}

void Game::LookCommand(std::optional<std::size_t> selected_item) {
    const auto command = quest_.BeginCommand();
    if (!view_.open || !selected_item || *selected_item >= view_.inventory_slots.size())
        return;
    const std::int16_t slot = view_.inventory_slots[*selected_item];
    // The backpack may have shrunk since the entry was drawn (a state set
    // from outside): an entry whose slot is gone is reported, not looked up.
    if (slot < 1 || static_cast<std::size_t>(slot) > state_.Backpack.size()) {
        Warn("The entry " + texts::Quoted(view_.inventory[*selected_item]) +
                 " names no backpack slot.",
             texts::kProgramTitle);
        return;
    }
    state_.PrevLoc = state_.CurLoc;
    // The item's page is no place of the map.
    item_page_ = state_.Backpack[slot - 1];
    ShowLocation(state_.Backpack[slot - 1]);
}

void Game::AboutCommand() {
    const auto command = quest_.BeginCommand();
    screen_.MessageBox(MainValue(shared::keys::kHeader, shared::keys::kAbout), texts::kAboutTitle,
                       false);
}

CharTexts Game::CharCommand() const {
    const auto command = quest_.BeginCommand();
    const std::string points = MainValue(shared::keys::kHeader, shared::keys::kVarPt);
    return {MainValue(shared::keys::kHeader, shared::keys::kName),
            shared::NumberForm(VarValue(points)) + texts::kCharPointsJoin +
                MainValue(shared::keys::kHeader, shared::keys::kMaxPt)};
}

void Game::Quit() {
    EndGame();
}

}  // namespace morvane::game
