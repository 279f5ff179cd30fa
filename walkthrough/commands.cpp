/*
 * Parses play-window lines, main-menu lines and yes/no answers into buttons. ParsePlayCommand
 * splits the line into words and lowercases the first. It handles notes text and quoted do
 * captions before the rules that depend on the word count, and an unmatched line gives None.
 * QuotedCaption and DoCaptionCommand are inverse ways of quoting a caption, each writing an inner
 * quote as two.
 */
#include "walkthrough/commands.h"

#include <vector>

#include "walkthrough/words.h"

namespace morvane::walkthrough {

namespace {

using game::Direction;

struct CompassWord {
    std::string_view word;
    Direction direction;
};

// The compass words are only in lowercase; they still match typed capitals because OneWordCommand
// receives the lowercased first word.
constexpr CompassWord kCompassWords[] = {
    {"n", Direction::N}, {"nw", Direction::NW}, {"w", Direction::W}, {"sw", Direction::SW},
    {"s", Direction::S}, {"se", Direction::SE}, {"e", Direction::E}, {"ne", Direction::NE},
};

// Up to nine digits: an entry number no list reaches, and no overflow.
std::optional<std::size_t> EntryNumber(std::string_view word) {
    // Nine digits reach at most 999,999,999, which fits even a 32-bit size_t. "0" still parses
    // here as 0.
    if (word.empty() || word.size() > 9)
        return std::nullopt;
    std::size_t number = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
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
    // A malformed number makes the whole command None rather than the bare button.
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
    // The rest of the line is kept as typed, letter case and inner blanks included.
    if (first == "notes" && words.size() > 1) {
        PlayCommand command = Button(PlayButton::SetNotes);
        command.notes = std::string(AfterFirstWord(line));
        return command;
    }
    // This is tested before the word-count rules because a caption may contain blanks: do "Open
    // the door" splits into three words.
    if (first == "do" && words.size() > 1 && words[1].front() == '"') {
        const std::optional<std::string> caption = QuotedCaption(AfterFirstWord(line));
        // Malformed quoting gives None; it does not fall back to "do N".
        if (!caption)
            return Button(PlayButton::None);
        PlayCommand command = Button(PlayButton::DoIt);
        command.caption = caption;
        return command;
    }
    // A lone word is looked up as a button; a compass word followed by more words falls through to
    // None.
    if (words.size() == 1)
        return OneWordCommand(first);
    if (words.size() == 2 && first == "do")
        return WithEntry(PlayButton::DoIt, words[1]);
    if (words.size() == 2 && first == "look")
        return WithEntry(PlayButton::Look, words[1]);
    return Button(PlayButton::None);
}

// One quoted string: a quote inside is doubled, so a single one ends it.
std::optional<std::string> QuotedCaption(std::string_view text) {
    text = Trim(text);
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::nullopt;
    std::string caption;
    const std::string_view inside = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < inside.size(); ++i) {
        if (inside[i] == '"') {
            // Inside text Say ""hi"" gives the caption Say "hi"; a lone quote, as in a"b, gives
            // none.
            if (i + 1 == inside.size() || inside[i + 1] != '"')
                return std::nullopt;
            ++i;
        }
        caption += inside[i];
    }
    return caption;
}

std::string DoCaptionCommand(std::string_view caption) {
    std::string command = "do \"";
    for (const char c : caption)
        command += c == '"' ? std::string("\"\"") : std::string(1, c);
    return command + "\"";
}

MenuButton ParseMenuCommand(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    // More than one word gives None, even for "new game".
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
    // The answer is trimmed and lowercased, so " Y " counts as yes while "yep" does not.
    const std::string word = Lowercase(Trim(answer));
    return word == "y" || word == "yes";
}

}  // namespace morvane::walkthrough
