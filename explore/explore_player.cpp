/*
 * Turns a stored state back into a live game, lists the moves its play window allows and plays
 * each one under every combination of its random draws, writing what happened into a
 * StateExpansion. A state travels as a row of 16-bit words that StateWords lays out and Enter
 * reads back. Expand enters the row, records coverage, judges the rules and then runs
 * PlayEveryOutcome for each move, which restores the same snapshot before every run. Coverage of
 * actions and texts is judged by evaluating the outline's conditions in the game itself, once for
 * each set of variable values at a location. NewGame must run before Enter, because Enter writes
 * into the backpack and variables that NewGame's snapshot sized, and Follow must run before
 * Expand, which reads the outline.
 */
#include "explore/explore_player.h"

#include <algorithm>
#include <utility>

#include "explore/hash_mix.h"
#include "shared/quest_keys.h"

namespace morvane::explore {

using quest::OutlineEntry;
using quest::OutlineLocation;
using quest::QuestOutline;

namespace {

// A key for the variables at a location: conditions see nothing else.
std::uint64_t DisplayKey(std::int16_t location, const std::vector<game::VarEntry>& vars,
                         std::uint64_t kind) {
    // The location is cast to 16 bits so `kind` sits above it: CoverLocation uses kind 0 and
    // CoverDeath kind 1, so one state gets one key for each of them. Backpack and PrevLoc are left
    // out, so states that differ only there share a key and are evaluated once.
    std::uint64_t key = Mix(kind * 65536 + static_cast<std::uint16_t>(location));
    for (const game::VarEntry& entry : vars)
        key = Mix(key ^ static_cast<std::uint16_t>(entry.Value));
    return key;
}

const char* const kCompassCommands[8] = {"n", "nw", "w", "sw", "s", "se", "e", "ne"};

}  // namespace

std::string MoveCommand(const Move& move) {
    switch (move.kind) {
        case Move::Kind::DoAction:
            // Rows count from 0 in a Move but from 1 in the command, so row 2 becomes "do 3".
            return "do " + std::to_string(move.index + 1);
        case Move::Kind::DoNothing:
            return "do";
        case Move::Kind::Compass:
            return kCompassCommands[move.index % 8];
        case Move::Kind::Look:
            return "look " + std::to_string(move.index + 1);
    }
    // Reached only for a kind value outside the four named ones.
    return "do";
}

std::vector<Move> MovesOf(const game::PlayView& view, std::int16_t location,
                          const QuestOutline& outline) {
    std::vector<Move> moves;
    // Moves come in a fixed order: action rows, the empty Do It, exits, then backpack rows.
    // PlayEveryOutcome plays them in this order and StateExpansion keeps its outcomes in the same
    // order.
    for (std::size_t row = 0; row < view.actions.size(); ++row)
        moves.push_back({Move::Kind::DoAction, static_cast<std::uint16_t>(row)});
    // Do It with nothing chosen runs the first action whose text is empty;
    // where there is none it only shows the same state again.
    const int index = outline.IndexOf(location);
    // A location missing from the outline gets the empty Do It, because there is no action list to
    // rule it out.
    bool matches_empty = index < 0;
    if (!matches_empty) {
        const auto& actions = outline.Locations()[index].actions;
        matches_empty = std::any_of(actions.begin(), actions.end(),
                                    [](const OutlineEntry& action) { return action.text.empty(); });
    }
    if (matches_empty)
        moves.push_back({Move::Kind::DoNothing, 0});
    for (const std::string& exit : view.exits) {
        for (std::uint16_t direction = 0; direction < 8; ++direction) {
            // The matched direction index is what MoveCommand looks up in kCompassCommands and
            // what ApplyMove casts to game::Direction, so these tables and the enum have to list
            // directions in one order.
            if (exit == shared::keys::kExitKeys[direction])
                moves.push_back({Move::Kind::Compass, direction});
        }
    }
    for (std::size_t row = 0; row < view.inventory.size(); ++row)
        moves.push_back({Move::Kind::Look, static_cast<std::uint16_t>(row)});
    return moves;
}

void StateWords(const game::GameState& state, std::vector<std::int16_t>& words) {
    // Reuses the caller's vector. With 3 backpack slots and 2 variables the row has 7 words:
    // CurLoc, PrevLoc, slots at 2 to 4, values at 5 and 6.
    words.resize(kFixedWords + state.Backpack.size() + state.Vars.size());
    words[0] = state.CurLoc;
    words[1] = state.PrevLoc;
    std::copy(state.Backpack.begin(), state.Backpack.end(), words.begin() + kFixedWords);
    std::size_t at = kFixedWords + state.Backpack.size();
    for (const game::VarEntry& entry : state.Vars)
        words[at++] = entry.Value;
}

void ApplyMove(game::Game& game, const Move& move) {
    switch (move.kind) {
        case Move::Kind::DoAction:
            return game.DoIt(move.index);
        case Move::Kind::DoNothing:
            return game.DoIt(std::nullopt);
        case Move::Kind::Compass:
            return game.Move(static_cast<game::Direction>(move.index));
        case Move::Kind::Look:
            return game.Look(move.index);
    }
}

Coverage::Coverage(const QuestOutline& outline) {
    // The vectors take the outline's shape so that they can be indexed by the outline's location
    // and entry indices.
    reached.assign(outline.Locations().size(), false);
    for (const OutlineLocation& location : outline.Locations()) {
        offered.emplace_back(location.actions.size(), false);
        shown.emplace_back(location.texts.size(), false);
    }
}

// Both sides must come from the same outline: the loops take their sizes from this one and index
// `other` with them.
void Coverage::Add(const Coverage& other) {
    for (std::size_t i = 0; i < reached.size(); ++i) {
        reached[i] = reached[i] || other.reached[i];
        for (std::size_t j = 0; j < offered[i].size(); ++j)
            offered[i][j] = offered[i][j] || other.offered[i][j];
        for (std::size_t j = 0; j < shown[i].size(); ++j)
            shown[i][j] = shown[i][j] || other.shown[i][j];
    }
}

ExplorePlayer::ExplorePlayer(const std::string& quest_dir, const std::string& main_file,
                             const ExploreOptions& options)
    : quest_dir_(quest_dir), main_file_(main_file), options_(options) {
    // Clamped to the range 1 to 65535, so 0 becomes 1 and 100000 becomes 65535, which keeps an
    // outcome count within the 16 bits of a choice.
    options_.random_limit =
        std::min<std::size_t>(std::max<std::size_t>(options_.random_limit, 1), UINT16_MAX);
    auto random = std::make_unique<BranchingRandom>(options_.random_limit);
    // The raw pointer is taken before the generator moves into the game, which then owns it.
    random_ = random.get();
    // The clock only seeds the generator, which the explorer replaces.
    game_ = std::make_unique<game::Game>(screen_, std::move(random), [] { return 0.0; });
    // Overlays go in before NewGame opens the quest, so the game reads the editor's texts from the
    // first file on.
    if (options_.overlays) {
        for (const auto& [path, bytes] : *options_.overlays)
            game_->QuestFiles().SetOverlay(path, bytes);
    }
    game_->SetSavedGamesDir(options_.saved_games_dir);
    // The explorer never shows a map; keeping one would copy it into every
    // snapshot after each new visit.
    game_->KeepMap(false);
    if (options_.hold_quest_files)
        held_files_.emplace(game_->QuestFiles());
    if (options_.rules && !options_.rules->empty())
        rule_judge_.emplace(*options_.rules);
    // Each save step stores the state as words. Note or Replay then collects them and clears the
    // list for the next move.
    if (options_.record_saves)
        screen_.OnSave([this] {
            StateWords(game_->State(), scratch_);
            pending_saves_.push_back(scratch_);
        });
}

bool ExplorePlayer::NewGame() {
    game_->OpenQuest(quest_dir_, main_file_);
    screen_.StartMove(true);
    // An empty script takes the first outcome of every draw.
    random_->Start({});
    const bool started = game_->RunQuest();
    // The snapshots are only replaced when the game started and is still open, so a failed start
    // leaves the previous base in place.
    if (started && game_->View().open) {
        base_ = game_->Snapshot();
        here_ = base_;
    }
    return started;
}

void ExplorePlayer::Follow(const QuestOutline& outline) {
    outline_ = &outline;
    coverage_ = std::make_unique<Coverage>(outline);
    // Fully covered locations are forgotten along with the old coverage, so the new outline starts
    // with nothing covered.
    covered_.assign(outline.Locations().size(), false);
}

void ExplorePlayer::Enter(const std::int16_t* row) {
    game::GameState& state = here_.state;
    state.CurLoc = row[0];
    state.PrevLoc = row[1];
    // The row has to match the layout of here_: the same backpack size and number of variables,
    // since only the values are copied over.
    std::copy(row + kFixedWords, row + kFixedWords + state.Backpack.size(), state.Backpack.begin());
    const std::int16_t* values = row + kFixedWords + state.Backpack.size();
    for (std::size_t i = 0; i < state.Vars.size(); ++i)
        state.Vars[i].Value = values[i];
    game_->Restore(here_);
    // The display recomputes the play window's lists from the state, as
    // the move that led here last did.
    game_->ShowLocation(row[0]);
    here_ = game_->Snapshot();
}

void ExplorePlayer::Expand(const std::int16_t* row, StateExpansion& expansion) {
    expansion.Clear();
    Enter(row);
    CoverLocation(here_.state.CurLoc);
    if (rule_judge_) {
        const game::Game& game = *game_;
        // The judge gets the row's variable values, which start right after the backpack slots,
        // and looks variables up through the game's own name lookup.
        rule_judge_->Judge(
            row[0], row + kFixedWords + here_.state.Backpack.size(),
            [&game](const std::string& name) { return game.VarIndex(name); },
            expansion.broken_rules);
    }
    for (const Move& move : MovesHere())
        PlayEveryOutcome(move, expansion);
}

std::vector<Move> ExplorePlayer::MovesHere() const {
    return MovesOf(here_.view, here_.state.CurLoc, *outline_);
}

void ExplorePlayer::PlayEveryOutcome(const Move& move, StateExpansion& expansion) {
    // Depth-first over the draws: each run takes the first outcome of every
    // draw its script does not name, and leaves the other outcomes of those
    // draws to later runs, so every combination is played exactly once.
    std::vector<Choices> scripts{Choices{}};
    std::size_t branches = 0;
    while (!scripts.empty()) {
        // The check comes before each run, so with a limit of 4096 every one of 4096 runs is noted
        // and the 4097th only marks the expansion as cut short.
        if (++branches > options_.branches_per_move) {
            expansion.cut_short = true;
            return;
        }
        // A worked case with two draws of 3 and 2 outcomes: the run with script {} takes {0,0} and
        // pushes {1}, {2} and {0,1}. Then {0,1} runs. Then {2} runs as {2,0} and pushes {2,1}, and
        // so on, for 6 runs. Outcomes that change later draws are handled because `taken` is read
        // after each run.
        const Choices script = std::move(scripts.back());
        scripts.pop_back();
        // Every run starts from the same state: without the restore, the next branch would
        // continue from the previous branch's result.
        game_->Restore(here_);
        screen_.StartMove(false);
        random_->Start(script);
        pending_saves_.clear();
        ApplyMove(*game_, move);
        Note(move, expansion);
        const Choices& taken = random_->Taken();
        const Choices& counts = random_->OutcomeCounts();
        for (std::size_t draw = script.size(); draw < taken.size(); ++draw) {
            for (std::uint16_t outcome = 1; outcome < counts[draw]; ++outcome) {
                Choices next(taken.begin(), taken.begin() + draw);
                next.push_back(outcome);
                scripts.push_back(std::move(next));
            }
        }
    }
    if (random_->Sampled())
        expansion.sampled = true;
}

void ExplorePlayer::Note(const Move& move, StateExpansion& expansion) {
    MoveOutcome outcome;
    outcome.move = move;
    outcome.taken = random_->Taken();
    outcome.warnings = screen_.Warnings();
    outcome.open = game_->View().open;
    outcome.won = screen_.Won();
    outcome.died = screen_.Died();
    outcome.location = game_->State().CurLoc;
    // The vector is cleared after the move, because a moved-from vector is left in a valid but
    // unspecified state and the next run must start with no saves.
    outcome.saves = std::move(pending_saves_);
    pending_saves_.clear();
    if (outcome.open) {
        StateWords(game_->State(), scratch_);
        // This is the offset at which this state starts. With 7-word states, the third outcome
        // that leaves the game open gets 14.
        outcome.words = expansion.words.size();
        expansion.words.insert(expansion.words.end(), scratch_.begin(), scratch_.end());
    } else if (outcome.died && !outcome.won) {
        CoverDeath();
    }
    expansion.outcomes.push_back(std::move(outcome));
}

void ExplorePlayer::CoverLocation(std::int16_t location) {
    const int index = outline_->IndexOf(location);
    if (index < 0)
        return;
    // The location counts as reached on every visit, even when its conditions are skipped below.
    coverage_->reached[index] = true;
    if (covered_[index] || !evaluated_.insert(DisplayKey(location, game_->State().Vars, 0)).second)
        return;
    // The engine's own evaluation, against this state's variables.
    const OutlineLocation& place = outline_->Locations()[index];
    std::vector<bool>& offered = coverage_->offered[index];
    std::vector<bool>& shown = coverage_->shown[index];
    bool all = true;
    // Entries already true are not evaluated again. `all` ends true only when every action and
    // text has been true in some state. A location with no entries becomes covered on its first
    // visit.
    for (std::size_t i = 0; i < place.actions.size(); ++i) {
        if (!offered[i])
            offered[i] = game_->CheckCondition(place.actions[i].condition);
        all = all && offered[i];
    }
    for (std::size_t i = 0; i < place.texts.size(); ++i) {
        if (!shown[i])
            shown[i] = game_->CheckCondition(place.texts[i].condition);
        all = all && shown[i];
    }
    covered_[index] = all;
}

void ExplorePlayer::CoverDeath() {
    // The display that killed showed the location's texts up to the first
    // shown text that ends in the death marker.
    const std::int16_t location = game_->State().CurLoc;
    const int index = outline_->IndexOf(location);
    if (index < 0)
        return;
    coverage_->reached[index] = true;
    // This does not look at covered_, and its key is separate from CoverLocation's, so a state
    // first evaluated for display is evaluated again for its death.
    if (!evaluated_.insert(DisplayKey(location, game_->State().Vars, 1)).second)
        return;
    const OutlineLocation& place = outline_->Locations()[index];
    for (std::size_t i = 0; i < place.texts.size(); ++i) {
        if (!game_->CheckCondition(place.texts[i].condition))
            continue;
        // The text that ends in "@" is itself marked as shown before the loop stops.
        coverage_->shown[index][i] = true;
        const std::string& text = place.texts[i].text;
        if (!text.empty() && text.back() == '@')
            break;
    }
}

PlayedMove ExplorePlayer::Replay(const std::int16_t* row, const Move& move,
                                 const Choices& choices) {
    Enter(row);
    // Puts the game back at the snapshot Enter took, right before the move is played.
    game_->Restore(here_);
    PlayedMove played;
    // The action captions are read before the move, since the move may change the list.
    played.actions = game_->View().actions;
    screen_.StartMove(true);
    random_->Start(choices);
    ApplyMove(*game_, move);
    // Replays do not report saves: they are dropped here so that they cannot leak into the next
    // expansion.
    pending_saves_.clear();
    played.game_open = game_->View().open;
    played.won = screen_.Won();
    played.died = screen_.Died();
    played.inputs = screen_.Inputs();
    played.boxes = screen_.Boxes();
    played.location = game_->State().CurLoc;
    if (played.game_open)
        StateWords(game_->State(), played.state);
    return played;
}

}  // namespace morvane::explore
