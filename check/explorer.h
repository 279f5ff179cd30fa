// The state-space explorer: plays a quest breadth-first from New Game with
// the real engine, every move a player has in the play window from every
// state met, and keeps what the report and the walkthrough need.
//
// A state is what a game is between two moves: CurLoc, PrevLoc, the backpack
// and the variable values, as a row of the StateTable. From a state the
// moves are Do It on each offered action and on no action, each compass
// button whose exit is open, and Look on each backpack entry; a move whose
// steps draw ("r") is played once for each outcome of its draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "check/branching_random.h"
#include "check/explore_screen.h"
#include "check/quest_outline.h"
#include "check/state_table.h"
#include "game/game.h"

namespace morvane::check {

// One button press in the play window.
struct Move {
    enum class Kind : std::uint8_t { DoAction, DoNothing, Compass, Look };
    Kind kind = Kind::DoNothing;
    std::uint16_t index = 0;  // the row (from 0) of the action or item; the compass direction
};

// The morvane-tty command for a move: "do 3", "do", "ne", "look 1".
std::string MoveCommand(const Move& move);

// Presses the move's button in `game`.
void ApplyMove(game::Game& game, const Move& move);

// The state of `state` as the explorer stores it: CurLoc, PrevLoc, the
// backpack slots, the variable values.
void StateWords(const game::GameState& state, std::vector<std::int16_t>& words);

// How the explorer first (so by a shortest path) came to a state.
struct Arrival {
    StateId parent = 0;
    Move move;
    std::uint32_t depth = 0;  // moves from New Game
    // The outcomes of the move's draws: `choice_count` entries of the
    // explorer's choice pool from `choice_start`.
    std::uint32_t choice_start = 0;
    std::uint16_t choice_count = 0;
};

// A move that ended the game.
enum class Ending { Win, Death, End };

// The first (shortest) way found to one ending at one location, and how
// many moves of the explored states end that way there.
struct EndingSeen {
    Ending kind = Ending::End;
    std::int16_t location = 0;  // CurLoc when the game ended
    StateId from = 0;
    Move move;
    Choices choices;
    std::size_t count = 0;
};

// The first (shortest) move after which the engine reported an error of the
// quest ("... does not fit ...", a location no file holds), and how many
// explored moves made it say so.
struct MessageSeen {
    std::string text;
    StateId from = 0;
    Move move;
    Choices choices;
    std::size_t count = 0;
};

struct ExploreOptions {
    std::size_t max_states = 1000000;
    // Outcomes of one draw tried one by one; beyond, this many are sampled.
    std::size_t random_limit = 100;
    // Ways through one move's draws tried; beyond, the move is left partly
    // explored.
    std::size_t branches_per_move = 4096;
    // Holds the quest files as read for the whole run (nobody edits them
    // meanwhile); false checks each file at every command as the game does,
    // which the benchmark compares against.
    bool hold_quest_files = true;
};

// What one move did from a state, played again for a report or a
// walkthrough.
struct PlayedMove {
    bool game_open = true;
    bool won = false;
    bool died = false;
    int inputs = 0;  // input boxes asked (and left empty)
    std::vector<ShownBox> boxes;
    std::vector<std::int16_t> state;  // the state after the move, when the game is open
    std::int16_t location = 0;        // CurLoc after the move
};

class Explorer {
  public:
    Explorer(const std::string& quest_dir, const std::string& main_file, ExploreOptions options);

    // Starts a new game. False, with the engine's messages in StartError(),
    // when the quest does not start; StartError() also holds what New Game
    // said when it ended the game at once.
    bool Start();
    const std::string& StartError() const { return start_error_; }
    // True when New Game itself ended the game (a death text at the start).
    std::optional<Ending> StartEnding() const { return start_ending_; }

    // Explores breadth-first until every state is expanded or the budget is
    // spent.
    void Run();

    // ---- What was found --------------------------------------------------
    const StateTable& States() const { return *states_; }
    const Arrival& ArrivalOf(StateId id) const { return arrivals_[id]; }
    Choices ChoicesOf(StateId id) const;
    std::size_t Expanded() const { return expanded_; }
    // Every state met was expanded, with every outcome of every draw.
    bool Exhausted() const { return exhausted_; }
    bool Sampled() const { return sampled_; }
    double Seconds() const { return seconds_; }

    // The successors of expanded state `id` (terminal moves and moves back to
    // the state itself left out).
    const std::uint32_t* SuccessorsBegin(StateId id) const { return &edges_[edge_start_[id]]; }
    const std::uint32_t* SuccessorsEnd(StateId id) const { return &edges_[edge_start_[id + 1]]; }
    bool IsExpanded(StateId id) const { return id + 1 < edge_start_.size(); }
    // Some move from `id` wins.
    bool WinsFrom(StateId id) const { return (flags_[id] & kWins) != 0; }
    // Some successor of `id` was left out for the budget.
    bool Incomplete(StateId id) const { return (flags_[id] & kIncomplete) != 0; }

    const std::optional<EndingSeen>& FirstWin() const { return first_win_; }
    // Deaths and "@" ends, by location.
    const std::map<std::int16_t, EndingSeen>& Deaths() const { return deaths_; }
    const std::map<std::int16_t, EndingSeen>& Ends() const { return ends_; }
    // The engine's error messages, by text.
    const std::map<std::string, MessageSeen>& Messages() const { return messages_; }

    const QuestOutline& Outline() const { return *outline_; }
    bool Reached(int location_index) const { return reached_[location_index]; }
    bool Offered(int location_index, std::size_t action) const {
        return offered_[location_index][action];
    }
    bool Shown(int location_index, std::size_t text) const { return shown_[location_index][text]; }

    // The variables' names, in the order of the state's words.
    std::vector<std::string> VariableNames() const;
    std::size_t BackpackSlots() const { return base_.state.Backpack.size(); }

    // Plays `move` with `choices` from state `id` again, recording what it
    // showed.
    PlayedMove Replay(StateId id, const Move& move, const Choices& choices);

  private:
    static constexpr std::uint8_t kWins = 1;
    static constexpr std::uint8_t kIncomplete = 2;

    void Expand(StateId id);
    // Puts state `id` into the game and shows its location.
    void Enter(StateId id);
    std::vector<Move> MovesHere() const;
    void PlayEveryOutcome(StateId id, const Move& move);
    void Record(StateId id, const Move& move);
    void RecordEnding(StateId id, const Move& move);
    void CoverLocation(std::int16_t location);
    void CoverDeath();

    std::string quest_dir_;
    std::string main_file_;
    ExploreOptions options_;
    ExploreScreen screen_;
    BranchingRandom* random_ = nullptr;  // owned by game_
    std::unique_ptr<game::Game> game_;
    // Nobody edits the quest while it is explored: its files are held as
    // read, so the many commands of a run skip the freshness checks.
    std::optional<shared::QuestIndex::Hold> held_files_;
    std::string start_error_;
    std::optional<Ending> start_ending_;

    game::GameSnapshot base_;  // New Game's snapshot: the strings every state shares
    game::GameSnapshot here_;  // the state being expanded, shown
    std::unique_ptr<StateTable> states_;
    std::unique_ptr<QuestOutline> outline_;
    std::vector<Arrival> arrivals_;
    std::vector<std::uint16_t> choice_pool_;
    std::vector<std::uint8_t> flags_;
    std::vector<std::uint32_t> edge_start_;
    std::vector<std::uint32_t> edges_;
    std::vector<std::int16_t> scratch_;

    std::optional<EndingSeen> first_win_;
    std::map<std::int16_t, EndingSeen> deaths_;
    std::map<std::int16_t, EndingSeen> ends_;
    std::map<std::string, MessageSeen> messages_;

    std::vector<bool> reached_;
    std::vector<std::vector<bool>> offered_;
    std::vector<std::vector<bool>> shown_;
    // Locations whose every action and text is already covered, and the
    // (location, variables) pairs already evaluated.
    std::vector<bool> covered_;
    std::unordered_set<std::uint64_t> evaluated_;

    std::size_t expanded_ = 0;
    bool exhausted_ = true;
    bool sampled_ = false;
    double seconds_ = 0;
};

}  // namespace morvane::check
