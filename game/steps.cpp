// The step language: one-letter commands that an action runs in order. The
// steps are split by the quest language's reading (syntax/step_reading.h);
// this file holds what each letter does.
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>

#include "game/counts.h"
#include "game/game.h"
#include "game/step_cases.h"
#include "game/texts.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::game {

// Runs one step, read, against a game.
class StepRunner {
  public:
    StepRunner(Game& game, const syntax::StepReading& step)
        : game_(game), state_(game.state_), step_(step) {}

    void Run();

    // The engine's case of each letter of the step table.
    struct Case {
        char letter;
        void (StepRunner::*run)();
    };
    static const Case kCases[];
    static const Case* FindCase(char letter);

  private:
    void GoTo();
    void GoBack();
    void ChangeByNumber();
    void SetVariable();
    void TakeItem();
    void CombineVariables();
    void RemoveItem();
    void Message();
    void End();
    void Save();
    void RandomChange();
    void Win();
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
    const syntax::StepReading& step_;
};

// One line for each row of syntax/step_table.cpp.
const StepRunner::Case StepRunner::kCases[] = {
    {'L', &StepRunner::GoTo},
    {'P', &StepRunner::GoBack},
    {'#', &StepRunner::ChangeByNumber},
    {'$', &StepRunner::SetVariable},
    {'*', &StepRunner::TakeItem},
    {'V', &StepRunner::CombineVariables},
    {'R', &StepRunner::RemoveItem},
    {'M', &StepRunner::Message},
    {'@', &StepRunner::End},
    {'S', &StepRunner::Save},
    {'r', &StepRunner::RandomChange},
    {'W', &StepRunner::Win},
    {':', &StepRunner::Conditional},
};

const StepRunner::Case* StepRunner::FindCase(char letter) {
    for (const Case& step_case : kCases) {
        if (step_case.letter == letter)
            return &step_case;
    }
    return nullptr;
}

bool HasStepCase(char letter) {
    return StepRunner::FindCase(letter) != nullptr;
}

void StepRunner::Run() {
    // The empty step and a byte that is no letter of the table do nothing.
    if (!step_.form)
        return;
    if (const Case* step_case = FindCase(step_.letter))
        (this->*step_case->run)();
}

void StepRunner::ReportNoFit(double value, const std::string& target) const {
    game_.Warn("Step " + texts::Quoted(step_.step.Text()) + ": " + texts::DoesNotFit(value) +
                   ", so " + target + " was left unchanged.",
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
    const syntax::NumberReading& number = *step_.number;
    if (!number.whole)
        return ReportNoFit(number.value, "the current location");
    state_.PrevLoc = state_.CurLoc;
    state_.CurLoc = *number.whole;
}

// "P": swaps the current and the previous location
void StepRunner::GoBack() {
    std::swap(state_.CurLoc, state_.PrevLoc);
}

// "#NAME+N", "#NAME*N": each whose operator occurs, "+" first
void StepRunner::ChangeByNumber() {
    for (const syntax::StepOperation& operation : step_.operations) {
        const double number = operation.number.value;
        if (operation.op == '+') {
            ChangeVariable(operation.variable.Text(),
                           [number](double value) { return value + number; });
        } else {
            ChangeVariable(operation.variable.Text(),
                           [number](double value) { return value * number; });
        }
    }
}

// "$NAME=N"
void StepRunner::SetVariable() {
    for (const syntax::StepOperation& operation : step_.operations) {
        const double number = operation.number.value;
        ChangeVariable(operation.variable.Text(), [number](double) { return number; });
    }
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
    const syntax::NumberReading& number = *step_.number;
    if (number.whole) {
        state_.Backpack[slot - 1] = *number.whole;
    } else {
        ReportNoFit(number.value, "the backpack");
    }
}

// "VNAME=OTHER", "VNAME+OTHER", "VNAME*OTHER": each whose operator occurs,
// in that order
void StepRunner::CombineVariables() {
    // Values are 16-bit, so sums and products are exact in a double and the
    // store sees any overflow.
    for (const syntax::StepOperation& operation : step_.operations) {
        const std::string& target = operation.variable.Text();
        const std::string& source = operation.other.Text();
        switch (operation.op) {
            case '=':
                CombineWith(target, source, [](double, double other) { return other; });
                break;
            case '+':
                CombineWith(target, source,
                            [](double value, double other) { return value + other; });
                break;
            default:
                CombineWith(target, source,
                            [](double value, double other) { return value * other; });
                break;
        }
    }
}

// "RN": empties the first slot that holds item N
void StepRunner::RemoveItem() {
    // Compared unrounded: "R2.5" matches no slot.
    const double item = step_.number->value;
    const int slots = IndexLimit(game_.MainValue(shared::keys::kHeader, shared::keys::kBPSlots),
                                 state_.Backpack.size());
    for (int slot = 1; slot <= slots; ++slot) {
        if (state_.Backpack[slot - 1] == item) {
            state_.Backpack[slot - 1] = 0;
            return;
        }
    }
}

// "MTEXT": TEXT in a message box
void StepRunner::Message() {
    game_.screen_.MessageBox(step_.argument.Text(), texts::kProgramTitle, false);
}

// "@": the game ends
void StepRunner::End() {
    game_.EndGame();
}

// "S": asks for a file name and saves the game
void StepRunner::Save() {
    game_.SaveGame();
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
    for (const syntax::StepOperation& operation : step_.operations) {
        // Drawn even when the step changes nothing, so one quest always
        // draws the same sequence.
        const double range = operation.number.value;
        const double draw = game_.random_->NextFor(range);
        ChangeVariable(operation.variable.Text(),
                       [&](double value) { return value + RandomOutcome(draw, range); });
    }
}

// ":CONDITION:STEP"
void StepRunner::Conditional() {
    // The reading drops every further ":", so the inner step is never
    // itself conditional.
    if (game_.Holds(*step_.condition))
        game_.RunStep(*step_.inner);
}

void Game::DoStep(const std::string& step) {
    RunStep(*steps_.Get(step));
}

void Game::RunStep(const syntax::StepReading& step) {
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
