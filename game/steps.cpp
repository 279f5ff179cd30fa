// The step language: one-letter commands that an action runs in order.
#include <cmath>
#include <functional>
#include <utility>

#include "game/counts.h"
#include "game/game.h"
#include "game/texts.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::game {

using shared::HasSeparator;
using shared::TextAfter;
using shared::TextBefore;

// Runs one step against a game. The first character is the command, the
// rest (`arg_`) its argument, used exactly as written.
class StepRunner {
  public:
    StepRunner(Game& game, const std::string& step)
        : game_(game),
          state_(game.state_),
          step_(step),
          arg_(step.size() > 1 ? step.substr(1) : "") {}

    void Run();

  private:
    void GoTo();
    void GoBack();
    void ChangeByNumber();
    void SetVariable();
    void TakeItem();
    void CombineVariables();
    void RemoveItem();
    void Win();
    void RandomChange();
    void Conditional();

    // Gives the variable named `name` the value `change` computes from its
    // current one. A name that no variable bears changes nothing.
    void ChangeVariable(const std::string& name, const std::function<double(double)>& change);
    // The same with the value of the variable named `source`, which must
    // exist as well.
    void CombineWith(const std::string& target, const std::string& source,
                     const std::function<double(double, double)>& combine);
    void ReportNoFit(double value, const std::string& target) const;
    // False when the main file exists but could not be read in this command.
    bool MainFileReadable() const;

    Game& game_;
    GameState& state_;
    const std::string& step_;
    const std::string arg_;
};

void StepRunner::Run() {
    if (step_.empty())
        return;
    switch (step_.front()) {
        case 'L':
            return GoTo();
        case 'P':
            return GoBack();
        case '#':
            return ChangeByNumber();
        case '$':
            return SetVariable();
        case '*':
            return TakeItem();
        case 'V':
            return CombineVariables();
        case 'R':
            return RemoveItem();
        // "MTEXT": TEXT in a message box
        case 'M':
            return game_.screen_.MessageBox(arg_, texts::kProgramTitle, false);
        // "@": the game ends
        case '@':
            return game_.EndGame();
        // "S": asks for a file name and saves the game
        case 'S':
            return game_.SaveGame();
        case 'r':
            return RandomChange();
        case 'W':
            return Win();
        case ':':
            return Conditional();
        default:
            return;  // not a command: nothing happens
    }
}

void StepRunner::ReportNoFit(double value, const std::string& target) const {
    game_.Warn("Step " + texts::Quoted(step_) + ": " + texts::DoesNotFit(value) + ", so " + target +
                   " was left unchanged.",
               texts::kProgramTitle);
}

void StepRunner::ChangeVariable(const std::string& name,
                                const std::function<double(double)>& change) {
    const std::int16_t index = game_.VarIndex(name);
    if (index == 0)
        return;
    VarEntry& entry = state_.Vars[index - 1];
    const double value = change(entry.Value);
    if (const auto fitted = shared::ToInt16(value)) {
        entry.Value = *fitted;
    } else {
        ReportNoFit(value, "the variable " + texts::Quoted(name));
    }
}

void StepRunner::CombineWith(const std::string& target, const std::string& source,
                             const std::function<double(double, double)>& combine) {
    if (game_.VarIndex(source) == 0)
        return;
    const double other = game_.VarValue(source);
    ChangeVariable(target, [&](double value) { return combine(value, other); });
}

bool StepRunner::MainFileReadable() const {
    const shared::FileStatus status = game_.quest_.Status(game_.MainPath());
    return status == shared::FileStatus::Read || status == shared::FileStatus::Missing;
}

// "LN": remembers the location, then goes to N
void StepRunner::GoTo() {
    const double number = shared::ReadNumber(arg_);
    const auto location = shared::ToInt16(number);
    if (!location)
        return ReportNoFit(number, "the current location");
    state_.PrevLoc = state_.CurLoc;
    state_.CurLoc = *location;
}

// "P": swaps the current and the previous location
void StepRunner::GoBack() {
    std::swap(state_.CurLoc, state_.PrevLoc);
}

// "#NAME+N", "#NAME*N"
void StepRunner::ChangeByNumber() {
    if (HasSeparator(arg_, "+")) {
        const double number = shared::ReadNumber(TextAfter(arg_, "+"));
        ChangeVariable(TextBefore(arg_, "+"), [number](double value) { return value + number; });
    }
    if (HasSeparator(arg_, "*")) {
        const double number = shared::ReadNumber(TextAfter(arg_, "*"));
        ChangeVariable(TextBefore(arg_, "*"), [number](double value) { return value * number; });
    }
}

// "$NAME=N"
void StepRunner::SetVariable() {
    const double number = shared::ReadNumber(TextAfter(arg_, "="));
    ChangeVariable(TextBefore(arg_, "="), [number](double) { return number; });
}

// "*N": item N into the first free slot
void StepRunner::TakeItem() {
    const std::int16_t slot = game_.FindEmptyInv();
    if (slot == 0 && !MainFileReadable()) {
        // The file's problem has been reported: the backpack is unknown,
        // not full. Nothing is taken and the action stops, as when full.
        state_.StopSteps = true;
        return;
    }
    if (slot == 0) {
        game_.screen_.MessageBox(texts::kBackpackFull, texts::kProgramTitle, false);
        state_.StopSteps = true;
        return;
    }
    const double number = shared::ReadNumber(arg_);
    if (const auto item = shared::ToInt16(number)) {
        state_.Backpack[slot - 1] = *item;
    } else {
        ReportNoFit(number, "the backpack");
    }
}

// "VNAME=OTHER", "VNAME+OTHER", "VNAME*OTHER"
void StepRunner::CombineVariables() {
    // Values are 16-bit, so sums and products are exact in a double and the
    // store sees any overflow.
    if (HasSeparator(arg_, "=")) {
        CombineWith(TextBefore(arg_, "="), TextAfter(arg_, "="),
                    [](double, double other) { return other; });
    }
    if (HasSeparator(arg_, "+")) {
        CombineWith(TextBefore(arg_, "+"), TextAfter(arg_, "+"),
                    [](double value, double other) { return value + other; });
    }
    if (HasSeparator(arg_, "*")) {
        CombineWith(TextBefore(arg_, "*"), TextAfter(arg_, "*"),
                    [](double value, double other) { return value * other; });
    }
}

// "RN": empties the first slot that holds item N
void StepRunner::RemoveItem() {
    // Compared unrounded: "R2.5" matches no slot.
    const double item = shared::ReadNumber(arg_);
    const int slots = IndexLimit(game_.MainValue(shared::keys::kHeader, shared::keys::kBPSlots),
                                 state_.Backpack.size());
    for (int slot = 1; slot <= slots; ++slot) {
        if (state_.Backpack[slot - 1] == item) {
            state_.Backpack[slot - 1] = 0;
            return;
        }
    }
}

// "W"
void StepRunner::Win() {
    const std::string points = game_.MainValue(shared::keys::kHeader, shared::keys::kVarPt);
    const std::string text = texts::kWinTextStart + shared::NumberForm(game_.VarValue(points)) +
                             texts::kWinTextPoints +
                             game_.MainValue(shared::keys::kHeader, shared::keys::kMaxPt);
    game_.screen_.MessageBox(text, texts::kWinTitle, false);
    game_.EndGame();
}

// "rNAME*N": adds the draw (0 to below 1) times N, rounded down
void StepRunner::RandomChange() {
    // Drawn even when the step changes nothing, so one quest always draws
    // the same sequence.
    const double range = shared::ReadNumber(TextAfter(arg_, "*"));
    const double draw = game_.random_->NextFor(range);
    ChangeVariable(TextBefore(arg_, "*"),
                   [&](double value) { return value + RandomOutcome(draw, range); });
}

// ":CONDITION:STEP"
void StepRunner::Conditional() {
    // TextAfter drops every further ":", so the inner step is never itself
    // conditional.
    if (game_.CheckCondition(TextBefore(arg_, ":")))
        game_.DoStep(TextAfter(arg_, ":"));
}

void Game::DoStep(const std::string& step) {
    const auto command = quest_.BeginCommand();
    StepRunner(*this, step).Run();
}

std::int16_t Game::FindEmptyInv() const {
    const auto command = quest_.BeginCommand();
    const int slots = IndexLimit(MainValue(shared::keys::kHeader, shared::keys::kBPSlots),
                                 state_.Backpack.size());
    for (int slot = 1; slot <= slots; ++slot) {
        if (state_.Backpack[slot - 1] == 0)
            return static_cast<std::int16_t>(slot);
    }
    return 0;
}

}  // namespace morvane::game
