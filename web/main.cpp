// The web engine: the functions the page calls, one for each of its buttons.
// The page calls them one at a time and waits for each (they may suspend
// while a box waits for the player).
#include <emscripten.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>

#include "web/web_game.h"

namespace {

std::unique_ptr<morvane::web::WebGame> the_game;

// A row of a list as the page hands it: from 0, or -1 for none chosen.
std::optional<std::size_t> Row(int row) {
    if (row < 0)
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

}  // namespace

extern "C" {

// Chooses the quest in `quest_dir` with the seed text of the page's address
// ("" or a text that is no number: the time of day). 1 when the menu shows.
EMSCRIPTEN_KEEPALIVE int morvane_start(const char* quest_dir, const char* main_file,
                                       const char* seed) {
    the_game = std::make_unique<morvane::web::WebGame>(morvane::game::SeedFromText(seed));
    return the_game->Start(quest_dir, main_file) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void morvane_new_game() {
    the_game->NewGame();
}

EMSCRIPTEN_KEEPALIVE void morvane_load_game() {
    the_game->LoadGame();
}

EMSCRIPTEN_KEEPALIVE void morvane_load_game_named(const char* name) {
    the_game->LoadGameNamed(name);
}

EMSCRIPTEN_KEEPALIVE void morvane_do_it(int row) {
    the_game->DoIt(Row(row));
}

// `direction`: 0 to 7 for N, NW, W, SW, S, SE, E, NE.
EMSCRIPTEN_KEEPALIVE void morvane_move(int direction) {
    if (direction >= 0 && direction < 8)
        the_game->Move(static_cast<morvane::game::Direction>(direction));
}

EMSCRIPTEN_KEEPALIVE void morvane_look(int row) {
    the_game->Look(Row(row));
}

EMSCRIPTEN_KEEPALIVE void morvane_about() {
    the_game->About();
}

EMSCRIPTEN_KEEPALIVE void morvane_char() {
    the_game->Char();
}

EMSCRIPTEN_KEEPALIVE void morvane_notes() {
    the_game->Notes();
}

EMSCRIPTEN_KEEPALIVE void morvane_set_notes(const char* text) {
    the_game->SetNotes(text);
}

EMSCRIPTEN_KEEPALIVE void morvane_undo() {
    the_game->Undo();
}

EMSCRIPTEN_KEEPALIVE void morvane_quit() {
    the_game->Quit();
}

}  // extern "C"

int main() {
    // This emscripten starts with the file mode creation mask 0777, which
    // would make every saved game unreadable; 022 is what a shell gives.
    umask(022);
    // The page starts the game once it has put the quest's files in place.
    return 0;
}
