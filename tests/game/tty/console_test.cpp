/*
 * Checks how the walkthrough Console reads commands and answers from an input stream, echoes them
 * to an output stream and hands each line it takes to a line filter. Each test builds a ConsoleOn
 * over fixed input text. It then inspects what ReadCommand, ReadAnswer, Ended and LatestOutput
 * return, the text written to out, and the record the filter kept.
 */
#include "walkthrough/console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace morvane::game::tty {

using walkthrough::Console;

namespace {

// A console on string streams that records what its line filter saw.
struct ConsoleOn {
    // echo defaults to true, so each line taken is written after its prompt in out, as if it had
    // been typed.
    explicit ConsoleOn(const std::string& input, bool echo = true)
        : in(input), console(in, out, echo) {
        // The filter consumes lines that start with "check" and stops all input at exactly "check
        // stop". It lets every other line through as an answer, and logs each call as
        // "number:line".
        console.SetLineFilter([this](const std::string& line, int number) {
            filtered.push_back(std::to_string(number) + ":" + line);
            // rfind from position 0 can only match at the start, so this is a prefix test.
            if (line.rfind("check", 0) == 0)
                return line == "check stop" ? Console::LineUse::StopInput
                                            : Console::LineUse::Consumed;
            return Console::LineUse::Answer;
        });
    }

    // in and out are declared before console, so they are constructed first and are alive when
    // console is given them.
    std::istringstream in;
    std::ostringstream out;
    Console console;
    std::vector<std::string> filtered;
};

TEST(Console, CommandsSkipBlankAndCommentLinesAndLoseTheirCarriageReturn) {
    ConsoleOn terminal("\r\n  # a comment\ndo 1\r\n\t\nn\n");
    EXPECT_EQ(terminal.console.ReadCommand("> "), "do 1");
    EXPECT_EQ(terminal.console.ReadCommand("> "), "n");
    EXPECT_EQ(terminal.console.ReadCommand("> "), std::nullopt);
    EXPECT_TRUE(terminal.console.Ended());
    // Only the lines taken reach the filter, with their numbers.
    EXPECT_EQ(terminal.filtered, (std::vector<std::string>{"3:do 1", "5:n"}));
    // With echo on, each line taken follows its prompt, and "(end of input)" is written after the
    // last prompt.
    EXPECT_EQ(terminal.out.str(), "> do 1\n> n\n> (end of input)\n");
}

TEST(Console, ABlankLineAnswersABoxButACommentDoesNot) {
    ConsoleOn terminal("# the file name follows\n\nsaved.txt\n");
    // The blank second line is taken as an empty answer, while the comment line before it is
    // skipped.
    EXPECT_EQ(terminal.console.ReadAnswer("Name> "), "");
    EXPECT_EQ(terminal.console.ReadAnswer("Name> "), "saved.txt");
}

TEST(Console, WithoutEchoATerminalShowsThePromptAgainAfterASkippedLine) {
    ConsoleOn terminal("\n# note\nlook 1\n", false);
    EXPECT_EQ(terminal.console.ReadCommand("> "), "look 1");
    // Each of the two skipped lines brings the prompt again, so three prompts come before the line
    // taken.
    EXPECT_EQ(terminal.out.str(), "> > > ");
}

TEST(Console, TheFilterConsumesLinesOrStopsTheInput) {
    ConsoleOn terminal("check this\nabout\ncheck stop\nnever read\n");
    EXPECT_EQ(terminal.console.ReadCommand("> "), "about");
    EXPECT_EQ(terminal.console.ReadCommand("> "), std::nullopt);
    EXPECT_TRUE(terminal.console.Ended());
    EXPECT_EQ(terminal.console.ReadAnswer("? "), std::nullopt);
    EXPECT_EQ(terminal.filtered,
              (std::vector<std::string>{"1:check this", "2:about", "3:check stop"}));
}

TEST(Console, TheLatestOutputStartsAfterTheLastLineTaken) {
    ConsoleOn terminal("do 1\nexpect\n");
    terminal.console.Print("before\n");
    ASSERT_TRUE(terminal.console.ReadCommand("> "));
    terminal.console.Print("Message [MORVANE]: Hello\n");
    // Only text printed after the last line taken counts, so "before" is left out.
    EXPECT_EQ(terminal.console.LatestOutput(), "Message [MORVANE]: Hello\n");
    terminal.console.ReadAnswer("Name> ");
    // Taking the answer "expect" is a new line taken, so the message printed before it is no
    // longer latest.
    EXPECT_EQ(terminal.console.LatestOutput(), "");
}

}  // namespace
}  // namespace morvane::game::tty
