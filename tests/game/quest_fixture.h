// Small quests written by the tests themselves, and a game that plays them
// through a scripted screen and a fixed random generator.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "shared/numbers.h"
#include "tests/support/fixed_random.h"
#include "tests/support/scripted_screen.h"
#include "tests/support/temp_dir.h"

namespace morvane::test_support {

using Lines = std::vector<std::string>;
using Events = std::vector<std::string>;    // what ScriptedScreen::events records
using Numbers = std::vector<std::int16_t>;  // slots or values

// What a test main file holds; everything has a harmless default. The
// setters chain: MainParts().Vars({{"gold", "5"}}).Sections(Loc(1, "Hall")).
struct MainParts {
    std::string slots = "3";
    Lines header;                                           // e.g. "VarShowed=gold"
    Lines res;                                              // resource file names
    std::vector<std::pair<std::string, std::string>> vars;  // name, starting value
    Lines sections;                                         // locations behind "<END>"

    MainParts& Slots(const std::string& value) { return Set(slots, value); }
    MainParts& Header(const Lines& lines) { return Set(header, lines); }
    MainParts& Res(const Lines& names) { return Set(res, names); }
    MainParts& Vars(const std::vector<std::pair<std::string, std::string>>& list) {
        return Set(vars, list);
    }
    MainParts& Sections(const Lines& lines) { return Set(sections, lines); }

  private:
    template <typename Field>
    MainParts& Set(Field& field, const Field& value) {
        field = value;
        return *this;
    }
};

inline std::string MainText(const MainParts& parts) {
    Lines lines = {"<HEADER>", "Name=Test quest", "Author=Tester", "BPSlots=" + parts.slots};
    lines.insert(lines.end(), parts.header.begin(), parts.header.end());
    lines.push_back("<RESFILES>");
    lines.push_back("Num=" + shared::NumberForm(static_cast<long long>(parts.res.size())));
    for (std::size_t i = 0; i < parts.res.size(); ++i) {
        lines.push_back("Res" + shared::NumberForm(static_cast<long long>(i + 1)) + "=" +
                        parts.res[i]);
    }
    lines.push_back("<VARIABLES>");
    lines.push_back("Num=" + shared::NumberForm(static_cast<long long>(parts.vars.size())));
    for (std::size_t i = 0; i < parts.vars.size(); ++i) {
        const std::string number = shared::NumberForm(static_cast<long long>(i + 1));
        lines.push_back("Var" + number + "A=" + parts.vars[i].first);
        lines.push_back("Var" + number + "N=" + parts.vars[i].second);
    }
    lines.push_back("<END>");
    lines.insert(lines.end(), parts.sections.begin(), parts.sections.end());
    return CrLfLines(lines);
}

// A location section: header, title, then `keys` as written.
inline Lines Loc(int number, const std::string& title, const Lines& keys = {}) {
    Lines lines = {"<LOC_" + shared::NumberForm(number) + ">", "Title=" + title};
    lines.insert(lines.end(), keys.begin(), keys.end());
    return lines;
}

// An action section with its steps.
inline Lines Act(int location, int index, const Lines& steps) {
    Lines lines = {"<ACT_" + shared::NumberForm(location) + "_" + shared::NumberForm(index) + ">",
                   "Steps=" + shared::NumberForm(static_cast<long long>(steps.size()))};
    for (std::size_t j = 0; j < steps.size(); ++j) {
        lines.push_back("S" + shared::NumberForm(static_cast<long long>(j + 1)) + "=" + steps[j]);
    }
    return lines;
}

// Runs sections together.
inline Lines Join(const std::vector<Lines>& parts) {
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class GameTest : public ::testing::Test {
  protected:
    static constexpr double kSeed = 45296.5;  // 12:34:56.5

    // Writes main.txt into the quest folder and chooses that quest.
    void UseQuest(const MainParts& parts) {
        dir.Write("main.txt", MainText(parts));
        game.OpenQuest(dir.path().string(), "main.txt");
    }
    // Writes a resource file into the quest folder.
    void WriteFile(const std::string& name, const Lines& lines) {
        dir.Write(name, CrLfLines(lines));
    }
    // Chooses the quest and starts a new game; the records start after it.
    void StartQuest(const MainParts& parts) {
        UseQuest(parts);
        ASSERT_TRUE(game.RunQuest());
        screen.ClearRecords();
    }
    game::GameState& state() { return game.State(); }
    const game::PlayView& view() { return game.View(); }
    // The row of an action in the view, failing the test when it is not there.
    std::size_t ActionRow(const std::string& text) {
        const auto& actions = view().actions;
        for (std::size_t row = 0; row < actions.size(); ++row) {
            if (actions[row] == text)
                return row;
        }
        ADD_FAILURE() << "no action " << text;
        return actions.size();
    }

    TempDir dir;
    ScriptedScreen screen;
    FixedRandom* random = new FixedRandom;  // owned by the game
    game::Game game{screen, std::unique_ptr<game::RandomSource>(random), [] { return kSeed; }};
};

}  // namespace morvane::test_support
