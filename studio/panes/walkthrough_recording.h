// A walkthrough being recorded in the Play pane: the seed, "new" and each
// command played with the answers to its boxes, each with what the screen
// showed in answer and the fragments of it the author ticked as
// expectations. Its text replays with `morvane-tty --check`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvane::studio::panes {

struct RecordedStep {
    std::string command;                // "new", "do 2", "n", ...
    std::vector<std::string> answers;   // the answers to the boxes it opened
    std::string screen;                 // what the game showed in answer
    std::optional<std::int16_t> place;  // where it led; none when the game ended
    std::vector<std::string> expected;  // the fragments ticked, as "expect screen" texts
};

class WalkthroughRecording {
  public:
    // Starts afresh: a game seeded with `seed`, opened by "new" that showed
    // `screen` at `place`.
    void Start(double seed, std::string screen, std::int16_t place);
    // A command played, with the answers to the boxes it opened (a saved
    // game's name, "yes" or "no"), what it showed after the last of them and
    // where it led.
    void Add(std::string command, std::vector<std::string> answers, std::string screen,
             std::optional<std::int16_t> place);

    std::vector<RecordedStep>& Steps() { return steps_; }
    const std::vector<RecordedStep>& Steps() const { return steps_; }

    // The walkthrough: a comment, "seed N", then each command followed by
    // the answers to its boxes (one line each, as the terminal reads them),
    // "expect location N" and the ticked fragments as "expect screen";
    // "quit" at the end when the game was still in progress.
    std::string Text() const;

    // The lines of a screen a fragment can be ticked from: every line with
    // something on it, its blanks at the end taken off.
    static std::vector<std::string> ScreenLines(const std::string& screen);

  private:
    double seed_ = 1;
    std::vector<RecordedStep> steps_;
};

}  // namespace morvane::studio::panes
