/*
 * Turns an exploration's recorded arrivals into a playable route and writes it as a walkthrough
 * script. PathTo climbs parent links from a state back to state 0, and ShortestWin appends the
 * first winning move to such a route. FindSeed tries seeds until a fresh game replays the route to
 * exactly the explorer's states. WalkthroughText replays each step through the explorer to learn
 * the shown captions, input boxes and locations, then writes the commands with location
 * expectations and, for a win, the win box's line.
 */
#include "explore/walkthrough_writer.h"

#include <algorithm>
#include <cstring>

#include "game/game.h"
#include "game/texts.h"
#include "walkthrough/commands.h"
#include "walkthrough/screen_text.h"
#include "walkthrough/walkthrough_seed.h"

namespace morvane::explore {

std::vector<PlayStep> PathTo(const Explorer& explorer, StateId id) {
    std::vector<PlayStep> play;
    // State 0 is the New Game state and the root of the parent links. The steps are collected from
    // the end and reversed afterwards.
    while (id != 0) {
        const Arrival& arrival = explorer.ArrivalOf(id);
        play.push_back({arrival.parent, arrival.move, explorer.ChoicesOf(id), id});
        id = arrival.parent;
    }
    std::reverse(play.begin(), play.end());
    return play;
}

std::vector<PlayStep> ShortestWin(const Explorer& explorer) {
    const auto& win = explorer.FirstWin();
    if (!win)
        return {};
    std::vector<PlayStep> play = PathTo(explorer, win->from);
    // The winning move leads to no stored state, so an empty target marks a win for ReplaysUnder
    // and WalkthroughText.
    play.push_back({win->from, win->move, win->choices, std::nullopt});
    return play;
}

std::string PlayCommands(const std::vector<PlayStep>& play) {
    // Every command list starts from New Game, as in "new, " followed by each move's command.
    std::string commands = "new";
    for (const PlayStep& step : play)
        commands += ", " + MoveCommand(step.move);
    return commands;
}

// A step with recorded choices depended on particular random draws.
bool NeedsDraws(const std::vector<PlayStep>& play) {
    return std::any_of(play.begin(), play.end(),
                       [](const PlayStep& step) { return !step.choices.empty(); });
}

namespace {

// Plays `play` in a new game whose generator `seed` seeds; true when every
// move reaches the state the explorer found and the last one wins.
bool ReplaysUnder(long seed, const std::string& quest_dir, const std::string& main_file,
                  const Explorer& explorer, const std::vector<PlayStep>& play) {
    ExploreScreen screen;
    game::Game game(screen, game::MakeDefaultRandom(),
                    [seed] { return static_cast<double>(seed); });
    game.OpenQuest(quest_dir, main_file);
    if (!game.RunQuest())
        return false;
    std::vector<std::int16_t> words;
    for (const PlayStep& step : play) {
        screen.StartMove(false);
        ApplyMove(game, step.move);
        // A step with no target state is the winning move, so the replay succeeds only if the
        // screen shows a win.
        if (!step.to)
            return screen.Won();
        // A game that closed partway through cannot have reached the explorer's state.
        if (!game.View().open)
            return false;
        StateWords(game.State(), words);
        // The whole state row must match, including backpack and variables, or this seed is
        // rejected.
        if (words.size() != explorer.StateWidth() ||
            std::memcmp(words.data(), explorer.StateRow(*step.to),
                        words.size() * sizeof(std::int16_t)) != 0)
            return false;
    }
    return true;  // a play to a state, which every move reached
}

}  // namespace

std::optional<long> FindSeed(const std::string& quest_dir, const std::string& main_file,
                             const Explorer& explorer, const std::vector<PlayStep>& play,
                             long max_seed) {
    // Seeds are tried from 1 upward, so the smallest seed that fits is returned. The result is
    // empty when none fits, including when max_seed is below 1.
    for (long seed = 1; seed <= max_seed; ++seed) {
        if (ReplaysUnder(seed, quest_dir, main_file, explorer, play))
            return seed;
    }
    return std::nullopt;
}

// An action by its caption, which later changes to the quest's hidden
// actions do not shift, with its number as a comment; by its number alone
// when another action shown has the same caption.
std::string WalkthroughCommand(const Move& move, const std::vector<std::string>& shown) {
    const std::string number = MoveCommand(move);
    // Non-action moves, and action indexes past the shown list, are written by number alone.
    if (move.kind != Move::Kind::DoAction || move.index >= shown.size())
        return number + "\n";
    const std::string& caption = shown[move.index];
    // A caption shown more than once could match the wrong action, so the number is used instead.
    if (std::count(shown.begin(), shown.end(), caption) != 1)
        return number + "\n";
    return "# " + number + "\n" + walkthrough::DoCaptionCommand(caption) + "\n";
}

std::string WalkthroughText(const std::vector<WalkthroughMove>& moves, std::int16_t start, bool won,
                            const ReplayCommand& replay, const WalkthroughGoal& goal) {
    std::string text = "# replay: morvane-tty --check " + replay.walkthrough + " " +
                       replay.quest_dir + " " + replay.main_file + "\n";
    text +=
        "# " + goal.description + ": " + std::to_string(moves.size()) + " moves after New Game.\n";
    text += "# Each move is followed by the location it leads to.\n";
    // The replay reads the seed from here: the play needs these dice.
    if (replay.seed)
        text += "# The play needs particular draws of \"r\": this seed gives them.\n" +
                walkthrough::SeedLine(*replay.seed) + "\n";
    text += "\nnew\nexpect location " + std::to_string(start) + "\n";
    for (const WalkthroughMove& move : moves) {
        text += move.command;
        // One empty line per input box, so each save box is left empty.
        for (int i = 0; i < move.inputs; ++i)
            text += "# the save box: left empty, so nothing is saved\n\n";
        if (move.location)
            text += "expect location " + std::to_string(*move.location) + "\n";
    }
    if (won) {
        // The win box's line as the terminal prints it, up to the points.
        std::string win_line =
            walkthrough::MessageLine(game::texts::kWinTextStart, game::texts::kWinTitle, false);
        // Trailing newlines and spaces are trimmed so the expectation matches the printed line.
        while (!win_line.empty() && (win_line.back() == '\n' || win_line.back() == ' '))
            win_line.pop_back();
        text += "expect screen " + win_line + "\n";
    }
    for (const std::string& expectation : goal.expectations)
        text += expectation + "\n";
    return text + "quit\n";
}

std::string WalkthroughText(Explorer& explorer, const std::vector<PlayStep>& play,
                            const ReplayCommand& replay, const WalkthroughGoal& goal) {
    std::vector<WalkthroughMove> moves;
    for (const PlayStep& step : play) {
        // Replaying from the step's starting state gives the actions shown there, the number of
        // input boxes and the location reached.
        const PlayedMove played = explorer.Replay(step.from, step.move, step.choices);
        moves.push_back({WalkthroughCommand(step.move, played.actions), played.inputs,
                         step.to ? std::optional<std::int16_t>(played.location) : std::nullopt});
    }
    // The play is a win when its last step leads to no stored state.
    const bool won = !play.empty() && !play.back().to;
    // The start location is state 0's CurLoc word.
    return WalkthroughText(moves, explorer.StateRow(0)[0], won, replay, goal);
}

}  // namespace morvane::explore
