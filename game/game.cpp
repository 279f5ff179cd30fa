// The game object: its quest-file access, the variable lookups, and the
// opening and end of a game.
#include "game/game.h"

#include <utility>

#include "game/counts.h"
#include "game/quest_path.h"
#include "game/texts.h"
#include "shared/quest_keys.h"

namespace morvane::game {

Game::Game(Screen& screen, std::unique_ptr<RandomSource> random, SeedClock clock)
    : screen_(screen), random_(std::move(random)), clock_(std::move(clock)) {
    // A quest file that exists but cannot be read is said once per command.
    // The screen, not the game, is captured: a moved game keeps working.
    Screen& shown_on = screen_;
    quest_.SetProblemHandler([&shown_on](const std::string& message) {
        shown_on.MessageBox(message, texts::kProgramTitle, true);
    });
}

std::string Game::QuestPath(const std::string& name) const {
    return PathInQuest(state_.QuestDir, name);
}

void Game::SetSavedGamesDir(const std::string& dir) {
    saved_games_dir_ = dir.empty() ? std::string() : AbsoluteDir(dir);
}

const std::string& Game::SavedGamesDir() const {
    return saved_games_dir_.empty() ? state_.QuestDir : saved_games_dir_;
}

std::string Game::SavedGamePath(const std::string& name) const {
    return PathInQuest(SavedGamesDir(), name);
}

namespace {

// The path of `name` in `dir`, made once for as long as both stay.
const std::string& CachedPath(const std::string& dir, const std::string& name,
                              std::string& memo_dir, std::string& memo_name,
                              std::string& memo_path) {
    if (memo_path.empty() || memo_dir != dir || memo_name != name) {
        memo_dir = dir;
        memo_name = name;
        memo_path = PathInQuest(dir, name);
    }
    return memo_path;
}

}  // namespace

const std::string& Game::MainPath() const {
    return CachedPath(state_.QuestDir, state_.MainFile, main_path_.dir, main_path_.name,
                      main_path_.path);
}

const std::string& Game::LocPath() const {
    return CachedPath(state_.QuestDir, state_.LocFile, loc_path_.dir, loc_path_.name,
                      loc_path_.path);
}

const std::string& Game::ItemPath(const std::string& name) const {
    if (item_paths_dir_ != state_.QuestDir) {
        item_paths_.clear();
        item_paths_dir_ = state_.QuestDir;
    }
    auto found = item_paths_.find(name);
    if (found == item_paths_.end())
        found = item_paths_.emplace(name, PathInQuest(state_.QuestDir, name)).first;
    return found->second;
}

const std::string& Game::LocHeaderOf(std::int16_t location) const {
    auto found = loc_headers_.find(location);
    if (found == loc_headers_.end())
        found = loc_headers_.emplace(location, shared::keys::LocHeader(location)).first;
    return found->second;
}

void Game::SyncResourceFiles() const {
    if (resources_.command == quest_.CommandNumber())
        return;
    resources_.command = quest_.CommandNumber();
    if (resources_.dir == state_.QuestDir && resources_.names == state_.ResFiles)
        return;
    resources_.dir = state_.QuestDir;
    resources_.names = state_.ResFiles;
    std::vector<std::string> paths;
    paths.reserve(state_.ResFiles.size());
    for (const std::string& name : state_.ResFiles)
        paths.push_back(QuestPath(name));
    quest_.SetResourceFiles(std::move(paths));
}

std::string Game::MainValue(std::string_view header, std::string_view key) const {
    return quest_.GetValue(MainPath(), header, key);
}

MainLookup Game::MainLookupFn() const {
    return [this](std::string_view header, std::string_view key) { return MainValue(header, key); };
}

std::string Game::LocationValue(std::int16_t location, std::string_view key) const {
    return quest_.GetValue(LocPath(), LocHeaderOf(location), key);
}

void Game::Warn(const std::string& text, const char* title) const {
    screen_.MessageBox(text, title, true);
}

std::int16_t Game::VarIndex(const std::string& name) const {
    const auto command = quest_.BeginCommand();
    const int count =
        IndexLimit(MainValue(shared::keys::kVariables, shared::keys::kNum), state_.Vars.size());
    std::int16_t found = 0;
    // No early exit: of two variables with one name, the later one counts.
    for (int i = 1; i <= count; ++i) {
        if (state_.Vars[i - 1].Name == name)
            found = static_cast<std::int16_t>(i);
    }
    return found;
}

std::int16_t Game::VarValue(const std::string& name) const {
    const auto command = quest_.BeginCommand();
    const std::int16_t index = VarIndex(name);
    return index == 0 ? 0 : state_.Vars[index - 1].Value;
}

void Game::Restore(const GameSnapshot& snapshot) {
    state_ = snapshot.state;
    view_ = snapshot.view;
    last_shown_ = snapshot.last_shown;
    map_ = snapshot.map;
    item_page_ = snapshot.item_page;
    screen_.PlayViewChanged(view_);
}

void Game::StartPlay() {
    view_ = PlayView{};
    view_.open = true;
    last_shown_.reset();
    item_page_.reset();
    screen_.PlayWindowOpened();
    random_->Seed(clock_());
    ShowLocation(state_.StartLoc);
    // The start location may already have ended the game (a death text):
    // then the menu is in front again and must stay there.
    if (view_.open)
        screen_.MenuHidden();
}

void Game::EndGame() {
    if (!view_.open)
        return;  // a second ending step in the same action
    view_.open = false;
    screen_.PlayWindowClosed();
    screen_.MenuShown();
}

}  // namespace morvane::game
