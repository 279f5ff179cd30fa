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
    const QuestChoice& choice = *quest;
    if (!IsExistingFile(PathInQuest(AbsoluteDir(choice.QuestDir), choice.MainFile))) {
        // Rather than a menu without a quest: say so and let the player choose.
        screen_.MessageBox(texts::kFileNotExists, texts::kErrorTitle, true);
        return FirstWindow::Selection;
    }
    OpenQuest(choice.QuestDir, choice.MainFile);
    return FirstWindow::Menu;
}

bool Game::SelectionOkCommand(const std::string& program_dir, const std::string& text1,
                              const std::string& text2) {
    // A relative folder is taken below the program's own folder; an
    // absolute one as it is.
    const std::string quest_dir = PathInQuest(program_dir, text1);
    if (!IsExistingFile(PathInQuest(quest_dir, text2))) {
        screen_.MessageBox(texts::kFileNotExists, texts::kErrorTitle, true);
        return false;
    }
    OpenQuest(quest_dir, text2);
    return true;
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
    return {MainValue(keys::kHeader, keys::kName), MainValue(keys::kHeader, keys::kAuthor)};
}

}  // namespace morvane::game
