/*
 * Explores a quest's state space breadth-first by driving a real game::Game through an
 * ExploreScreen and a BranchingRandom. Start opens and runs the quest, snapshots the first play
 * state and sizes the coverage tables; Run then expands states in id order, and it does nothing
 * unless Start got as far as creating the state table. Each state is a row of int16 words in a
 * StateTable. Expand restores a row into the game, lists the moves on offer and plays each one
 * once per combination of random outcomes, recording new states with the move and draws that first
 * reached them, plus edges, endings and engine warnings. Replay reruns one recorded move with
 * every box kept.
 */
#include "check/explorer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "shared/quest_keys.h"

namespace morvane::check {

namespace {

constexpr std::size_t kFixedWords = 2;  // CurLoc and PrevLoc ahead of the slots

// MurmurHash3's 64-bit finaliser.
std::uint64_t Mix(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    return value ^ (value >> 33);
}

// A key for the variables at a location: conditions see nothing else.
std::uint64_t DisplayKey(std::int16_t location, const std::vector<game::VarEntry>& vars,
                         std::uint64_t kind) {
    // `kind` keeps the normal display (0) and the death display (1) of the same state apart. The
    // location is widened through uint16_t so a negative one does not sign-extend; for example, -1
    // with kind 1 mixes 65536 + 65535.
    std::uint64_t key = Mix(kind * 65536 + static_cast<std::uint16_t>(location));
    for (const game::VarEntry& entry : vars)
        key = Mix(key ^ static_cast<std::uint16_t>(entry.Value));
    return key;
}

// Indexed by the direction number that MovesHere takes from the position in kExitKeys and that
// ApplyMove passes on as game::Direction.
const char* const kCompassCommands[8] = {"n", "nw", "w", "sw", "s", "se", "e", "ne"};

}  // namespace

// Command texts are 1-based where indexes are 0-based: action 0 becomes "do 1", and inventory row
// 2 becomes "look 3".
std::string MoveCommand(const Move& move) {
    switch (move.kind) {
        case Move::Kind::DoAction:
            return "do " + std::to_string(move.index + 1);
        case Move::Kind::DoNothing:
            return "do";
        case Move::Kind::Compass:
            return kCompassCommands[move.index % 8];
        case Move::Kind::Look:
            return "look " + std::to_string(move.index + 1);
    }
    // Reached only for a kind value outside the enumerators.
    return "do";
}

// A row holds CurLoc, PrevLoc, every backpack slot and then every variable's value, so 3 slots and
// 2 variables give a 7-word row. Enter reads the same layout back, so the two must change
// together.
void StateWords(const game::GameState& state, std::vector<std::int16_t>& words) {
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

Explorer::Explorer(const std::string& quest_dir, const std::string& main_file,
                   ExploreOptions options)
    : quest_dir_(quest_dir), main_file_(main_file), options_(options) {
    // Clamped to 1 to 65535 because outcomes are numbered with std::uint16_t; a limit of 0 becomes
    // 1.
    options_.random_limit =
        std::min<std::size_t>(std::max<std::size_t>(options_.random_limit, 1), UINT16_MAX);
    auto random = std::make_unique<BranchingRandom>(options_.random_limit);
    // A plain pointer taken before ownership moves into the Game; the explorer uses it to script
    // and read the draws.
    random_ = random.get();
    // The clock only seeds the generator, which the explorer replaces.
    game_ = std::make_unique<game::Game>(screen_, std::move(random), [] { return 0.0; });
    if (options_.hold_quest_files)
        held_files_.emplace(game_->QuestFiles());
}

// Every box shown while the quest starts is recorded, so its text can be joined into start_error_
// when the start fails or ends the game; a normal start clears it.
bool Explorer::Start() {
    game_->OpenQuest(quest_dir_, main_file_);
    screen_.StartMove(true);
    random_->Start({});
    const bool started = game_->RunQuest();
    for (const ShownBox& box : screen_.Boxes())
        start_error_ += (start_error_.empty() ? "" : " ") + box.text;
    if (!started)
        return false;
    // A play window that is already closed means the game is over; the boxes tell a win from a
    // death.
    if (!game_->View().open) {
        start_ending_ = screen_.Won() ? Ending::Win : screen_.Died() ? Ending::Death : Ending::End;
        return true;
    }
    start_error_.clear();
    // base_ keeps the starting snapshot, and here_ is the working copy that Enter rewrites for
    // each state.
    base_ = game_->Snapshot();
    here_ = base_;
    outline_ = std::make_unique<QuestOutline>(*game_);
    const std::size_t locations = outline_->Locations().size();
    reached_.assign(locations, false);
    covered_.assign(locations, false);
    for (const OutlineLocation& location : outline_->Locations()) {
        offered_.emplace_back(location.actions.size(), false);
        shown_.emplace_back(location.texts.size(), false);
    }
    // Every row has this fixed width, while StateWords writes two location words, then
    // state.Backpack.size() slots, then Vars.size() values.
    const std::size_t width = kFixedWords + BackpackSlots() + base_.state.Vars.size();
    states_ = std::make_unique<StateTable>(width);
    StateWords(game_->State(), scratch_);
    // State 0 is the start. arrivals_ and flags_ get one entry per state, and edge_start_ begins
    // at [0] so that the edges of state id are edges_[edge_start_[id], edge_start_[id + 1]).
    states_->Insert(scratch_.data());
    arrivals_.push_back({});
    flags_.push_back(0);
    edge_start_.assign(1, 0);
    return true;
}

void Explorer::Run() {
    if (!states_)
        return;
    const auto start = std::chrono::steady_clock::now();
    // Breadth-first: states are numbered in the order they are met, so
    // expanding them in number order is a queue without a queue.
    for (StateId id = 0; id < states_->Size(); ++id) {
        Expand(id);
        ++expanded_;
    }
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Explorer::Enter(StateId id) {
    const std::int16_t* row = states_->Row(id);
    game::GameState& state = here_.state;
    // Only the words of the row are overwritten; everything else in here_ comes from the last
    // snapshot.
    state.CurLoc = row[0];
    state.PrevLoc = row[1];
    std::copy(row + kFixedWords, row + kFixedWords + state.Backpack.size(), state.Backpack.begin());
    const std::int16_t* values = row + kFixedWords + state.Backpack.size();
    for (std::size_t i = 0; i < state.Vars.size(); ++i)
        state.Vars[i].Value = values[i];
    game_->Restore(here_);
    // The display recomputes the play window's lists from the state, as
    // the move that led here last did.
    game_->ShowLocation(row[0]);
    // Snapshotting again brings here_.view in line with the location just shown, which MovesHere
    // reads.
    here_ = game_->Snapshot();
}

void Explorer::Expand(StateId id) {
    Enter(id);
    // Coverage is taken before any move, while the game still holds this state's variables.
    CoverLocation(here_.state.CurLoc);
    for (const Move& move : MovesHere())
        PlayEveryOutcome(id, move);
    // Closes this state's edge range; Expand must run in id order for edge_start_ to line up with
    // state ids.
    edge_start_.push_back(static_cast<std::uint32_t>(edges_.size()));
}

std::vector<Move> Explorer::MovesHere() const {
    const game::PlayView& view = here_.view;
    std::vector<Move> moves;
    for (std::size_t row = 0; row < view.actions.size(); ++row)
        moves.push_back({Move::Kind::DoAction, static_cast<std::uint16_t>(row)});
    // Do It with nothing chosen runs the first action whose text is empty;
    // where there is none it only shows the same state again.
    const int index = outline_->IndexOf(here_.state.CurLoc);
    // A location missing from the outline still gets the empty move.
    bool matches_empty = index < 0;
    if (!matches_empty) {
        const auto& actions = outline_->Locations()[index].actions;
        matches_empty = std::any_of(actions.begin(), actions.end(),
                                    [](const OutlineEntry& action) { return action.text.empty(); });
    }
    if (matches_empty)
        moves.push_back({Move::Kind::DoNothing, 0});
    // Each exit key of the view becomes a Compass move numbered by its position in kExitKeys.
    for (const std::string& exit : view.exits) {
        for (std::uint16_t direction = 0; direction < 8; ++direction) {
            if (exit == shared::keys::kExitKeys[direction])
                moves.push_back({Move::Kind::Compass, direction});
        }
    }
    for (std::size_t row = 0; row < view.inventory.size(); ++row)
        moves.push_back({Move::Kind::Look, static_cast<std::uint16_t>(row)});
    return moves;
}

void Explorer::PlayEveryOutcome(StateId id, const Move& move) {
    // Depth-first over the draws: each run takes the first outcome of every
    // draw its script does not name, and leaves the other outcomes of those
    // draws to later runs, so every combination is played exactly once.
    std::vector<Choices> scripts{Choices{}};
    // A move whose two draws have 3 and 2 outcomes on every run is played 6 times. Once the run
    // count passes branches_per_move, the state is flagged incomplete and its remaining outcomes
    // are dropped.
    std::size_t branches = 0;
    while (!scripts.empty()) {
        if (++branches > options_.branches_per_move) {
            flags_[id] |= kIncomplete;
            sampled_ = true;
            exhausted_ = false;
            return;
        }
        const Choices script = std::move(scripts.back());
        scripts.pop_back();
        // Each run starts again from the expanded state, because the previous run changed the
        // game.
        game_->Restore(here_);
        screen_.StartMove(false);
        random_->Start(script);
        ApplyMove(*game_, move);
        Record(id, move);
        const Choices& taken = random_->Taken();
        const Choices& counts = random_->OutcomeCounts();
        // Only draws past the script's end spawn new scripts: each keeps the draws taken before
        // that draw and replaces it with one of its later outcomes. For draws with 3 and 2
        // outcomes, the first run pushes [1], [2] and [0, 1].
        for (std::size_t draw = script.size(); draw < taken.size(); ++draw) {
            for (std::uint16_t outcome = 1; outcome < counts[draw]; ++outcome) {
                Choices next(taken.begin(), taken.begin() + draw);
                next.push_back(outcome);
                scripts.push_back(std::move(next));
            }
        }
    }
    // Checked after the last run; sampling marks the exploration as not exhausted.
    if (random_->Sampled()) {
        sampled_ = true;
        exhausted_ = false;
    }
}

void Explorer::Record(StateId id, const Move& move) {
    for (const std::string& text : screen_.Warnings()) {
        // Warnings are grouped by text, and only the first sighting keeps the state, move and
        // draws that produced it.
        MessageSeen& seen = messages_[text];
        if (seen.count++ == 0) {
            seen.text = text;
            seen.from = id;
            seen.move = move;
            seen.choices = random_->Taken();
        }
    }
    // A closed play window means the move ended the game, so no state is stored.
    if (!game_->View().open)
        return RecordEnding(id, move);
    StateWords(game_->State(), scratch_);
    StateId next = 0;
    // Once max_states rows exist, a move to an unknown state leaves this state flagged incomplete
    // and the space marked not exhausted.
    if (states_->Size() >= options_.max_states) {
        // The budget is spent: known states are still linked, new ones are
        // left out, and this state's future stays unknown.
        if (!states_->Find(scratch_.data(), next)) {
            flags_[id] |= kIncomplete;
            exhausted_ = false;
            return;
        }
    } else {
        bool is_new = false;
        // A new state records its parent, its move, a depth one greater than the parent's, and its
        // draws as a slice appended to choice_pool_, which ChoicesOf reads back.
        std::tie(next, is_new) = states_->Insert(scratch_.data());
        if (is_new) {
            const Choices& taken = random_->Taken();
            arrivals_.push_back({id, move, arrivals_[id].depth + 1,
                                 static_cast<std::uint32_t>(choice_pool_.size()),
                                 static_cast<std::uint16_t>(taken.size())});
            choice_pool_.insert(choice_pool_.end(), taken.begin(), taken.end());
            flags_.push_back(0);
        }
    }
    // A move that leads back to the same state adds no edge; a next state reached by two moves is
    // added twice.
    if (next != id)
        edges_.push_back(next);
}

void Explorer::RecordEnding(StateId id, const Move& move) {
    const std::int16_t location = game_->State().CurLoc;
    EndingSeen* seen = nullptr;
    if (screen_.Won()) {
        // Only the first win keeps its details; every win raises its count.
        flags_[id] |= kWins;
        if (!first_win_)
            first_win_ = EndingSeen{Ending::Win, location, id, move, random_->Taken(), 0};
        seen = &*first_win_;
    } else {
        const bool died = screen_.Died();
        if (died)
            CoverDeath();
        // Deaths and other endings are kept per location, each with the first move that reached
        // it.
        seen = &(died ? deaths_ : ends_)[location];
        if (seen->count == 0)
            *seen = EndingSeen{
                died ? Ending::Death : Ending::End, location, id, move, random_->Taken(), 0};
    }
    ++seen->count;
}

void Explorer::CoverLocation(std::int16_t location) {
    const int index = outline_->IndexOf(location);
    if (index < 0)
        return;
    reached_[index] = true;
    // Skipped when everything at this location was already seen, or when this location with these
    // variable values was already evaluated.
    if (covered_[index] || !evaluated_.insert(DisplayKey(location, game_->State().Vars, 0)).second)
        return;
    // The engine's own evaluation, against this state's variables.
    const OutlineLocation& place = outline_->Locations()[index];
    bool all = true;
    for (std::size_t i = 0; i < place.actions.size(); ++i) {
        // Flags latch at true, so each visit only asks about entries not yet seen.
        if (!offered_[index][i])
            offered_[index][i] = game_->CheckCondition(place.actions[i].condition);
        all = all && offered_[index][i];
    }
    for (std::size_t i = 0; i < place.texts.size(); ++i) {
        if (!shown_[index][i])
            shown_[index][i] = game_->CheckCondition(place.texts[i].condition);
        all = all && shown_[index][i];
    }
    // Once everything at a location has been seen, later visits skip evaluation entirely.
    covered_[index] = all;
}

void Explorer::CoverDeath() {
    // The display that killed showed the location's texts up to the first
    // shown text that ends in the death marker.
    const std::int16_t location = game_->State().CurLoc;
    const int index = outline_->IndexOf(location);
    if (index < 0)
        return;
    reached_[index] = true;
    // Kind 1 keeps this key apart from CoverLocation's, so a death display is evaluated even where
    // the normal display already was.
    if (!evaluated_.insert(DisplayKey(location, game_->State().Vars, 1)).second)
        return;
    const OutlineLocation& place = outline_->Locations()[index];
    for (std::size_t i = 0; i < place.texts.size(); ++i) {
        if (!game_->CheckCondition(place.texts[i].condition))
            continue;
        shown_[index][i] = true;
        const std::string& text = place.texts[i].text;
        // Texts after the first shown one ending in '@' stay unshown.
        if (!text.empty() && text.back() == '@')
            break;
    }
}

Choices Explorer::ChoicesOf(StateId id) const {
    const Arrival& arrival = arrivals_[id];
    const auto begin = choice_pool_.begin() + arrival.choice_start;
    // A copy of this state's slice of choice_pool_: the draws of the move that first reached the
    // state.
    return Choices(begin, begin + arrival.choice_count);
}

std::vector<std::string> Explorer::VariableNames() const {
    std::vector<std::string> names;
    // In the order their values sit in a state row, after the backpack slots.
    for (const game::VarEntry& entry : base_.state.Vars)
        names.push_back(entry.Name);
    return names;
}

// Rebuilds the state as Expand does, then plays one move with the given draws and every box
// recorded. The state words are filled only when the game stays open.
PlayedMove Explorer::Replay(StateId id, const Move& move, const Choices& choices) {
    Enter(id);
    game_->Restore(here_);
    screen_.StartMove(true);
    random_->Start(choices);
    ApplyMove(*game_, move);
    PlayedMove played;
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

}  // namespace morvane::check
