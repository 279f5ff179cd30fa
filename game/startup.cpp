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
    return {shared::TextBefore(command_line, " "), shared::TextAfter(command_line, " ")};
}

std::optional<QuestChoice> QuestFromArguments(const std::vector<std::string>& args) {
    if (args.empty())
        return std::nullopt;
    if (args.size() == 2)
        return QuestChoice{args[0], args[1]};
    std::string line;
    for (const std::string& arg : args)
        line += (line.empty() ? "" : " ") + arg;
    return SplitCommandLine(line);
}

FirstWindow Game::MainCommand(const std::string& command_line) {
    if (command_line.empty())
        return FirstWindow::Selection;
    return Main(SplitCommandLine(command_line));
}

FirstWindow Game::Main(const std::optional<QuestChoice>& quest) {
    if (!quest)
        return FirstWindow::Selection;
    // Rather than a menu without a quest: a missing file is reported and
    // the player chooses.
    return ChooseQuest(quest->QuestDir, quest->MainFile) ? FirstWindow::Menu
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

bool Game::ChooseQuestBelowCommand(const std::string& program_dir, const std::string& folder,
                                   const std::string& main_file) {
    // A relative folder is taken below the program's own folder; an
    // absolute one as it is.
    return ChooseQuest(PathInQuest(program_dir, folder), main_file);
}

void Game::OpenQuest(const std::string& quest_dir, const std::string& main_file) {
    state_.QuestDir = AbsoluteDir(quest_dir);
    state_.MainFile = main_file;
    // The files of the quest chosen before are no longer needed.
    quest_.Clear();
    resources_ = ResourceMemo{};
}

MenuTexts Game::MenuLoadCommand() const {
    const auto command = quest_.BeginCommand();
    return {MainValue(shared::keys::kHeader, shared::keys::kName),
            MainValue(shared::keys::kHeader, shared::keys::kAuthor)};
}

}  // namespace morvane::game
