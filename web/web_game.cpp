/*
 * Wraps one engine game for the page. Menu buttons run the engine and clear the undo history once
 * the play window is open. Play-window buttons run inside the history, so Undo can take them back.
 */
#include "web/web_game.h"

namespace morvane::web {

WebGame::WebGame(std::optional<double> seed)
    : game_(screen_, game::MakeDefaultRandom(), game::SeedClockFor(seed)), history_(game_) {}

bool WebGame::Start(const std::string& quest_dir, const std::string& main_file) {
    if (!game_.ChooseQuest(quest_dir, main_file))
        return false;
    WebScreen::ShowMenuTexts(game_.MenuLoad());
    screen_.MenuShown();
    return true;
}

void WebGame::NewGame() {
    game_.RunQuest();
    AfterMenuCommand();
}

void WebGame::LoadGame() {
    game_.LoadGame();
    AfterMenuCommand();
}

void WebGame::LoadGameNamed(const std::string& name) {
    // The queued answer is taken by the next input box, so Load Game's box is answered without
    // asking the page.
    screen_.AnswerNextInput(QuestText(name));
    LoadGame();
}

void WebGame::AfterMenuCommand() {
    if (game_.View().open)
        history_.Clear();
}

void WebGame::DoIt(std::optional<std::size_t> action) {
    history_.Run([this, action] { game_.DoIt(action); });
}

void WebGame::Move(game::Direction direction) {
    history_.Run([this, direction] { game_.Move(direction); });
}

void WebGame::Look(std::optional<std::size_t> item) {
    history_.Run([this, item] { game_.Look(item); });
}

void WebGame::SetNotes(const std::string& typed) {
    std::string text;
    for (const char c : QuestText(typed)) {
        // Each bare line feed becomes CR LF, and a typed CR LF is not doubled: "a\nb" gives
        // "a\r\nb".
        if (c == '\n' && (text.empty() || text.back() != '\r'))
            text += '\r';
        text += c;
    }
    game_.SetNotes(text);
}

}  // namespace morvane::web
