// Start-up, the quest selection window's OK and the main menu's labels.
#include "game/startup.h"

#include <filesystem>

#include "game/game.h"
#include "game/quest_path.h"
#include "game/texts.h"
#include "shared/fileproc.h"
#include "shared/quest_keys.h"

namespace morvane::game {

QuestChoice SplitCommandLine(const std::string& command_line) {
    return {Fileproc::TextBefore(command_line, " "), Fileproc::TextAfter(command_line, " ")};
}

FirstWindow Game::Main(const std::string& command_line) {
    if (command_line.empty())
        return FirstWindow::Selection;
    const QuestChoice choice = SplitCommandLine(command_line);
    // Rather than a menu without a quest: a missing file is reported and
    // the player chooses.
    return ChooseQuest(choice.QuestDir, choice.MainFile) ? FirstWindow::Menu
                                                         : FirstWindow::Selection;
}

bool Game::ChooseQuest(const std::string& quest_dir, const std::string& main_file) {
    if (!IsExistingFile(PathInQuest(AbsoluteDir(quest_dir), main_file))) {
        screen_.MessageBox(texts::kFileNotExists, texts::kErrorTitle, true);
        return false;
    }
    OpenQuest(quest_dir, main_file);
    return true;
}

bool Game::SelectionOk(const std::string& program_dir, const std::string& folder,
                       const std::string& main_file) {
    // The folder is always taken below the program's own folder.
    return ChooseQuest(
        program_dir + std::string(1, std::filesystem::path::preferred_separator) + folder,
        main_file);
}

void Game::OpenQuest(const std::string& quest_dir, const std::string& main_file) {
    state_.QuestDir = AbsoluteDir(quest_dir);
    state_.MainFile = main_file;
}

MenuTexts Game::MenuLoad() const {
    return {MainValue(keys::kHeader, keys::kName), MainValue(keys::kHeader, keys::kAuthor)};
}

}  // namespace morvane::game
