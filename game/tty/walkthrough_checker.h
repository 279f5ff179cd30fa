// Checks the expectations among the input lines and reports the ones that
// fail as "SOURCE:LINE: the line: what was seen".
#pragma once

#include <ostream>
#include <string>

#include "game/game.h"
#include "game/tty/console.h"

namespace morvane::game::tty {

class WalkthroughChecker {
  public:
    // `source` names the input in reports. With `stop_at_failure` the input
    // ends at the first expectation that fails.
    WalkthroughChecker(const game::Game& game, const Console& console, std::ostream& report,
                       std::string source, bool stop_at_failure);

    // The console's line filter: checks an expectation line, passes any
    // other line on.
    Console::LineUse Filter(const std::string& line, int line_number);

    int Held() const { return held_; }
    int Failed() const { return failed_; }
    // The last expectation that failed: its line number and "LINE: what was
    // seen"; 0 and empty when none has.
    int LastFailedLine() const { return last_failed_line_; }
    const std::string& LastFailure() const { return last_failure_; }

    // One line on how the walkthrough went.
    std::string Summary() const;

  private:
    void Fail(const std::string& line, int line_number, const std::string& seen);

    const game::Game& game_;
    const Console& console_;
    std::ostream& report_;
    const std::string source_;
    const bool stop_at_failure_;
    int held_ = 0;
    int failed_ = 0;
    int last_line_ = 0;
    int last_failed_line_ = 0;
    std::string last_failure_;
};

}  // namespace morvane::game::tty
