// One player of `morvane-check randomplay`: a real engine that plays whole
// games with moves drawn at random, each game under its own seed, which
// seeds the game's generator as `morvane-tty --seed` does and the choice of
// moves too, so any game can be played again from its seed alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "explore/coverage_recorder.h"
#include "explore/explore_player.h"
#include "explore/explore_screen.h"
#include "game/game.h"
#include "quest/quest_outline.h"
#include "shared/quest_index.h"
#include "walkthrough/counted_random.h"

namespace morvane::explore {

using quest::Quest;
using quest::QuestOutline;

// How a random game ended.
enum class RunOutcome {
    Win,
    Death,
    End,  // an "@" step
    // Every move of a state was tried and none changed it: the player can
    // do nothing more, and no win is reachable.
    SoftLock,
    Unfinished,  // the move limit came first
};

// One move of a random game, with what it showed.
struct RunMove {
    Move move;
    int inputs = 0;             // input boxes asked (and left empty)
    std::int16_t location = 0;  // CurLoc after the move
};

struct RandomRun {
    double seed = 0;
    RunOutcome outcome = RunOutcome::Unfinished;
    std::int16_t start_location = 0;
    std::int16_t last_location = 0;  // where the game ended or stopped
    std::vector<RunMove> moves;
    // The engine's error messages, each with the number of moves that led
    // to it.
    std::vector<std::pair<std::string, std::size_t>> warnings;
};

class RandomPlayer {
  public:
    RandomPlayer(const std::string& quest_dir, const std::string& main_file, const Quest& quest,
                 const std::string& saved_games_dir);

    // Opens the quest; false when it does not start.
    bool Open();
    const game::Game& Game() const { return *game_; }

    // Plays one game under `seed`, of at most `max_moves` moves; what it
    // reached is in Covered() until the next game.
    RandomRun Play(double seed, std::size_t max_moves, const QuestOutline& outline);
    const CoverageRecorder& Covered() const { return covered_; }

  private:
    std::string quest_dir_;
    std::string main_file_;
    ExploreScreen screen_;
    double seed_ = 0;  // what the game's clock gives when New Game seeds it
    walkthrough::CountedRandom* random_ = nullptr;  // the game's, counting its draws
    std::unique_ptr<game::Game> game_;
    std::optional<shared::QuestIndex::Hold> held_files_;
    CoverageRecorder covered_;
    std::vector<std::int16_t> before_;
    std::vector<std::int16_t> after_;
};

// The seed of game `index` (from 0) of a run seeded with `seed`: a whole
// number from 1 to 2^31 - 1 that `morvane-tty --seed` takes.
double RunSeed(long long seed, std::size_t index);

}  // namespace morvane::explore
