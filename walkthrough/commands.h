// The commands a player types: in the play window, in the main menu, and
// the answer to a yes/no box. Command words may be written in any letter
// case; blanks around and between the words do not matter.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"

namespace morvane::walkthrough {

// The buttons of the play window.
enum class PlayButton {
    DoIt,
    Compass,
    Look,
    About,
    Char,
    ShowNotes,
    SetNotes,
    Undo,
    Map,
    Quit,
    None
};

struct PlayCommand {
    PlayButton button = PlayButton::None;
    // "do N" and "look N": N as typed, counted from 1.
    std::optional<std::size_t> entry;
    // do "CAPTION": the action's caption, as typed between the quotes.
    std::optional<std::string> caption;
    // The compass button.
    game::Direction direction = game::Direction::N;
    // "notes TEXT": the text, as typed.
    std::string notes;
};

// "do N", do "CAPTION", "do", "n" ... "nw", "look N", "about", "char",
// "notes", "notes TEXT", "undo", "map", "quit"; any other line gives
// PlayButton::None.
PlayCommand ParsePlayCommand(std::string_view line);

// The caption of do "CAPTION": the bytes between the first and the last
// double quote of `text`, with each doubled quote inside read as one, so
// that a caption may hold one (do "Say ""hi"""). None unless `text` is one
// quoted string.
std::optional<std::string> QuotedCaption(std::string_view text);

// `caption` written as do "CAPTION" writes it: in quotes, a quote doubled.
std::string DoCaptionCommand(std::string_view caption);

// The buttons of the main menu.
enum class MenuButton { NewGame, LoadGame, ChangeDirectory, Quit, None };

// "new", "load", "dir", "quit"; any other line gives MenuButton::None.
MenuButton ParseMenuCommand(std::string_view line);

// True for "y" and "yes" in any letter case: every other answer is No.
bool IsYes(std::string_view answer);

}  // namespace morvane::walkthrough
