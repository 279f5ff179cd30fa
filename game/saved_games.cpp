// Saving (the step "S") and Load Game of the main menu.
#include <filesystem>
#include <fstream>

#include "game/game.h"
#include "game/quest_tables.h"
#include "game/saved_game_file.h"
#include "game/saved_game_finder.h"
#include "game/texts.h"
#include "shared/atomic_file.h"
#include "shared/fileproc.h"
#include "shared/quest_keys.h"
#include "shared/text_file.h"

namespace morvane::game {

namespace {

// The first `count` entries of a table; entries the table lacks (the main
// file grew during play) are written as 0, so the file stays loadable.
template <typename Entry, typename Value>
std::vector<std::int16_t> FirstEntries(const std::vector<Entry>& table, int count, Value value) {
    std::vector<std::int16_t> entries(count, 0);
    for (int i = 0; i < count && i < static_cast<int>(table.size()); ++i) {
        entries[i] = value(table[i]);
    }
    return entries;
}

}  // namespace

std::vector<InputOffer> Game::SavedGameOffers() const {
    // Quietly: a main file that cannot start a game is reported once the
    // player has named a file, as before.
    const std::string main_name = QuestPath(state_.MainFile);
    const std::optional<std::string> main_text = shared::ReadFileBytes(main_name);
    if (!main_text)
        return {};
    const MainLookup lookup = [&main_text](std::string_view header, std::string_view key) {
        return shared::GetValueInText(*main_text, header, key);
    };
    const QuestTablesResult read = ReadQuestTables(lookup, main_name);
    if (!read.tables)
        return {};
    std::vector<InputOffer> offers;
    for (const FoundSavedGame& found :
         FindSavedGames(SavedGamesDir(), read.tables->Backpack.size(), read.tables->Vars.size()))
        offers.push_back({found.name, SavedGameLabel(found)});
    return offers;
}

void Game::SaveGame() {
    const auto command = quest_.BeginCommand();
    const std::string name = screen_.InputBox(texts::kEnterFilename, texts::kSavingTitle);
    if (name.empty()) {
        Warn("No file name given, so the game was not saved.", texts::kSavingTitle);
        return;
    }
    // One path for the question and the write.
    const std::string path = SavedGamePath(name);
    // A FIFO, device, folder, loop or dangling link is refused before any
    // question: answering Yes could only end in the same refusal.
    if (const auto refusal = shared::WhyNotWritable(path)) {
        Warn("The game was not saved: " + *refusal + ".", texts::kSavingTitle);
        return;
    }
    // The counts are those of the main file now, as Load Game will read
    // them; a save whose counts are unknown would be a broken file.
    const std::optional<SaveCounts> counts = CountsForSave();
    if (!counts)
        return;
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored) &&
        !screen_.AskYesNo(texts::kAlreadyExists, texts::kSavingTitle)) {
        return;
    }
    SavedGame saved;
    saved.CurLoc = state_.CurLoc;
    saved.PrevLoc = state_.PrevLoc;
    saved.Backpack = FirstEntries(state_.Backpack, counts->backpack_slots,
                                  [](std::int16_t slot) { return slot; });
    saved.Values = FirstEntries(state_.Vars, counts->variables,
                                [](const VarEntry& entry) { return entry.Value; });
    const shared::WriteResult written = shared::WriteFileAtomically(path, FormatSavedGame(saved));
    if (!written.ok) {
        Warn((written.replaced ? "The game was saved: " : "The game was not saved: ") +
                 written.error + ".",
             texts::kSavingTitle);
        if (!written.replaced)
            return;
    }
    SaveMap(path);
}

void Game::SaveMap(const std::string& path) const {
    const std::string map_path = AutomapPathFor(path);
    // A map file is never written through a FIFO, device or folder.
    if (const auto refusal = shared::WhyNotWritable(map_path)) {
        Warn("The game was saved, its map was not: " + *refusal + ".", texts::kSavingTitle);
        return;
    }
    const shared::WriteResult written = shared::WriteFileAtomically(map_path, map_.Format());
    if (!written.ok) {
        Warn((written.replaced ? "The game and its map were saved: "
                               : "The game was saved, its map was not: ") +
                 written.error + ".",
             texts::kSavingTitle);
    }
}

Automap Game::LoadMap(const std::string& path) const {
    const std::string map_path = AutomapPathFor(path);
    std::error_code ignored;
    if (!std::filesystem::exists(map_path, ignored))
        return {};  // a game saved before maps were kept, or by hand
    const shared::TextFileRead read = shared::ReadTextFile(map_path);
    std::optional<Automap> map = read.bytes ? Automap::Parse(*read.bytes) : std::nullopt;
    if (!map) {
        Warn("The map beside the saved game cannot be read, so it starts empty.",
             texts::kLoadingTitle);
        return {};
    }
    return std::move(*map);
}

std::optional<Game::SaveCounts> Game::CountsForSave() const {
    const std::string main_path = QuestPath(state_.MainFile);
    const shared::TextFileRead main = shared::ReadTextFile(main_path);
    const auto refuse = [this](const std::string& why) {
        Warn("The game was not saved: " + why +
                 " A saved game needs the number of backpack slots and of variables from "
                 "the main file.",
             texts::kSavingTitle);
        return std::nullopt;
    };
    if (!main.bytes)
        return refuse(main.error);
    std::string why;
    const MainLookup lookup = [&main](std::string_view header, std::string_view key) {
        return shared::GetValueInText(*main.bytes, header, key);
    };
    const auto slots =
        ReadTableCount(lookup, shared::keys::kHeader, shared::keys::kBPSlots, main_path, why);
    if (!slots)
        return refuse(why);
    const auto vars =
        ReadTableCount(lookup, shared::keys::kVariables, shared::keys::kNum, main_path, why);
    if (!vars)
        return refuse(why);
    return SaveCounts{static_cast<int>(*slots), static_cast<int>(*vars)};
}

bool Game::LoadGameCommand() {
    const auto command = quest_.BeginCommand();
    const std::string name =
        screen_.InputBoxWithOffers(texts::kEnterFilename, texts::kLoadingTitle, SavedGameOffers());
    if (name.empty()) {
        Warn("No file name given, so no game was loaded.", texts::kLoadingTitle);
        return false;
    }
    const std::string path = SavedGamePath(name);
    if (const auto unreadable = shared::WhyNotReadable(path)) {
        Warn("Cannot load the game: " + unreadable->error, texts::kLoadingTitle);
        return false;
    }
    std::optional<QuestTables> tables = BuildTables(texts::kLoadingTitle);
    if (!tables)
        return false;
    // Only the lines the quest needs are read, one at a time.
    std::ifstream in(path, std::ios::binary);
    const SavedGameRead read =
        ReadSavedGame(in, tables->Backpack.size(), tables->Vars.size(), name);
    if (in.bad() || !in.is_open()) {
        Warn("Cannot load the game: the file \"" + path + "\" cannot be read.",
             texts::kLoadingTitle);
        return false;
    }
    if (!read.saved) {
        Warn(read.error, texts::kLoadingTitle);
        return false;
    }
    // Everything has been read and checked: only now does the game change.
    tables->Backpack = read.saved->Backpack;
    // Variables the save has no line for (added at the end of the list
    // after it was written) start at their initial values, as in New Game.
    ApplyStartValues(MainLookupFn(), state_.MainFile, tables->Vars);
    for (std::size_t i = 0; i < read.saved->Values.size(); ++i) {
        tables->Vars[i].Value = read.saved->Values[i];
    }
    Automap map = LoadMap(path);
    TakeTables(std::move(*tables));
    map_ = std::move(map);
    state_.PrevLoc = read.saved->PrevLoc;
    state_.StartLoc = read.saved->CurLoc;
    StartPlay();
    return true;
}

}  // namespace morvane::game
