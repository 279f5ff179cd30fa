/*
 * Watches the input lines of a replayed walkthrough. Filter sorts each line into the seed line, an
 * expectation or a line for the game. Fail is where every failure is counted, remembered and
 * written to the report, whether it comes from Filter or from CommandFailed. Summary reads the
 * counters at the end.
 */
#include "walkthrough/walkthrough_checker.h"

#include <utility>

#include "walkthrough/expectations.h"
#include "walkthrough/screen_text.h"
#include "walkthrough/words.h"

namespace morvane::walkthrough {

// The checks run in this order, so a line break is named before any prefix; the expectation and
// seed tests are the same ones Filter applies first.
std::optional<std::string> WhyNoAnswerLine(std::string_view answer) {
    if (answer.find_first_of("\r\n") != std::string_view::npos)
        return "an answer of two lines";
    if (IsCommentLine(answer))
        return "an answer beginning with \"#\" reads as a comment";
    // The filter takes these lines before any box sees them.
    if (IsExpectationLine(answer))
        return "an answer beginning with \"expect\" reads as an expectation";
    if (IsSeedLine(answer))
        return "an answer beginning with \"seed\" reads as the seed line";
    return std::nullopt;
}

WalkthroughChecker::WalkthroughChecker(const game::Game& game, const Console& console,
                                       std::ostream& report, std::string source,
                                       bool stop_at_failure, WalkthroughSeed& seed,
                                       const CountedRandom& random)
    : game_(game),
      console_(console),
      report_(report),
      source_(std::move(source)),
      stop_at_failure_(stop_at_failure),
      seed_(seed),
      random_(random) {}

Console::LineUse WalkthroughChecker::Filter(const std::string& line, int line_number) {
    if (IsSeedLine(line)) {
        // An empty result means the seed was taken; either way the line never reaches the game.
        const std::optional<std::string> wrong = seed_.Take(line, line_number);
        if (!wrong)
            return Console::LineUse::Consumed;
        last_line_ = line_number;
        Fail("seed line", line, line_number, *wrong);
        // With stop_at_failure the input ends here; otherwise the bad line is swallowed and the
        // replay goes on.
        return stop_at_failure_ ? Console::LineUse::StopInput : Console::LineUse::Consumed;
    }
    if (!IsExpectationLine(line))
        return Console::LineUse::Answer;
    last_line_ = line_number;
    ParsedExpectation parsed = ParseExpectation(line);
    // The text is compared as the screen shows it: a walkthrough in the
    // quest's code page matches the converted screen.
    if (parsed.expectation)
        parsed.expectation->text = console_.ScreenForm(parsed.expectation->text);
    // A line that does not parse fails with the parser's message and gets no dice note, since no
    // game state was compared.
    if (!parsed.expectation) {
        Fail("expectation", line, line_number, parsed.error);
    } else if (const auto seen = Unmet(*parsed.expectation, game_, console_.LatestOutput())) {
        Fail("expectation", line, line_number, *seen + DiceNote());
    } else {
        ++held_;
        return Console::LineUse::Consumed;
    }
    return stop_at_failure_ ? Console::LineUse::StopInput : Console::LineUse::Consumed;
}

void WalkthroughChecker::CommandFailed(const std::string& line, int line_number,
                                       const std::string& why) {
    last_line_ = line_number;
    Fail("command", line, line_number, why + DiceNote());
}

void WalkthroughChecker::Fail(const char* what, const std::string& line, int line_number,
                              const std::string& seen) {
    ++failed_;
    last_failed_line_ = line_number;
    last_what_ = what;
    // last_failure_ leaves out the source, while the report line starts with SOURCE:LINE;
    // PrintableLines is applied only to the report.
    last_failure_ =
        "the " + std::string(what) + " failed: " + std::string(Trim(line)) + ": " + seen;
    report_ << PrintableLines(source_ + ":" + std::to_string(line_number) + ": " +
                              std::string(Trim(line)) + ": " + seen)
            << "\n";
    report_.flush();
}

std::string WalkthroughChecker::DiceNote() const {
    // Other dice than the walkthrough's author had are the likeliest reason
    // why a game that drew numbers went another way.
    if (random_.Draws() == 0)
        return "";
    return "\n    (the game drew random numbers; their seed: " + seed_.Origin() + ")";
}

std::string WalkthroughChecker::Summary() const {
    if (failed_ > 0 && stop_at_failure_)
        return source_ + ": stopped at line " + std::to_string(last_line_) + ", where " +
               (std::string(last_what_) == "expectation" ? "an" : "a") + " " + last_what_ +
               " failed (" + std::to_string(held_) + " expectations held before it)";
    // failed_ also counts failed command and seed lines, so 2 failed and 5 held gives "2 of 7
    // expectations failed".
    if (failed_ > 0)
        return source_ + ": " + std::to_string(failed_) + " of " + std::to_string(held_ + failed_) +
               " expectations failed";
    return source_ + ": all " + std::to_string(held_) + " expectations held";
}

}  // namespace morvane::walkthrough
