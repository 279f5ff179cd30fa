#include "explore/explorer.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "game/counts.h"
#include "game/quest_path.h"
#include "shared/quest_index.h"
#include "shared/quest_keys.h"
#include "shared/section_index.h"

namespace morvane::explore {

using quest::OutlineLocation;
using quest::QuestOutline;

namespace {

// Every location number, from -32768.
constexpr std::size_t kLocationKeys = 65536;

// States expanded between two takings of what they did: enough to keep the
// players busy, few enough that their notes stay small.
constexpr std::size_t kBatchPerPlayer = 256;

}  // namespace

Explorer::Explorer(const std::string& quest_dir, const std::string& main_file,
                   ExploreOptions options)
    : quest_dir_(quest_dir), main_file_(main_file), options_(options) {
    options_.jobs = std::clamp<std::size_t>(options_.jobs, 1, kMaxExploreJobs);
    LoadRules();
    players_.push_back(std::make_unique<ExplorePlayer>(quest_dir_, main_file_, options_));
}

bool Explorer::Start() {
    ExplorePlayer& first = *players_[0];
    const bool started = first.NewGame();
    for (const ShownBox& box : first.Screen().Boxes())
        start_error_ += (start_error_.empty() ? "" : " ") + box.text;
    if (!started)
        return false;
    const game::Game& game = first.Game();
    if (!game.View().open) {
        const ExploreScreen& screen = first.Screen();
        start_ending_ = screen.Won() ? Ending::Win : screen.Died() ? Ending::Death : Ending::End;
        return true;
    }
    start_error_.clear();
    outline_ = std::make_unique<QuestOutline>(game);
    first.Follow(*outline_);
    coverage_ = std::make_unique<Coverage>(*outline_);
    width_ = kFixedWords + BackpackSlots() + first.Base().state.Vars.size();
    states_ = std::make_unique<StateTable>(width_);
    LearnWhatMerges();
    std::vector<std::int16_t> words;
    StateWords(game.State(), words);
    Insert(words.data());
    arrivals_.push_back({});
    flags_.push_back(0);
    edge_start_.assign(1, 0);
    return true;
}

void Explorer::LoadRules() {
    auto rules = std::make_shared<std::vector<Rule>>();
    if (options_.read_rules_file) {
        std::optional<std::string> overlay;
        if (options_.overlays) {
            const auto found = options_.overlays->find(
                game::PathInQuest(game::AbsoluteDir(quest_dir_), kRulesFileName));
            if (found != options_.overlays->end())
                overlay = found->second;
        }
        rules_file_ = ReadRulesFile(quest_dir_, overlay);
        *rules = rules_file_.rules;
    }
    if (options_.rules)
        rules->insert(rules->end(), options_.rules->begin(), options_.rules->end());
    rules_ = rules;
    options_.rules = rules_;
}

std::optional<StateId> Explorer::AddSavedStart(const std::string& save_name, std::string& error) {
    ExplorePlayer& first = *players_[0];
    first.Screen().StartMove(true);
    first.Screen().AnswerNextInput(save_name);
    const bool loaded = first.Game().LoadGame();
    std::string said;
    for (const ShownBox& box : first.Screen().Boxes())
        said += (said.empty() ? "" : " ") + box.text;
    if (!loaded || !first.Game().View().open) {
        error = !loaded ? said : "the game ends as it opens" + (said.empty() ? "" : ": " + said);
        return std::nullopt;
    }
    std::vector<std::int16_t> words;
    StateWords(first.Game().State(), words);
    if (words.size() != width_) {
        error = "the quest changed while it was checked";
        return std::nullopt;
    }
    const auto [id, is_new] = Insert(words.data());
    if (is_new) {
        arrivals_.push_back({});  // no way in from New Game
        flags_.push_back(0);
    }
    return id;
}

void Explorer::StartHelpers() {
    while (players_.size() < options_.jobs) {
        auto player = std::make_unique<ExplorePlayer>(quest_dir_, main_file_, options_);
        // The same files give the same game; should they have changed
        // meanwhile, the work stays with the players that have it.
        if (!player->NewGame() || !player->Game().View().open ||
            player->Base().state.Vars.size() != players_[0]->Base().state.Vars.size() ||
            player->Base().state.Backpack.size() != BackpackSlots())
            return;
        player->Follow(*outline_);
        players_.push_back(std::move(player));
    }
}

void Explorer::LearnWhatMerges() {
    // A location no file holds keeps PrevLoc: nothing is known of it.
    previous_matters_.assign(kLocationKeys, true);
    if (!options_.merge_equivalent_states)
        return;
    for (const OutlineLocation& location : outline_->Locations())
        previous_matters_[location.number + 32768] = location.may_step_back;
    // The game walks the slots "BPSlots" admits, which is the whole backpack
    // unless the count reads otherwise now than at New Game; then the order
    // is kept, as the hidden slots are part of it.
    const game::Game& game = players_[0]->Game();
    const std::string slots =
        game.QuestFiles()
            .File(game::PathInQuest(game.State().QuestDir, game.State().MainFile))
            ->GetValue(shared::keys::kHeader, shared::keys::kBPSlots);
    sort_backpack_ = static_cast<std::size_t>(game::IndexLimit(slots)) == BackpackSlots();
}

void Explorer::KeyOf(const std::int16_t* words) {
    key_.assign(words, words + width_);
    if (!previous_matters_[words[0] + 32768])
        key_[1] = 0;
    if (sort_backpack_)
        std::sort(key_.begin() + kFixedWords, key_.begin() + kFixedWords + BackpackSlots());
}

std::pair<StateId, bool> Explorer::Insert(const std::int16_t* words) {
    KeyOf(words);
    const auto inserted = states_->Insert(key_.data());
    if (inserted.second)
        rows_.insert(rows_.end(), words, words + width_);
    return inserted;
}

bool Explorer::Find(const std::int16_t* words, StateId& id) {
    KeyOf(words);
    return states_->Find(key_.data(), id);
}

void Explorer::Run() {
    if (!states_)
        return;
    const auto start = std::chrono::steady_clock::now();
    StartHelpers();
    // Breadth-first: states are numbered in the order they are met, so
    // expanding them in number order is a queue without a queue. A batch
    // holds states met already; what its moves meet is numbered when the
    // batch is taken, in the order one game alone would have met it.
    for (StateId first = 0; first < states_->Size();) {
        if (options_.cancel && options_.cancel->load(std::memory_order_relaxed)) {
            exhausted_ = false;
            break;
        }
        const std::size_t room = players_.size() == 1 ? 1 : kBatchPerPlayer * players_.size();
        const auto end = static_cast<StateId>(std::min<std::size_t>(states_->Size(), first + room));
        ExpandBatch(first, end);
        for (StateId id = first; id < end; ++id) {
            Apply(id, expansions_[id - first]);
            ++expanded_;
        }
        if (options_.progress)
            options_.progress->store(expanded_, std::memory_order_relaxed);
        first = end;
    }
    coverage_ = std::make_unique<Coverage>(*outline_);
    for (const auto& player : players_)
        coverage_->Add(player->Covered());
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Explorer::ExpandBatch(StateId first, StateId end) {
    const std::size_t count = end - first;
    if (expansions_.size() < count)
        expansions_.resize(count);
    // Each player takes an equal run of the batch; rows_ stays put until the
    // batch is taken.
    const std::size_t players = std::min(players_.size(), count);
    const std::size_t share = (count + players - 1) / players;
    const auto expand_share = [this, first, end, share](std::size_t player) {
        const StateId from = static_cast<StateId>(first + player * share);
        const StateId to = static_cast<StateId>(std::min<std::size_t>(end, from + share));
        for (StateId id = from; id < to; ++id)
            players_[player]->Expand(StateRow(id), expansions_[id - first]);
    };
    std::vector<std::thread> threads;
    for (std::size_t player = 1; player < players; ++player)
        threads.emplace_back(expand_share, player);
    expand_share(0);
    for (std::thread& thread : threads)
        thread.join();
}

void Explorer::Apply(StateId id, const StateExpansion& expansion) {
    for (const MoveOutcome& outcome : expansion.outcomes)
        ApplyOutcome(id, outcome, expansion);
    if (expansion.cut_short) {
        flags_[id] |= kIncomplete;
        sampled_ = true;
        exhausted_ = false;
    }
    if (expansion.sampled) {
        sampled_ = true;
        exhausted_ = false;
    }
    edge_start_.push_back(static_cast<std::uint32_t>(edges_.size()));
    // States are taken in breadth-first order: the first to break a rule
    // lies at the end of a shortest way to any that does.
    for (const std::uint16_t rule : expansion.broken_rules) {
        BrokenRule& broken = broken_rules_[rule];
        if (broken.count++ == 0)
            broken.state = id;
    }
}

void Explorer::ApplyOutcome(StateId id, const MoveOutcome& outcome,
                            const StateExpansion& expansion) {
    // Saves that load into states of one kind are one save point.
    for (const std::vector<std::int16_t>& saved : outcome.saves) {
        KeyOf(saved.data());
        if (saved_states_.insert(key_).second)
            save_points_.push_back({id, outcome.move, outcome.taken, saved});
    }
    for (const std::string& text : outcome.warnings) {
        MessageSeen& seen = messages_[text];
        if (seen.count++ == 0) {
            seen.text = text;
            seen.from = id;
            seen.move = outcome.move;
            seen.choices = outcome.taken;
        }
    }
    if (!outcome.open)
        return ApplyEnding(id, outcome);
    const std::int16_t* words = expansion.words.data() + outcome.words;
    StateId next = 0;
    if (states_->Size() >= options_.max_states) {
        // The budget is spent: known states are still linked, new ones are
        // left out, and this state's future stays unknown.
        if (!Find(words, next)) {
            flags_[id] |= kIncomplete;
            exhausted_ = false;
            budget_spent_ = true;
            return;
        }
    } else {
        bool is_new = false;
        std::tie(next, is_new) = Insert(words);
        if (is_new) {
            arrivals_.push_back({id, outcome.move, arrivals_[id].depth + 1,
                                 static_cast<std::uint32_t>(choice_pool_.size()),
                                 static_cast<std::uint16_t>(outcome.taken.size())});
            choice_pool_.insert(choice_pool_.end(), outcome.taken.begin(), outcome.taken.end());
            flags_.push_back(0);
        }
    }
    if (next != id)
        edges_.push_back(next);
}

void Explorer::ApplyEnding(StateId id, const MoveOutcome& outcome) {
    EndingSeen* seen = nullptr;
    if (outcome.won) {
        flags_[id] |= kWins;
        if (!first_win_)
            first_win_ =
                EndingSeen{Ending::Win, outcome.location, id, outcome.move, outcome.taken, 0};
        seen = &*first_win_;
    } else {
        seen = &(outcome.died ? deaths_ : ends_)[outcome.location];
        if (seen->count == 0)
            *seen = EndingSeen{outcome.died ? Ending::Death : Ending::End,
                               outcome.location,
                               id,
                               outcome.move,
                               outcome.taken,
                               0};
    }
    ++seen->count;
}

Choices Explorer::ChoicesOf(StateId id) const {
    const Arrival& arrival = arrivals_[id];
    const auto begin = choice_pool_.begin() + arrival.choice_start;
    return Choices(begin, begin + arrival.choice_count);
}

std::vector<std::string> Explorer::VariableNames() const {
    std::vector<std::string> names;
    for (const game::VarEntry& entry : players_[0]->Base().state.Vars)
        names.push_back(entry.Name);
    return names;
}

PlayedMove Explorer::Replay(StateId id, const Move& move, const Choices& choices) {
    return players_[0]->Replay(StateRow(id), move, choices);
}

}  // namespace morvane::explore
