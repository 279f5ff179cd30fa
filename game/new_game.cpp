// New Game: the tables from the main file, then the play window on
// location 1.
#include "game/game.h"
#include "game/texts.h"

namespace morvane::game {

std::optional<QuestTables> Game::BuildTables(const char* title) const {
    const std::string& path = MainPath();
    if (quest_.Status(path) != shared::FileStatus::Read) {
        Warn("Cannot start the quest: the main file " + path + " cannot be read.", title);
        return std::nullopt;
    }
    QuestTablesResult result = ReadQuestTables(MainLookupFn(), state_.MainFile);
    if (!result.tables)
        Warn(result.error, title);
    return std::move(result.tables);
}

void Game::TakeTables(QuestTables&& tables) {
    state_.ResFiles = std::move(tables.ResFiles);
    state_.Vars = std::move(tables.Vars);
    state_.Backpack = std::move(tables.Backpack);
    resources_.command = 0;  // a new resource list, even within this command
}

bool Game::RunQuestCommand() {
    const auto command = quest_.BeginCommand();
    std::optional<QuestTables> tables = BuildTables(texts::kProgramTitle);
    if (!tables)
        return false;
    for (const std::string& problem :
         ApplyStartValues(MainLookupFn(), state_.MainFile, tables->Vars)) {
        Warn(problem, texts::kProgramTitle);
    }
    TakeTables(std::move(*tables));
    // CurLoc and PrevLoc stay as the last game left them; the opening shows
    // StartLoc and so sets CurLoc.
    state_.StartLoc = 1;
    map_ = Automap();
    StartPlay();
    return true;
}

}  // namespace morvane::game
