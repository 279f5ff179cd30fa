/*
 * Checks the exact text the terminal front end prints for each window and box: the play view, the
 * one-line message, question and input boxes, the main menu, character and notes windows, and the
 * unknown-command line. Each test builds its input by hand and compares whole strings, so any
 * change of spacing, wording or order in the formatters has to be mirrored here. The play-view
 * tests also pin how control bytes in quest text are neutralised.
 */
#include "walkthrough/screen_text.h"

#include <gtest/gtest.h>

namespace morvane::game::tty {

using walkthrough::CharText;
using walkthrough::InputPrompt;
using walkthrough::kMenuCommands;
using walkthrough::MenuText;
using walkthrough::MessageLine;
using walkthrough::NotesText;
using walkthrough::Printable;
using walkthrough::QuestionPrompt;
using walkthrough::UnknownCommandLine;
using walkthrough::ViewText;

namespace {

TEST(ScreenText, ALocationShowsEveryPartOfThePlayWindow) {
    game::PlayView view;
    view.open = true;
    view.caption = "Keeper's letter";
    // Each "\r\n" ends one line, so the empty middle line prints as the two-space indent alone, as
    // the expected "  \n" shows.
    view.description = "To whoever finds this,\r\n\r\nHollis";
    view.actions = {"Read it", "Put it away"};
    view.inventory = {"B 2:Brass key"};
    view.status = "-4";
    // Exits print lowercased and joined by single spaces: "N", "SW", "NE" become "n sw ne".
    view.exits = {"N", "SW", "NE"};
    EXPECT_EQ(ViewText(view),
              "\n"
              "Location: Keeper's letter\n"
              "  To whoever finds this,\n"
              "  \n"
              "  Hollis\n"
              "Actions:\n"
              "  1. Read it\n"
              "  2. Put it away\n"
              "Inventory:\n"
              "  1. B 2:Brass key\n"
              "Status: -4\n"
              "Exits: n sw ne\n");
}

// With every list empty, each heading carries "(none)" on its own line; the status string is
// printed as given, so " 0" keeps its leading blank after "Status: ".
TEST(ScreenText, AnEmptyLocationSaysSo) {
    game::PlayView view;
    view.status = " 0";
    EXPECT_EQ(ViewText(view),
              "\n"
              "Location: \n"
              "Actions: (none)\n"
              "Inventory: (none)\n"
              "Status:  0\n"
              "Exits: (none)\n");
}

TEST(ScreenText, QuestTextsCannotSteerTheTerminal) {
    // Escape, bell and DEL each turn into one "?", while the tab and the two-byte UTF-8 "é" pass
    // through unchanged.
    EXPECT_EQ(Printable("red\x1b[31m\tbell\a\x7f caf\xc3\xa9"), "red?[31m\tbell?? caf\xc3\xa9");
    game::PlayView view;
    view.caption = "Two\nlines";
    EXPECT_EQ(ViewText(view).substr(0, 21), "\nLocation: Two?lines\n");
    // "\r\n" gives two question marks: each control byte is replaced on its own, so a message can
    // never break into two lines.
    EXPECT_EQ(MessageLine("a\r\nb", "T\x1b", false), "Message [T?]: a??b\n");
}

TEST(ScreenText, BoxesAreOneLineWithTheirTitle) {
    EXPECT_EQ(MessageLine("Error:file not exists.", "Error", true),
              "Warning [Error]: Error:file not exists.\n");
    EXPECT_EQ(MessageLine("Hello", "MORVANE", false), "Message [MORVANE]: Hello\n");
    EXPECT_EQ(QuestionPrompt("File already exists.overwrite", "Saving"),
              "Question [Saving]: File already exists.overwrite (yes/no)> ");
    EXPECT_EQ(InputPrompt("Enter filename", "Loading"), "Input [Loading]: Enter filename> ");
}

TEST(ScreenText, TheSmallWindows) {
    EXPECT_EQ(MenuText({"The Last Lantern", ""}),
              "\nMain Menu\nName: The Last Lantern\nAuthor: \nCommands: new, load, dir, quit\n");
    EXPECT_EQ(CharText({"Quest", " 5 of 100"}), "Quest: Quest\nPoints:  5 of 100\n");
    EXPECT_EQ(NotesText(""), "Notes: (none)\n");
    EXPECT_EQ(NotesText("oil\r\nkey"), "Notes:\n  oil\n  key\n");
    // The command is stripped of its surrounding blanks before it is quoted back.
    EXPECT_EQ(UnknownCommandLine("  xyzzy ", kMenuCommands),
              "Unknown command \"xyzzy\". Commands: new, load, dir, quit\n");
}

}  // namespace
}  // namespace morvane::game::tty
