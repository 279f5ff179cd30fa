// The state-space explorer: plays a quest breadth-first from New Game with
// the real engine, every move a player has in the play window from every
// state met, and keeps what the report and the walkthrough need.
//
// A state is what a game is between two moves: CurLoc, PrevLoc, the backpack
// and the variable values, as a row of the StateTable. From a state the
// moves are Do It on each offered action and on no action, each compass
// button whose exit is open, and Look on each backpack entry; a move whose
// steps draw ("r") is played once for each outcome of its draws.
//
// States whose futures cannot differ are one state: those that differ only
// in the order of the backpack's slots (no rule of the game sees the order
// but the rows of the list) and, at a location with no action that steps
// back ("P"), those that differ only in PrevLoc (every other move writes it
// before anything reads it). The first state met of each kind stands for
// it, so every path the explorer reports is played exactly as stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "explore/explore_player.h"
#include "explore/rules.h"
#include "explore/state_table.h"
#include "game/game.h"
#include "quest/quest_outline.h"

namespace morvane::explore {

using quest::QuestOutline;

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

// A state in which a save step runs: the move that runs it, from an
// explored state, and the state the save would write. The first (so by a
// shortest way) of each saved state.
struct SavePoint {
    StateId from = 0;
    Move move;
    Choices choices;
    std::vector<std::int16_t> saved;
};

// The first (shortest) way to a state that breaks a rule, and how many
// explored states break it.
struct BrokenRule {
    StateId state = 0;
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

    // After Start, before Run: loads the saved game `save_name` (a file in
    // the options' saved_games_dir) with the game's own Load Game and adds
    // the state it loads into as one more state to explore from. Such a
    // state is not reached from New Game: its way in (PathTo) means nothing,
    // only what is reachable from it. Empty, with what the game said in
    // `error`, when the save does not load or the game ends as it opens.
    std::optional<StateId> AddSavedStart(const std::string& save_name, std::string& error);

    // Explores breadth-first until every state is expanded or the budget is
    // spent.
    void Run();

    // ---- What was found --------------------------------------------------
    std::size_t StateCount() const { return states_ ? states_->Size() : 0; }
    // The words of state `id` as first met (CurLoc, PrevLoc, the backpack
    // slots, the variable values), which the path to it ends in.
    const std::int16_t* StateRow(StateId id) const { return rows_.data() + id * width_; }
    std::size_t StateWidth() const { return width_; }
    const Arrival& ArrivalOf(StateId id) const { return arrivals_[id]; }
    Choices ChoicesOf(StateId id) const;
    std::size_t Expanded() const { return expanded_; }
    // Every state met was expanded, with every outcome of every draw.
    bool Exhausted() const { return exhausted_; }
    bool Sampled() const { return sampled_; }
    // True when the state budget (--max-states) ended before the space did:
    // a state met once the table was full was left out.
    bool BudgetSpent() const { return budget_spent_; }
    std::size_t MaxStates() const { return options_.max_states; }
    double Seconds() const { return seconds_; }

    // The successors of expanded state `id` (terminal moves and moves back to
    // the state itself left out).
    // Pointer arithmetic on data(), not &edges_[i]: with no edges at all
    // (every move ends the game) the table is empty and has no element 0.
    const std::uint32_t* SuccessorsBegin(StateId id) const {
        return edges_.data() + edge_start_[id];
    }
    const std::uint32_t* SuccessorsEnd(StateId id) const {
        return edges_.data() + edge_start_[id + 1];
    }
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
    bool Reached(int location_index) const { return coverage_->reached[location_index]; }
    bool Offered(int location_index, std::size_t action) const {
        return coverage_->offered[location_index][action];
    }
    bool Shown(int location_index, std::size_t text) const {
        return coverage_->shown[location_index][text];
    }

    // The rules judged in every state: the rules file's, then the options'.
    const std::vector<Rule>& Rules() const { return *rules_; }
    // The rules file's lines that are no rules.
    const RuleList& RulesFile() const { return rules_file_; }
    // Each broken rule, by its index in Rules().
    const std::map<std::size_t, BrokenRule>& BrokenRules() const { return broken_rules_; }

    // Every distinct state a save step would write, when the options ask
    // for them, in the order met.
    const std::vector<SavePoint>& SavePoints() const { return save_points_; }

    // The variables' names, in the order of the state's words.
    std::vector<std::string> VariableNames() const;
    std::size_t BackpackSlots() const { return players_[0]->Base().state.Backpack.size(); }

    // Plays `move` with `choices` from state `id` again, recording what it
    // showed.
    PlayedMove Replay(StateId id, const Move& move, const Choices& choices);

  private:
    static constexpr std::uint8_t kWins = 1;
    static constexpr std::uint8_t kIncomplete = 2;

    // Expands the states from `first` to before `end`, shared out among
    // the players, into expansions_.
    void ExpandBatch(StateId first, StateId end);
    // Takes what the moves of state `id` did, in the order they were played.
    void Apply(StateId id, const StateExpansion& expansion);
    void ApplyOutcome(StateId id, const MoveOutcome& outcome, const StateExpansion& expansion);
    void ApplyEnding(StateId id, const MoveOutcome& outcome);
    // Files the state `words` under its kind: its number, and whether it is
    // new (then `words` is kept as the state's row).
    std::pair<StateId, bool> Insert(const std::int16_t* words);
    bool Find(const std::int16_t* words, StateId& id);
    // The words the state's kind is known by, in key_.
    void KeyOf(const std::int16_t* words);
    void LearnWhatMerges();
    // The rules of the rules file and of the options, for every player.
    void LoadRules();
    // Players besides the first, for the jobs asked.
    void StartHelpers();

    std::string quest_dir_;
    std::string main_file_;
    ExploreOptions options_;
    // The first player starts the game, stands for the quest and replays
    // moves; the others only expand states.
    std::vector<std::unique_ptr<ExplorePlayer>> players_;
    std::vector<StateExpansion> expansions_;
    std::string start_error_;
    std::optional<Ending> start_ending_;

    // Each kind of state once, by its key; rows_ holds the first state met
    // of each kind, row by row.
    std::unique_ptr<StateTable> states_;
    std::vector<std::int16_t> rows_;
    std::size_t width_ = 0;
    std::vector<std::int16_t> key_;
    bool sort_backpack_ = false;
    // By location number + 32768: PrevLoc may be read there.
    std::vector<bool> previous_matters_;
    std::unique_ptr<QuestOutline> outline_;
    std::vector<Arrival> arrivals_;
    std::vector<std::uint16_t> choice_pool_;
    std::vector<std::uint8_t> flags_;
    std::vector<std::uint32_t> edge_start_;
    std::vector<std::uint32_t> edges_;
    std::optional<EndingSeen> first_win_;
    std::map<std::int16_t, EndingSeen> deaths_;
    std::map<std::int16_t, EndingSeen> ends_;
    std::map<std::string, MessageSeen> messages_;
    RuleList rules_file_;
    std::shared_ptr<const std::vector<Rule>> rules_;
    std::map<std::size_t, BrokenRule> broken_rules_;
    std::vector<SavePoint> save_points_;
    std::set<std::vector<std::int16_t>> saved_states_;

    // What every player covered, once the run is over.
    std::unique_ptr<Coverage> coverage_;

    std::size_t expanded_ = 0;
    bool exhausted_ = true;
    bool sampled_ = false;
    bool budget_spent_ = false;
    double seconds_ = 0;
};

}  // namespace morvane::explore
