// Checks the expectations among the input lines and reports the ones that
// fail as "SOURCE:LINE: the line: what was seen"; takes the seed line.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "game/game.h"
#include "walkthrough/console.h"
#include "walkthrough/counted_random.h"
#include "walkthrough/walkthrough_seed.h"

namespace morvane::walkthrough {

// Why a walkthrough cannot carry `answer` as the line that answers a box:
// the replay would take it for a comment, an expectation or the seed line,
// or it holds a line break. None when it can.
std::optional<std::string> WhyNoAnswerLine(std::string_view answer);

class WalkthroughChecker {
  public:
    // `source` names the input in reports. With `stop_at_failure` the input
    // ends at the first expectation that fails. `seed` takes the seed line;
    // `random` tells whether the game has drawn numbers, so that a failure
    // names the seed they came from.
    WalkthroughChecker(const game::Game& game, const Console& console, std::ostream& report,
                       std::string source, bool stop_at_failure, WalkthroughSeed& seed,
                       const CountedRandom& random);

    // The console's line filter: checks an expectation line, takes the seed
    // line (a wrong one fails like an expectation), passes any other line on.
    Console::LineUse Filter(const std::string& line, int line_number);

    // Reports that the command `line`, read as line `line_number`, could not
    // be carried out, for `why` (in screen form), like a failed expectation.
    void CommandFailed(const std::string& line, int line_number, const std::string& why);

    int Held() const { return held_; }
    int Failed() const { return failed_; }
    // The last line that failed: its number and "the expectation failed:
    // LINE: what was seen" (or "the command failed: ...", "the seed line
    // failed: ..."); 0 and empty when none has.
    int LastFailedLine() const { return last_failed_line_; }
    const std::string& LastFailure() const { return last_failure_; }

    // One line on how the walkthrough went.
    std::string Summary() const;

  private:
    // `what` names the kind of line: "expectation", "command", "seed line".
    void Fail(const char* what, const std::string& line, int line_number, const std::string& seen);
    // Where the dice came from, for a failed expectation; empty when the
    // game has drawn no number.
    std::string DiceNote() const;

    const game::Game& game_;
    const Console& console_;
    std::ostream& report_;
    const std::string source_;
    const bool stop_at_failure_;
    WalkthroughSeed& seed_;
    const CountedRandom& random_;
    int held_ = 0;
    int failed_ = 0;
    int last_line_ = 0;
    int last_failed_line_ = 0;
    std::string last_failure_;
    const char* last_what_ = "expectation";
};

}  // namespace morvane::walkthrough
