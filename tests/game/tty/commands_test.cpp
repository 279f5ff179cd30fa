/*
 * Tests how the terminal walkthrough reads typed lines into play and menu buttons, including a
 * quoted caption after "do", and how it reads yes or no answers. ParsePlayCommand returns a
 * PlayCommand whose button says which command was recognised. Its entry, direction, notes and
 * caption fields carry the command's argument, and an unrecognised line gives PlayButton::None.
 * DoCaptionCommand builds the quoted form that ParsePlayCommand reads back.
 */
#include "walkthrough/commands.h"

#include <gtest/gtest.h>

namespace morvane::game::tty {

using walkthrough::DoCaptionCommand;
using walkthrough::IsYes;
using walkthrough::MenuButton;
using walkthrough::ParseMenuCommand;
using walkthrough::ParsePlayCommand;
using walkthrough::PlayButton;
using walkthrough::PlayCommand;

namespace {

using game::Direction;

// The defaults state what a bare or rejected command leaves: no entry, no notes text and no
// caption.
struct PlayCase {
    const char* line;
    PlayButton button;
    std::optional<std::size_t> entry = std::nullopt;
    Direction direction = Direction::N;
    const char* notes = "";
    std::optional<std::string> caption = std::nullopt;
};

void PrintTo(const PlayCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class PlayCommandTable : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayCommandTable, NamesTheButtonAndWhatGoesWithIt) {
    const PlayCase& expected = GetParam();
    const PlayCommand command = ParsePlayCommand(expected.line);
    EXPECT_EQ(command.button, expected.button);
    EXPECT_EQ(command.entry, expected.entry);
    // Direction is compared only for compass rows, since other rows leave it at its default.
    if (expected.button == PlayButton::Compass) {
        EXPECT_EQ(command.direction, expected.direction);
    }
    EXPECT_EQ(command.notes, expected.notes);
    EXPECT_EQ(command.caption, expected.caption);
}

// do "CAPTION": the caption as typed between the quotes.
PlayCase Caption(const char* line, std::optional<std::string> caption) {
    // A caption present means the line is a do command naming it; an absent caption means the line
    // is rejected.
    PlayCase c{line, caption ? PlayButton::DoIt : PlayButton::None};
    c.caption = std::move(caption);
    return c;
}

// Words match in any letter case, and outer blanks are ignored. "do" alone gives DoIt with no
// entry, while a sign, an extra word or a number too large rejects the line. "look" needs its
// number, and only the one- and two-letter abbreviations name compass points. Notes text keeps
// inner blanks but loses outer ones. Inside quotes a doubled quote stands for one, and blanks and
// bytes are kept as typed. Anything after the closing quote rejects the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayCommandTable,
    ::testing::Values(PlayCase{"do 2", PlayButton::DoIt, 2},
                      PlayCase{"  DO   12 ", PlayButton::DoIt, 12},
                      PlayCase{"do", PlayButton::DoIt}, PlayCase{"do 0", PlayButton::DoIt, 0},
                      PlayCase{"do x", PlayButton::None}, PlayCase{"do -1", PlayButton::None},
                      PlayCase{"do 1 2", PlayButton::None},
                      PlayCase{"do 1234567890", PlayButton::None},
                      PlayCase{"look 3", PlayButton::Look, 3}, PlayCase{"look", PlayButton::None},
                      PlayCase{"n", PlayButton::Compass, {}, Direction::N},
                      PlayCase{"NE", PlayButton::Compass, {}, Direction::NE},
                      PlayCase{"e", PlayButton::Compass, {}, Direction::E},
                      PlayCase{"se", PlayButton::Compass, {}, Direction::SE},
                      PlayCase{"s", PlayButton::Compass, {}, Direction::S},
                      PlayCase{"sw", PlayButton::Compass, {}, Direction::SW},
                      PlayCase{"w", PlayButton::Compass, {}, Direction::W},
                      PlayCase{"nw", PlayButton::Compass, {}, Direction::NW},
                      PlayCase{"north", PlayButton::None}, PlayCase{"about", PlayButton::About},
                      PlayCase{"char", PlayButton::Char}, PlayCase{"notes", PlayButton::ShowNotes},
                      PlayCase{"notes  Buy OIL,  then  climb ",
                               PlayButton::SetNotes,
                               {},
                               Direction::N,
                               "Buy OIL,  then  climb"},
                      PlayCase{"Undo", PlayButton::Undo}, PlayCase{"undo 2", PlayButton::None},
                      PlayCase{"MAP", PlayButton::Map}, PlayCase{"map all", PlayButton::None},
                      PlayCase{"Quit", PlayButton::Quit}, PlayCase{"quit now", PlayButton::None},
                      PlayCase{"xyzzy", PlayButton::None}, PlayCase{"", PlayButton::None},
                      Caption("do \"Take the brass key\"", "Take the brass key"),
                      Caption("  Do   \"  two  blanks \"  ", "  two  blanks "),
                      Caption("do \"Say \"\"hello\"\"\"", "Say \"hello\""), Caption("do \"\"", ""),
                      Caption("do \"1\"", "1"), Caption("do \"\xc0\xe1\"", "\xc0\xe1"),
                      Caption("do \"unclosed", std::nullopt), Caption("do \"", std::nullopt),
                      Caption("do \"a\" \"b\"", std::nullopt), Caption("do \"a\"b\"", std::nullopt),
                      Caption("do \"a\" 2", std::nullopt)));

// Each caption, including a lone quote and the empty caption, comes back unchanged after
// DoCaptionCommand and then ParsePlayCommand.
TEST(DoCaptionCommand, QuotesTheCaptionSoThatItReadsBack) {
    for (const std::string caption : {"Take the key", "Say \"hi\"", "\"", "", " x ", "a\"\"b"}) {
        const std::string command = DoCaptionCommand(caption);
        EXPECT_EQ(ParsePlayCommand(command).caption, caption) << command;
    }
    EXPECT_EQ(DoCaptionCommand("Say \"hi\""), "do \"Say \"\"hi\"\"\"");
}

// Menu words also ignore case and outer blanks, and extra words give None.
TEST(MenuCommand, NamesTheMenuButton) {
    EXPECT_EQ(ParseMenuCommand("new"), MenuButton::NewGame);
    EXPECT_EQ(ParseMenuCommand(" LOAD "), MenuButton::LoadGame);
    EXPECT_EQ(ParseMenuCommand("dir"), MenuButton::ChangeDirectory);
    EXPECT_EQ(ParseMenuCommand("quit"), MenuButton::Quit);
    EXPECT_EQ(ParseMenuCommand("new game"), MenuButton::None);
    EXPECT_EQ(ParseMenuCommand("do 1"), MenuButton::None);
}

// Only "y" or "yes" count as yes, in any case and with outer blanks allowed.
TEST(YesNoAnswer, OnlyYesIsYes) {
    for (const char* yes : {"y", "yes", " YES ", "Y"})
        EXPECT_TRUE(IsYes(yes)) << yes;
    for (const char* no : {"", "n", "no", "yes please", "ja", "1"})
        EXPECT_FALSE(IsYes(no)) << no;
}

}  // namespace
}  // namespace morvane::game::tty
