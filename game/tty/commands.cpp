/*
 * Turns one typed line into a play command or a menu button. Words splits the line, the first word
 * is lowercased and matched against fixed words, and anything unmatched becomes a None button
 * rather than an error. Play commands carry extra data only in some cases: a compass direction, an
 * entry number for "do N" and "look N", or note text for "notes ...". IsYes answers the yes/no
 * questions.
 */
#include "game/tty/commands.h"

#include <vector>

#include "game/tty/words.h"

namespace morvane::game::tty {

namespace {

using game::Direction;

struct CompassWord {
    std::string_view word;
    Direction direction;
};

// Matched exactly against the lowercased word, so "N" and "n" are the same compass button.
constexpr CompassWord kCompassWords[] = {
    {"n", Direction::N}, {"nw", Direction::NW}, {"w", Direction::W}, {"sw", Direction::SW},
    {"s", Direction::S}, {"se", Direction::SE}, {"e", Direction::E}, {"ne", Direction::NE},
};

// Up to nine digits: an entry number no list reaches, and no overflow.
std::optional<std::size_t> EntryNumber(std::string_view word) {
    if (word.empty() || word.size() > 9)
        return std::nullopt;
    std::size_t number = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // For "42": 0*10+4 = 4, then 4*10+2 = 42.
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    return number;
}

PlayCommand Button(PlayButton button) {
    PlayCommand command;
    command.button = button;
    return command;
}

// "do N" and "look N".
PlayCommand WithEntry(PlayButton button, std::string_view word) {
    const std::optional<std::size_t> entry = EntryNumber(word);
    // A word that is not a number makes the whole line None, not a plain DoIt or Look.
    if (!entry)
        return Button(PlayButton::None);
    PlayCommand command = Button(button);
    command.entry = entry;
    return command;
}

PlayCommand OneWordCommand(const std::string& word) {
    for (const CompassWord& compass : kCompassWords) {
        if (word == compass.word) {
            PlayCommand command = Button(PlayButton::Compass);
            command.direction = compass.direction;
            return command;
        }
    }
    if (word == "do")
        return Button(PlayButton::DoIt);
    if (word == "about")
        return Button(PlayButton::About);
    if (word == "char")
        return Button(PlayButton::Char);
    if (word == "notes")
        return Button(PlayButton::ShowNotes);
    if (word == "undo")
        return Button(PlayButton::Undo);
    if (word == "map")
        return Button(PlayButton::Map);
    if (word == "quit")
        return Button(PlayButton::Quit);
    return Button(PlayButton::None);
}

}  // namespace

PlayCommand ParsePlayCommand(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty())
        return Button(PlayButton::None);
    const std::string first = Lowercase(words.front());
    // Checked before the word count, so "notes" followed by any text sets the notes, while a bare
    // "notes" falls through to OneWordCommand and shows them.
    if (first == "notes" && words.size() > 1) {
        PlayCommand command = Button(PlayButton::SetNotes);
        // Taken from `line` itself rather than from the lowercased `first`, so the player's own
        // letters reach the notes.
        command.notes = std::string(AfterFirstWord(line));
        return command;
    }
    // A lone "do" runs DoIt with no entry; "look" alone is not a command and ends as None.
    if (words.size() == 1)
        return OneWordCommand(first);
    if (words.size() == 2 && first == "do")
        return WithEntry(PlayButton::DoIt, words[1]);
    if (words.size() == 2 && first == "look")
        return WithEntry(PlayButton::Look, words[1]);
    // Three or more words, or two words led by anything but "do" or "look".
    return Button(PlayButton::None);
}

MenuButton ParseMenuCommand(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    // Only a single word counts; "load game" is None.
    if (words.size() != 1)
        return MenuButton::None;
    const std::string word = Lowercase(words.front());
    if (word == "new")
        return MenuButton::NewGame;
    if (word == "load")
        return MenuButton::LoadGame;
    if (word == "dir")
        return MenuButton::ChangeDirectory;
    if (word == "quit")
        return MenuButton::Quit;
    return MenuButton::None;
}

bool IsYes(std::string_view answer) {
    // Trimmed and then lowercased, so " YES " is yes; an empty answer or any other word is no.
    const std::string word = Lowercase(Trim(answer));
    return word == "y" || word == "yes";
}

}  // namespace morvane::game::tty
