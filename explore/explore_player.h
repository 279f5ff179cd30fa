// One game of the explorer: a real engine with the explorer's screen and
// generator, which puts a stored state into play and plays every move of it,
// every outcome of the move's draws, noting what each did. Several players
// expand states side by side, one a thread; what they note is taken in
// state order afterwards, so the exploration is the same with one or many.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "explore/branching_random.h"
#include "explore/explore_screen.h"
#include "explore/rules.h"
#include "game/game.h"
#include "quest/quest_outline.h"
#include "shared/quest_index.h"

namespace morvane::explore {

using quest::QuestOutline;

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

// The moves a player has in the play window `view` of a game standing at
// `location`: Do It on each action row, Do It on no row where an action
// with the empty text runs, each open exit, Look on each backpack row.
std::vector<Move> MovesOf(const game::PlayView& view, std::int16_t location,
                          const QuestOutline& outline);

// The state of `state` as the explorer stores it: CurLoc, PrevLoc, the
// backpack slots, the variable values.
void StateWords(const game::GameState& state, std::vector<std::int16_t>& words);

// CurLoc and PrevLoc ahead of the backpack slots in a state's words.
inline constexpr std::size_t kFixedWords = 2;

// What one play of a move did: one outcome of its draws.
struct MoveOutcome {
    Move move;
    Choices taken;  // the outcomes of the move's draws
    std::vector<std::string> warnings;
    bool open = true;  // the game goes on
    bool won = false;
    bool died = false;
    std::int16_t location = 0;  // CurLoc after the move
    std::size_t words = 0;      // where the state after the move starts in StateExpansion::words
    // The states the move's save steps would write, when saves are recorded.
    std::vector<std::vector<std::int16_t>> saves;
};

// Everything the moves of one state did, in the order they were played.
struct StateExpansion {
    std::vector<MoveOutcome> outcomes;
    std::vector<std::int16_t> words;  // the states after the moves that left the game open
    bool cut_short = false;           // some move had more ways through its draws than allowed
    bool sampled = false;             // some draw had more outcomes than were tried
    std::vector<std::uint16_t> broken_rules;  // the rules the state itself breaks, by index

    void Clear() {
        outcomes.clear();
        words.clear();
        broken_rules.clear();
        cut_short = false;
        sampled = false;
    }
};

// What one move did from a state, played again for a report or a
// walkthrough.
struct PlayedMove {
    bool game_open = true;
    bool won = false;
    bool died = false;
    int inputs = 0;  // input boxes asked (and left empty)
    std::vector<ShownBox> boxes;
    std::vector<std::int16_t> state;   // the state after the move, when the game is open
    std::int16_t location = 0;         // CurLoc after the move
    std::vector<std::string> actions;  // the captions of the actions shown before the move
};

// Which locations, actions and texts a player has seen, by the outline's
// indices.
struct Coverage {
    std::vector<bool> reached;
    std::vector<std::vector<bool>> offered;
    std::vector<std::vector<bool>> shown;

    explicit Coverage(const QuestOutline& outline);
    // Adds what `other` has seen.
    void Add(const Coverage& other);
};

// More games side by side gain nothing on a quest's few megabytes and cost a
// game (and a copy of the quest's files) each.
inline constexpr std::size_t kMaxExploreJobs = 64;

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
    // States whose futures cannot differ are explored once (see Explorer);
    // false explores every state apart, which the tests compare against.
    bool merge_equivalent_states = true;
    // Games playing side by side, one a thread, up to kMaxExploreJobs; the
    // result is the same for any number.
    std::size_t jobs = 1;
    // Texts read in place of quest files on disk, by path (an editor's
    // unsaved texts: the language server explores what the author sees).
    std::shared_ptr<const std::map<std::string, std::string>> overlays;
    // When set from another thread, the run stops at its next state and
    // counts as not exhausted (the language server cancels a run when the
    // author types again).
    const std::atomic<bool>* cancel = nullptr;
    // When set, the count of states expanded so far, raised after each
    // batch: another thread shows the run's progress from it.
    std::atomic<std::size_t>* progress = nullptr;
    // Where the games keep saved games: a scratch folder of the run, so
    // that exploring never writes into the quest (the save box is answered
    // with the empty name anyway). Empty: the quest folder.
    std::string saved_games_dir;
    // Rules judged in every state expanded (see check/rules.h): the
    // explorer adds those of the quest folder's rules file to these.
    std::shared_ptr<const std::vector<Rule>> rules;
    // False: the rules file is not read (the tests' plain runs).
    bool read_rules_file = true;
    // Notes the state at every save step (see Explorer::SavePoints).
    bool record_saves = false;
};

class ExplorePlayer {
  public:
    // Takes the limits of `options` (draws, ways through them, held files).
    ExplorePlayer(const std::string& quest_dir, const std::string& main_file,
                  const ExploreOptions& options);

    // Opens the quest and starts a new game; false when the quest does not
    // start. The screen's boxes then hold what New Game said.
    bool NewGame();
    game::Game& Game() { return *game_; }
    const game::Game& Game() const { return *game_; }
    ExploreScreen& Screen() { return screen_; }
    // The state as New Game left it, shown.
    const game::GameSnapshot& Base() const { return base_; }

    // Starts noting what is covered, by the outline of this quest.
    void Follow(const QuestOutline& outline);
    const Coverage& Covered() const { return *coverage_; }

    // Plays every move of the state `row` with every outcome of its draws.
    void Expand(const std::int16_t* row, StateExpansion& expansion);

    // Plays `move` with `choices` from the state `row` again, recording what
    // it showed.
    PlayedMove Replay(const std::int16_t* row, const Move& move, const Choices& choices);

  private:
    // Puts the state `row` into the game and shows its location.
    void Enter(const std::int16_t* row);
    std::vector<Move> MovesHere() const;
    void PlayEveryOutcome(const Move& move, StateExpansion& expansion);
    void Note(const Move& move, StateExpansion& expansion);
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
    game::GameSnapshot base_;  // New Game's snapshot: the strings every state shares
    game::GameSnapshot here_;  // the state being expanded, shown
    std::vector<std::int16_t> scratch_;
    std::optional<RuleJudge> rule_judge_;
    std::vector<std::vector<std::int16_t>> pending_saves_;  // of the move being played

    const QuestOutline* outline_ = nullptr;
    std::unique_ptr<Coverage> coverage_;
    // Locations whose every action and text is already covered, and the
    // (location, variables) pairs already evaluated.
    std::vector<bool> covered_;
    std::unordered_set<std::uint64_t> evaluated_;
};

}  // namespace morvane::explore
