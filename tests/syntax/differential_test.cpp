// The reading against the game on random steps, conditions and exits. Each
// step runs in the real game; what it did (where it moved, which variables
// and backpack slots changed, which messages it showed) is foreseen twice:
//   - from the reading's spans: the bytes of the step at the spans of its
//     parts, read as a tool that follows them reads them;
//   - from the plain splitters the engine used before it took the reading
//     (shared::TextBefore, TextAfter), kept here as the reference.
// All three must agree.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/conditions.h"
#include "game/random_source.h"
#include "game/texts.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"
#include "syntax/exit_reading.h"
#include "syntax/step_reading.h"
#include "tests/game/quest_fixture.h"
#include "tests/syntax/source_bytes.h"

namespace morvane::test_support {
namespace {

// The same draw for every "r": its outcome is foreseeable.
class ConstantRandom : public game::RandomSource {
  public:
    // Seed is ignored, so Next gives 0.75 whatever seed the game passes; Foresight hands the same
    // 0.75 to game::RandomOutcome, so the foreseen 'r' result matches the game's.
    void Seed(double) override {}
    double Next() override { return 0.75; }
};

// Variable names with blanks and operators in them: a name is all of the
// text ahead of its operator, so these are reachable.
const std::vector<std::pair<std::string, std::string>> kVariables = {
    {"a", "1"},  {"b", "2"},   {"ab", "3"},  {"a ", "4"},
    {" a", "5"}, {"a+1", "6"}, {"b*2", "7"}, {"big", "30000"},
};
// One slot holds item 7 and two are empty. Each step starts from this backpack, so a single '*'
// fills slot 1, and "R7" empties slot 0.
const Numbers kBackpack = {7, 0, 0};

// The parts of one step, however they were found.
struct Parts {
    char letter = 0;
    // False when the letter is not in the table; Step then ignores the step entirely, as the game
    // is expected to.
    bool known = false;  // a letter of the table
    // Only 'L', '*' and 'R' fill it. For other letters it stays empty and Step reads a number from
    // it that nobody uses.
    std::string number;  // L * R: the text the number is read from
    struct Operation {
        char op;
        std::string variable;
        // For '#', '$' and 'r' this is the number's text; for 'V' it is the name of the second
        // variable.
        std::string rest;  // the number's text, or V's other variable
    };
    std::vector<Operation> operations;
    std::string message;  // M
    std::string condition;
    // A vector, so that Parts can hold a Parts. It has one entry for ':' and none otherwise.
    std::vector<Parts> inner;  // ":": the step run when the condition holds
};

// What the game holds that a step can change.
struct Effects {
    // Location 1 is the fixture's "Hall", where the quest starts. RunInGame writes these two into
    // the game state before each step.
    std::int16_t cur = 1, prev = 2;
    std::vector<std::int16_t> values;
    Numbers backpack = kBackpack;
    // RunInGame maps each engine box to its text only when it has the program title, is no warning
    // and is not the backpack-full notice; every other box becomes "box".
    std::vector<std::string> messages;  // M texts; other boxes as "box"
    // ASSERT_EQ needs equality; each field counts, so a stray box or a wrong previous location
    // also fails the step.
    bool operator==(const Effects& other) const {
        return cur == other.cur && prev == other.prev && values == other.values &&
               backpack == other.backpack && messages == other.messages;
    }
};

// Lets gtest print both sides when a step's effects differ.
std::ostream& operator<<(std::ostream& out, const Effects& effects) {
    out << "at " << effects.cur << " from " << effects.prev << ", values";
    for (const auto value : effects.values)
        out << " " << value;
    out << ", backpack";
    for (const auto item : effects.backpack)
        out << " " << item;
    for (const auto& message : effects.messages)
        out << ", shows [" << message << "]";
    return out;
}

// ---- The parts as the plain splitters find them (the engine before) ----

Parts PlainParts(const std::string& step) {
    using shared::HasSeparator;
    using shared::TextAfter;
    using shared::TextBefore;
    // An empty step keeps letter 0 and known false, so Step does nothing with it.
    Parts parts;
    if (step.empty())
        return parts;
    parts.letter = step.front();
    const std::string arg = step.substr(1);
    // For each operator in `ops`, adds an operation split at that operator when arg holds it, or
    // whenever `always` is set. "V" with "a=b" therefore gives one '=' operation, while "#" with
    // "a+1*2" gives both a '+' and a '*' operation.
    const auto named = [&](const char* ops, bool always) {
        for (const char* op = ops; *op; ++op) {
            const std::string sep(1, *op);
            if (always || HasSeparator(arg, sep))
                parts.operations.push_back({*op, TextBefore(arg, sep), TextAfter(arg, sep)});
        }
    };
    parts.known = true;
    switch (parts.letter) {
        case 'L':
        case '*':
        case 'R':
            parts.number = arg;
            break;
        case '#':
            named("+*", false);
            break;
        case '$':
            named("=", true);
            break;
        case 'V':
            named("=+*", false);
            break;
        case 'r':
            named("*", true);
            break;
        case 'M':
            parts.message = arg;
            break;
        case ':':
            // The inner step is split by the same function, so colons and conditions in it go
            // through the same splitters.
            parts.condition = TextBefore(arg, ":");
            parts.inner.push_back(PlainParts(TextAfter(arg, ":")));
            break;
        // These letters are known but have no parts: 'P' and 'W' act without arguments, and '@'
        // and 'S' change nothing that Effects tracks.
        case 'P':
        case '@':
        case 'W':
        case 'S':
            break;
        default:
            parts.known = false;
    }
    return parts;
}

// ---- The parts as a tool finds them by the reading's spans ----

// The bytes of the source at a text's pieces: what the spans point at.
std::string At(const std::string& source, const syntax::SourceText& text) {
    return BytesAt(source, text.Pieces());
}

// Rebuilds Parts only from the bytes at the reading's spans, so a span that points one byte off
// changes the foreseen effects and fails the comparison.
Parts SpanParts(const syntax::StepReading& reading, const std::string& source) {
    Parts parts;
    parts.letter = reading.letter;
    if (reading.letter != 0) {
        EXPECT_EQ(BytesAt(source, {reading.letter_span}), std::string(1, reading.letter));
    }
    // A reading without a form is an unknown letter; like PlainParts, it then yields no parts.
    parts.known = reading.form != nullptr;
    if (!parts.known)
        return parts;
    if (reading.number) {
        // The number's run alone: a tool colours and follows these bytes.
        parts.number = BytesAt(source, reading.number->RunSpans());
    }
    for (const syntax::StepOperation& operation : reading.operations) {
        if (operation.op_span) {
            EXPECT_EQ(BytesAt(source, {*operation.op_span}), std::string(1, operation.op));
        }
        // NameNumber steps take the rest from the number's run spans; the others ('V') take it
        // from the second variable's text.
        const bool numbered = reading.form->argument == syntax::StepArgument::NameNumber;
        parts.operations.push_back({operation.op, At(source, operation.variable),
                                    numbered ? BytesAt(source, operation.number.RunSpans())
                                             : At(source, operation.other)});
    }
    if (reading.form->argument == syntax::StepArgument::Text)
        parts.message = At(source, reading.argument);
    if (reading.condition) {
        parts.condition = At(source, reading.condition->text);
        // Recurses on the inner reading, mirroring the PlainParts recursion for ':'.
        parts.inner.push_back(SpanParts(*reading.inner, source));
    }
    return parts;
}

// ---- What a step does, from its parts ----

class Foresight {
  public:
    // Each Foresight works on its own copy of the start effects, so the plain and span forecasts
    // cannot affect each other.
    explicit Foresight(Effects start) : effects_(std::move(start)) {}

    Effects Run(const Parts& parts) {
        Step(parts);
        return effects_;
    }

  private:
    // The names in kVariables are distinct, including "a", "a " and " a", so at most one index
    // matches. Any other name gives -1.
    int IndexOf(const std::string& name) const {
        int found = -1;
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            if (kVariables[i].first == name)
                found = static_cast<int>(i);
        }
        return found;
    }
    // Writes to an unknown name are dropped. A value outside int16 shows a box and keeps the old
    // value, e.g. "#big*2" gives 60000 → "box".
    void Change(const std::string& name, double value) {
        const int index = IndexOf(name);
        if (index < 0)
            return;
        if (const auto fitted = shared::ToInt16(value))
            effects_.values[index] = *fitted;
        else
            effects_.messages.push_back("box");
    }
    // Unknown names such as "zz" or "" read as 0.
    double Value(const std::string& name) const {
        const int index = IndexOf(name);
        return index < 0 ? 0 : effects_.values[index];
    }
    // Judges with the game's own CheckCondition, so only the condition's text, not its evaluation,
    // differs between the two forecasts.
    bool Holds(const std::string& condition) const {
        return game::CheckCondition(condition, [this](const std::string& name) {
            return static_cast<std::int16_t>(Value(name));
        });
    }

    void Step(const Parts& parts) {
        if (!parts.known)
            return;
        // Read once here; only the 'L', '*' and 'R' cases use it.
        const double number = shared::ReadNumber(parts.number);
        switch (parts.letter) {
            // A target outside int16, e.g. "L40000", shows a box and leaves both locations as they
            // were.
            case 'L':
                if (const auto to = shared::ToInt16(number)) {
                    effects_.prev = effects_.cur;
                    effects_.cur = *to;
                } else {
                    effects_.messages.push_back("box");
                }
                return;
            case 'P':
                return std::swap(effects_.cur, effects_.prev);
            // Puts the item in the first empty slot. With kBackpack that is slot 1, so the
            // full-backpack box is not reached from the start effects.
            case '*':
                for (auto& slot : effects_.backpack) {
                    if (slot != 0)
                        continue;
                    if (const auto item = shared::ToInt16(number))
                        slot = *item;
                    else
                        effects_.messages.push_back("box");
                    return;
                }
                effects_.messages.push_back("box");  // the backpack is full
                return;
            case 'R':
                for (auto& slot : effects_.backpack) {
                    // Compares the slot with the double as read, so "R2.5" or "R12x" clears
                    // nothing unless the read number equals a held item. Only the first matching
                    // slot is cleared.
                    if (slot == number) {
                        slot = 0;
                        return;
                    }
                }
                return;
            case 'M':
                effects_.messages.push_back(parts.message);
                return;
            case 'W':
                effects_.messages.push_back("box");
                return;
            case ':':
                // The inner step runs only when the condition holds; otherwise the step has no
                // effect.
                if (Holds(parts.condition))
                    Step(parts.inner.front());
                return;
            // '#', '$', 'V' and 'r' fall through to their operations; '@' and 'S' have none and so
            // change nothing.
            default:
                break;
        }
        for (const Parts::Operation& operation : parts.operations)
            Operate(parts.letter, operation);
    }

    // Applies one split operation. The number is read from `rest` even for 'V', where it goes
    // unused.
    void Operate(char letter, const Parts::Operation& operation) {
        const double value = Value(operation.variable);
        const double number = shared::ReadNumber(operation.rest);
        if (letter == 'V') {
            // A 'V' whose second name is unknown changes nothing, whatever its operator.
            if (IndexOf(operation.rest) < 0)
                return;
            const double other = Value(operation.rest);
            Change(operation.variable, operation.op == '='   ? other
                                       : operation.op == '+' ? value + other
                                                             : value * other);
        } else if (letter == 'r') {
            // Adds game::RandomOutcome for the constant draw 0.75 and the read bound to the
            // variable's value.
            Change(operation.variable, value + game::RandomOutcome(0.75, number));
        } else if (letter == '$') {
            Change(operation.variable, number);
        } else {
            Change(operation.variable, operation.op == '+' ? value + number : value * number);
        }
    }

    Effects effects_;
};

// ---- Random steps ----

class StepMaker {
  public:
    // A fixed seed makes every run draw the same steps, so a failing step repeats.
    explicit StepMaker(unsigned seed) : random_(seed) {}

    std::string Step() {
        // Repeated letters weight the draw: ':' appears three times in 21 and 'L', '#', '$' and
        // 'V' twice each, while 'x', ' ' and 'l' lie outside the table.
        static constexpr std::string_view kLetters = "LP#$*VRM@WrL:::#$Vx l";
        const char letter = Pick(kLetters);
        if (letter == ':')
            return ":" + Condition() + ":" + WithColons(Plain());
        // Half of the changes well formed, with junk behind them at times.
        if (std::string_view("#$Vr").find(letter) != std::string_view::npos && Below(2) == 0)
            return letter + Name() + Pick("=+*") + (letter == 'V' ? Name() : Number()) +
                   (Below(3) == 0 ? Argument() : std::string());
        // All other steps, and the rest of the changes, are the letter followed by random parts.
        return letter + Argument();
    }
    std::string Condition() {
        std::string text;
        // Zero to three comparisons; zero gives an empty condition.
        const int parts = Below(4);
        for (int i = 0; i < parts; ++i) {
            if (i > 0)
                text += Pick("&@&=");
            text += Name() + Pick("=><^=") + Number();
        }
        // A fifth of the conditions end in a dangling join or colon plus a number.
        return Below(5) == 0 ? text + Pick(":&@") + Number() : text;
    }
    std::string ExitValue() {
        // Gives "0", a blank or tab before one digit 0–8, or a random number, in the ratio 1:1:3.
        switch (Below(5)) {
            case 0:
                return "0";
            case 1:
                return Pick(" \t") + std::to_string(Below(9));
            default:
                return Number();
        }
    }

  private:
    char Pick(std::string_view from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
    }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::string Name() {
        // "" and "zz" are not variables, so they reach the unknown-name paths.
        static const char* kNames[] = {"a", "b", "ab", "a ", " a", "a+1", "b*2", "big", "", "zz"};
        return kNames[Below(10)];
    }
    std::string Number() {
        // Out-of-range, fractional, signed, blank-led and junk numbers, plus the int16 limits,
        // test the number reading at its edges.
        static const char* kNumbers[] = {"5",   "-3",     "+2",    "2.5", " 7", "\t4",   "99999",
                                         "1e3", "",       "-",     "12x", "0",  "32767", "3.5",
                                         ".5",  "-32768", "40000", " -1", "6"};
        return kNumbers[Below(19)];
    }
    std::string Argument() {
        std::string text;
        const int parts = Below(5);
        for (int i = 0; i < parts; ++i) {
            switch (Below(4)) {
                case 0:
                    text += Name();
                    break;
                case 1:
                    text += Pick("=+*=+*:&");
                    break;
                default:
                    text += Number();
            }
        }
        return text;
    }
    // A step that is not itself conditional.
    std::string Plain() {
        // Draws again until the step is not conditional, so a ':' step holds exactly one plain
        // inner step.
        std::string step;
        do {
            step = Step();
        } while (!step.empty() && step.front() == ':');
        return step;
    }
    // Colons anywhere in the inner step: the engine drops them.
    std::string WithColons(std::string step) {
        const int colons = Below(3);
        for (int i = 0; i < colons; ++i) {
            // The position runs from 0 to size inclusive, so a colon can land before the first
            // byte or after the last.
            const std::size_t at =
                std::uniform_int_distribution<std::size_t>(0, step.size())(random_);
            step.insert(at, ":");
        }
        return step;
    }

    std::mt19937 random_;
};

class Differential : public ::testing::Test {
  protected:
    void SetUp() override {
        // The quest holds the test variables and location 1; RunQuest must succeed, or no step can
        // run.
        dir.Write("main.txt", MainText(MainParts().Vars(kVariables).Sections(Loc(1, "Hall"))));
        game.OpenQuest(dir.path().string(), "main.txt");
        ASSERT_TRUE(game.RunQuest());
    }
    // The values come from kVariables' text, e.g. "big" gives 30000.
    Effects Start() const {
        Effects effects;
        for (const auto& variable : kVariables)
            effects.values.push_back(static_cast<std::int16_t>(std::stoi(variable.second)));
        return effects;
    }
    // Runs the step in the game from the start effects.
    Effects RunInGame(const std::string& step) {
        const Effects start = Start();
        auto& state = game.State();
        state.CurLoc = start.cur;
        state.PrevLoc = start.prev;
        // Writes Vars[i] in kVariables' order, the order the quest declared them in.
        for (std::size_t i = 0; i < start.values.size(); ++i)
            state.Vars[i].Value = start.values[i];
        state.Backpack = start.backpack;
        // Without this, earlier steps' boxes would count toward this step's messages.
        screen.ClearRecords();
        game.DoStep(step);
        Effects effects;
        effects.cur = state.CurLoc;
        effects.prev = state.PrevLoc;
        for (const auto& variable : state.Vars)
            effects.values.push_back(variable.Value);
        effects.backpack = state.Backpack;
        // The same mapping as Effects::messages describes, so boxes that no forecast names by text
        // compare as "box".
        for (const auto& box : screen.boxes)
            effects.messages.push_back(box.title == game::texts::kProgramTitle && !box.warning &&
                                               box.text != game::texts::kBackpackFull
                                           ? box.text
                                           : "box");
        return effects;
    }

    TempDir dir;
    ScriptedScreen screen;
    game::Game game{screen, std::make_unique<ConstantRandom>(), [] { return 0.0; }};
};

TEST_F(Differential, RandomStepsDoWhatTheirReadingNames) {
    StepMaker maker(35);
    int moved = 0, changed = 0, shown = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::string step = maker.Step();
        const Effects played = RunInGame(step);
        const Effects plain = Foresight(Start()).Run(PlainParts(step));
        const Effects spans = Foresight(Start()).Run(SpanParts(syntax::ReadStep(step), step));
        // Stops at the first step whose effects differ and names it, so the seed and the step
        // reproduce the failure.
        ASSERT_EQ(played, plain) << "step [" << step << "] against the plain splitters";
        ASSERT_EQ(played, spans) << "step [" << step << "] against the reading's spans";
        // Counts how many steps moved, changed a variable or showed a box; the thresholds below
        // require each kind to occur.
        moved += played.cur != 1;
        changed += played.values != Start().values;
        shown += !played.messages.empty();
    }
    // The random steps reach every kind of effect.
    EXPECT_GT(moved, 100);
    EXPECT_GT(changed, 100);
    EXPECT_GT(shown, 100);
}

// The condition language before the reading: the plain splitters, in the
// engine's order. The reference for the evaluation of a read condition.
bool PlainCondition(const std::string& condition, const game::VarLookup& value) {
    using shared::HasSeparator;
    using shared::TextAfter;
    using shared::TextBefore;
    // The result takes the verdict of each join that is present, with the '@' split replacing the
    // '&' one. Then each comparison operator found anywhere in the text can only turn it false.
    bool result = true;
    for (const char* join : {"&", "@"}) {
        if (HasSeparator(condition, join)) {
            const bool left = PlainCondition(TextBefore(condition, join), value);
            const bool right = PlainCondition(TextAfter(condition, join), value);
            result = left && right;
        }
    }
    for (const char* op : {"=", ">", "<", "^"}) {
        if (!HasSeparator(condition, op))
            continue;
        const double number = shared::ReadNumber(TextAfter(condition, op));
        const double held = value(TextBefore(condition, op));
        // The comparison fails when the read number is greater than the held value for '>', less
        // for '<', or different for '=' and '^'. With a = 1, "a>5" fails because 5 > 1.
        const bool fails = *op == '>' ? number > held : *op == '<' ? number < held : number != held;
        if (fails)
            result = false;
    }
    return result;
}

// A different seed from the step test gives other conditions. Both the verdict and the order of
// the names looked up must match.
TEST(DifferentialConditions, TheReadConditionHoldsAsThePlainOneAndAsksTheSameNames) {
    StepMaker maker(36);
    int held = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::string condition = maker.Condition();
        std::vector<std::string> asked, asked_plain;
        const auto value = [](const std::string& name) -> std::int16_t {
            for (const auto& variable : kVariables) {
                if (variable.first == name)
                    return static_cast<std::int16_t>(std::stoi(variable.second));
            }
            return 0;
        };
        const bool read = game::CheckCondition(condition, [&](const std::string& name) {
            asked.push_back(name);
            return value(name);
        });
        const bool plain = PlainCondition(condition, [&](const std::string& name) {
            asked_plain.push_back(name);
            return value(name);
        });
        ASSERT_EQ(read, plain) << "[" << condition << "]";
        // Comparing the lists also checks how many lookups there were, not just which names were
        // asked.
        ASSERT_EQ(asked, asked_plain) << "[" << condition << "]";
        // Every name asked stands at the spans of a comparison of the reading.
        held += read;
    }
    // The bounds show that the random conditions both hold and fail in large numbers.
    EXPECT_GT(held, 200);
    EXPECT_LT(held, 3800);
}

// Every exit of one location in turn: where the game goes is the number
// at the reading's spans; a closed exit goes nowhere.
TEST_F(Differential, RandomExitsLeadWhereTheirReadingPoints) {
    StepMaker maker(37);
    std::vector<std::string> values;
    Lines sections = Loc(1, "Hall");
    // Makes locations -3 to 9 (1 is already "Hall"), so a target counts as existing only within
    // that range.
    for (int target = -3; target <= 9; ++target) {
        if (target != 1) {
            const Lines place = Loc(target, "Place " + std::to_string(target));
            sections.insert(sections.end(), place.begin(), place.end());
        }
    }
    // Location 100 + i has the exit north with value i.
    for (int i = 0; i < 300; ++i) {
        // Location 100 + i gets the north exit value i, drawn by ExitValue.
        values.push_back(maker.ExitValue());
        const Lines place = Loc(100 + i, "Exit " + std::to_string(i), {"N=" + values.back()});
        sections.insert(sections.end(), place.begin(), place.end());
    }
    dir.Write("main.txt", MainText(MainParts().Vars(kVariables).Sections(sections)));
    game.OpenQuest(dir.path().string(), "main.txt");
    ASSERT_TRUE(game.RunQuest());
    int went = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string line = "N=" + values[i];
        const auto from = static_cast<std::int16_t>(100 + i);
        // Each move starts from its own exit location, so earlier moves do not change the start.
        game.ShowLocation(from);
        ASSERT_EQ(game.State().CurLoc, from);
        game.Move(game::Direction::N);
        // The spans are read against `line`, in which the value starts after the two bytes of
        // "N=".
        const syntax::ExitReading exit = syntax::ReadExit(values[i], 2);
        const auto target =
            shared::ToInt16(shared::ReadNumber(BytesAt(line, exit.target.RunSpans())));
        const bool exists = target && *target >= -3 && *target <= 9;
        // A closed exit, or a target that is not an existing location, must leave the game where
        // it was.
        if (exit.closed || !exists) {
            EXPECT_EQ(game.State().CurLoc, from) << "[" << line << "]";
        } else {
            EXPECT_EQ(game.State().CurLoc, *target) << "[" << line << "]";
            ++went;
        }
        // The view's first compass entry must show the same closed state as the reading.
        EXPECT_EQ(game.View().compass[0].closed, exit.closed) << "[" << line << "]";
    }
    // At least 50 of the 300 exits must actually lead somewhere, so the open-exit path is
    // exercised.
    EXPECT_GT(went, 50);
}

}  // namespace
}  // namespace morvane::test_support
