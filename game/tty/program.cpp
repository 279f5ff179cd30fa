#include "game/tty/program.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "game/game.h"
#include "game/tty/console.h"
#include "game/tty/session.h"
#include "game/tty/tty_screen.h"
#include "game/tty/walkthrough_checker.h"

namespace morvane::tty {

namespace {

std::optional<double> SeedNumber(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double seed = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(seed))
        return std::nullopt;
    return seed;
}

ParsedOptions Wrong(std::string error) {
    return {std::nullopt, std::move(error)};
}

// The clock that seeds each play window: fixed by --seed, else the time.
game::SeedClock SeedClockFor(const Options& options) {
    if (!options.seed)
        return game::SecondsSinceMidnight;
    const double seed = *options.seed;
    return [seed] { return seed; };
}

// One run once the input is open.
int RunSession(const Options& options, std::istream& in, std::ostream& out, std::ostream& err,
               bool echo) {
    const bool checking = options.walkthrough.has_value();
    Console console(in, out, echo);
    TtyScreen screen(console);
    game::Game game(screen, game::MakeDefaultRandom(), SeedClockFor(options));
    WalkthroughChecker checker(game, console, err, checking ? *options.walkthrough : "<stdin>",
                               checking);
    console.SetLineFilter([&checker](const std::string& line, int line_number) {
        return checker.Filter(line, line_number);
    });

    Session session(game, console);
    // A missing main file is reported ("Error:file not exists.").
    const bool chosen =
        options.quest_dir && game.ChooseQuest(*options.quest_dir, *options.main_file);
    // A walkthrough plays the quest it is given: nobody is there to choose.
    if (!chosen && checking && options.quest_dir)
        return kExitUsage;
    if (chosen || session.SelectQuest())
        session.RunMenu();
    out.flush();
    if (checking)
        err << checker.Summary() << "\n";
    return checker.Failed() > 0 ? kExitExpectationFailed : kExitOk;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    Options options;
    std::vector<std::string> quest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--seed") {
            const auto seed = has_value ? SeedNumber(args[++i]) : std::nullopt;
            if (!seed)
                return Wrong("--seed needs a number");
            options.seed = seed;
        } else if (arg == "--check") {
            if (!has_value)
                return Wrong("--check needs a walkthrough file");
            options.walkthrough = args[++i];
        } else if (arg.size() > 1 && arg.front() == '-') {
            return Wrong("unknown option " + arg);
        } else {
            quest.push_back(arg);
        }
    }
    if (quest.size() == 1 || quest.size() > 2)
        return Wrong("give the quest folder and the main file, or neither");
    if (quest.size() == 2) {
        options.quest_dir = quest[0];
        options.main_file = quest[1];
    }
    return {options, {}};
}

std::string Usage() {
    return "usage: morvane-tty [--seed N] [--check WALKTHROUGH] [QUEST_DIR MAIN_FILE]\n"
           "Plays a quest in the terminal: commands from standard input (or from\n"
           "WALKTHROUGH, whose expectations are checked), screens to standard output.\n"
           "Without QUEST_DIR and MAIN_FILE it asks for both.\n";
}

int RunProgram(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err, bool input_is_terminal) {
    const ParsedOptions parsed = ParseOptions(args);
    if (!parsed.options) {
        err << "morvane-tty: " << parsed.error << "\n" << Usage();
        return kExitUsage;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        out << Usage();
        return kExitOk;
    }
    if (!options.walkthrough)
        return RunSession(options, in, out, err, !input_is_terminal);
    std::ifstream walkthrough(*options.walkthrough, std::ios::binary);
    if (!walkthrough) {
        err << "morvane-tty: cannot read the walkthrough " << *options.walkthrough << "\n";
        return kExitUsage;
    }
    return RunSession(options, walkthrough, out, err, true);
}

}  // namespace morvane::tty
