// New Game: the tables from the main file, then the play window on
// location 1.
#include "game/game.h"
#include "game/texts.h"
#include "shared/text_file.h"

namespace morvane::game {

std::optional<QuestTables> Game::BuildTables(std::string& main_text, const char* title) const {
    const std::string path = QuestPath(state_.MainFile);
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        Warn("Cannot start the quest: the main file " + path + " cannot be read.", title);
        return std::nullopt;
    }
    main_text = std::move(*bytes);
    QuestTablesResult result = ReadQuestTables(main_text, state_.MainFile);
    if (!result.tables)
        Warn(result.error, title);
    return std::move(result.tables);
}

void Game::TakeTables(QuestTables&& tables) {
    state_.ResFiles = std::move(tables.ResFiles);
    state_.Vars = std::move(tables.Vars);
    state_.Backpack = std::move(tables.Backpack);
}

bool Game::RunQuestCommand() {
    std::string main_text;
    std::optional<QuestTables> tables = BuildTables(main_text, texts::kProgramTitle);
    if (!tables)
        return false;
    for (const std::string& problem : ApplyStartValues(main_text, state_.MainFile, tables->Vars)) {
        Warn(problem, texts::kProgramTitle);
    }
    TakeTables(std::move(*tables));
    // CurLoc and PrevLoc stay as the last game left them; the opening shows
    // StartLoc and so sets CurLoc.
    state_.StartLoc = 1;
    StartPlay();
    return true;
}

}  // namespace morvane::game
