#include "explore/random_player.h"

#include <algorithm>

#include "game/random_source.h"
#include "walkthrough/counted_random.h"

namespace morvane::explore {

using quest::Quest;
using quest::QuestOutline;

namespace {

// The tried moves of the state the game stands in, by row of MovesOf.
bool AllTried(const std::vector<bool>& tried) {
    return std::all_of(tried.begin(), tried.end(), [](bool move) { return move; });
}

}  // namespace

double RunSeed(long long seed, std::size_t index) {
    // SplitMix64 of the pair: neighbouring runs get unrelated seeds, and
    // one number replays each.
    std::uint64_t z = static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ull + index + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z % 2147483646ull + 1);
}

RandomPlayer::RandomPlayer(const std::string& quest_dir, const std::string& main_file,
                           const Quest& quest, const std::string& saved_games_dir)
    : quest_dir_(quest_dir), main_file_(main_file), covered_(quest) {
    // The game seeds its generator from its clock at New Game, as
    // morvane-tty --seed N makes it: the clock gives each game's seed.
    // The game's own generator, counting its draws: a move that drew may do
    // something else the next time, so it never counts as changing nothing.
    auto random = std::make_unique<walkthrough::CountedRandom>(game::MakeDefaultRandom());
    random_ = random.get();
    game_ = std::make_unique<game::Game>(screen_, std::move(random), [this] { return seed_; });
    game_->SetSavedGamesDir(saved_games_dir);
    game_->KeepMap(false);
    held_files_.emplace(game_->QuestFiles());
}

bool RandomPlayer::Open() {
    game_->OpenQuest(quest_dir_, main_file_);
    screen_.StartMove(false);
    return game_->RunQuest() && game_->View().open;
}

RandomRun RandomPlayer::Play(double seed, std::size_t max_moves, const QuestOutline& outline) {
    RandomRun run;
    run.seed = seed;
    seed_ = seed;
    covered_.Clear();
    // The player's choices come from a generator of its own, seeded alike,
    // so that they do not disturb the game's draws.
    std::mt19937_64 choose(static_cast<std::uint64_t>(seed));
    screen_.StartMove(false);
    game_->RunQuest();
    run.start_location = run.last_location = game_->State().CurLoc;
    if (!game_->View().open) {
        run.outcome = screen_.Won()    ? RunOutcome::Win
                      : screen_.Died() ? RunOutcome::Death
                                       : RunOutcome::End;
        return run;
    }
    covered_.LocationShown(*game_);
    std::vector<bool> tried;
    std::vector<Move> moves = MovesOf(game_->View(), game_->State().CurLoc, outline);
    tried.assign(moves.size(), false);
    StateWords(game_->State(), before_);
    while (run.moves.size() < max_moves) {
        if (moves.empty() || AllTried(tried)) {
            run.outcome = RunOutcome::SoftLock;
            return run;
        }
        const std::size_t pick = choose() % moves.size();
        const Move move = moves[pick];
        if (move.kind == Move::Kind::DoAction || move.kind == Move::Kind::DoNothing)
            covered_.ActionChosen(*game_, move.kind == Move::Kind::DoAction
                                              ? std::optional<std::size_t>(move.index)
                                              : std::nullopt);
        screen_.StartMove(false);
        const long draws = random_->Draws();
        ApplyMove(*game_, move);
        run.moves.push_back({move, screen_.Inputs(), game_->State().CurLoc});
        run.last_location = game_->State().CurLoc;
        for (const std::string& text : screen_.Warnings())
            run.warnings.emplace_back(text, run.moves.size());
        if (!game_->View().open) {
            run.outcome = screen_.Won()    ? RunOutcome::Win
                          : screen_.Died() ? RunOutcome::Death
                                           : RunOutcome::End;
            if (run.outcome == RunOutcome::Death)
                covered_.LocationShown(*game_);
            return run;
        }
        covered_.LocationShown(*game_);
        StateWords(game_->State(), after_);
        if (after_ == before_) {
            if (random_->Draws() == draws)
                tried[pick] = true;  // this move changes nothing here
            continue;
        }
        std::swap(before_, after_);
        moves = MovesOf(game_->View(), game_->State().CurLoc, outline);
        tried.assign(moves.size(), false);
    }
    run.outcome = RunOutcome::Unfinished;
    return run;
}

}  // namespace morvane::explore
