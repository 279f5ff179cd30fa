// The location screen: which file holds a location, and what the play
// window shows of it.
#include "game/counts.h"
#include "game/game.h"
#include "game/texts.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::game {

std::string Game::Findwhere(std::int16_t numloc) const {
    const auto command = quest_.BeginCommand();
    // Every file counts: the last resource file that holds the location
    // wins, and the main file only when none does.
    const int count =
        IndexLimit(MainValue(shared::keys::kResFiles, shared::keys::kNum), state_.ResFiles.size());
    SyncResourceFiles();
    if (const auto position = quest_.LastResourceWithLocation(count, numloc))
        return state_.ResFiles[*position];
    if (quest_.SectionExists(MainPath(), shared::keys::LocHeader(numloc)))
        return state_.MainFile;
    return {};
}

void Game::ShowLocation(std::int16_t numloc) {
    const auto command = quest_.BeginCommand();
    if (!view_.open)
        return;  // nothing is drawn into a closed play window
    const std::string file = Findwhere(numloc);
    if (file.empty()) {
        ShowMissingLocation(numloc);
        return;
    }
    view_.description.clear();
    view_.actions.clear();
    view_.inventory.clear();
    view_.inventory_slots.clear();
    view_.exits.clear();
    state_.LocFile = file;
    state_.CurLoc = numloc;
    last_shown_ = numloc;
    view_.caption = LocationValue(numloc, shared::keys::kTitle);
    FillExits(numloc);
    FillActions(numloc);
    FillInventory();
    if (!FillDescription(numloc))
        return;  // the player has died
    view_.status =
        shared::NumberForm(VarValue(MainValue(shared::keys::kHeader, shared::keys::kVarShowed)));
    screen_.PlayViewChanged(view_);
}

void Game::ShowMissingLocation(std::int16_t numloc) {
    const std::string missing = "Location " + std::to_string(numloc) + " is not in any quest file";
    if (last_shown_ && *last_shown_ != numloc) {
        const std::int16_t fallback = *last_shown_;
        Warn(missing + ", so you stay at location " + std::to_string(fallback) + ".",
             texts::kProgramTitle);
        // Should the fallback have vanished as well, the game ends there.
        last_shown_.reset();
        ShowLocation(fallback);
        return;
    }
    Warn(missing + ", so the game cannot go on.", texts::kProgramTitle);
    EndGame();
}

void Game::FillExits(std::int16_t numloc) {
    MapExits targets;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::string_view key = shared::keys::kExitKeys[i];
        const std::string value = LocationValue(numloc, key);
        view_.compass[i] = CompassExit{ExitIsClosed(value), false, {}};
        if (ExitIsClosed(value))
            continue;
        view_.exits.emplace_back(key);
        // Where a click would go; a number that does not fit leads nowhere.
        targets[i] = shared::ToInt16(shared::ReadNumber(value));
    }
    if (item_page_ != numloc) {
        item_page_.reset();
        if (keep_map_)
            map_.Visit(numloc, view_.caption, targets);
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const VisitedPlace* target = targets[i] ? map_.Find(*targets[i]) : nullptr;
        if (target)
            view_.compass[i] = CompassExit{false, true, target->title};
    }
}

void Game::FillActions(std::int16_t numloc) {
    const int count = IndexLimit(LocationValue(numloc, shared::keys::kActNum));
    for (int i = 1; i <= count; ++i) {
        if (CheckCondition(
                LocationValue(numloc, shared::keys::IndexedKey(shared::keys::kYslA, i)))) {
            view_.actions.push_back(
                LocationValue(numloc, shared::keys::IndexedKey(shared::keys::kActn, i)));
        }
    }
}

void Game::FillInventory() {
    const int slots = IndexLimit(MainValue(shared::keys::kHeader, shared::keys::kBPSlots),
                                 state_.Backpack.size());
    for (int slot = 1; slot <= slots; ++slot) {
        const std::int16_t item = state_.Backpack[slot - 1];
        if (item == 0)
            continue;
        // An item that no file holds gets an empty title.
        const std::string file = Findwhere(item);
        const std::string title =
            file.empty() ? std::string()
                         : quest_.GetValue(ItemPath(file), LocHeaderOf(item), shared::keys::kTitle);
        view_.inventory.push_back("B" + shared::NumberForm(slot) + ":" + title);
        view_.inventory_slots.push_back(static_cast<std::int16_t>(slot));
    }
}

bool Game::FillDescription(std::int16_t numloc) {
    std::string& description = view_.description;
    const int count = IndexLimit(LocationValue(numloc, shared::keys::kTextNum));
    for (int i = 1; i <= count; ++i) {
        if (!CheckCondition(LocationValue(numloc, shared::keys::IndexedKey(shared::keys::kYsl, i))))
            continue;
        description += LocationValue(numloc, shared::keys::IndexedKey(shared::keys::kText, i));
        // Only the last character of the whole description is a marker.
        if (!description.empty() && description.back() == '@') {
            description.pop_back();
            // The player sees the new place behind the message.
            screen_.PlayViewChanged(view_);
            screen_.MessageBox(texts::kDeathText, texts::kDeathTitle, false);
            EndGame();
            return false;
        }
        if (!description.empty() && description.back() == '/') {
            description.pop_back();
            description += "\r\n";
        }
    }
    return true;
}

}  // namespace morvane::game
