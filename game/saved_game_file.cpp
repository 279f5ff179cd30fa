#include "game/saved_game_file.h"

#include "game/texts.h"
#include "shared/numbers.h"
#include "shared/preset.h"
#include "shared/text_file.h"

namespace morvane::game {

std::string FormatSavedGame(const SavedGame& saved) {
    std::string text;
    const auto add = [&text](std::int16_t value) { text += NumberForm(value) + kLineBreak; };
    add(saved.CurLoc);
    add(saved.PrevLoc);
    for (const std::int16_t slot : saved.Backpack)
        add(slot);
    for (const std::int16_t value : saved.Values)
        add(value);
    return text;
}

SavedGameRead ParseSavedGame(std::string_view bytes, std::size_t slots, std::size_t vars,
                             const std::string& name) {
    const std::size_t needed = 2 + slots + vars;
    std::vector<std::int16_t> numbers;
    LineCursor cursor(bytes);
    std::string_view line;
    SavedGameRead result;
    while (numbers.size() < needed && cursor.Next(line)) {
        const double number = ReadNumber(line);
        const auto value = ToInt16(number);
        if (!value) {
            result.error = "Line " + std::to_string(numbers.size() + 1) + " of " + name + ": " +
                           texts::DoesNotFit(number) + ", so no game was loaded.";
            return result;
        }
        numbers.push_back(*value);
    }
    if (numbers.size() < needed) {
        result.error = name + " holds " + std::to_string(numbers.size()) +
                       " lines, but a saved game of this quest has " + std::to_string(needed) +
                       " (2 + " + std::to_string(slots) + " backpack slots + " +
                       std::to_string(vars) + " variables), so no game was loaded.";
        return result;
    }
    SavedGame saved;
    saved.CurLoc = numbers[0];
    saved.PrevLoc = numbers[1];
    saved.Backpack.assign(numbers.begin() + 2, numbers.begin() + 2 + slots);
    saved.Values.assign(numbers.begin() + 2 + slots, numbers.end());
    result.saved = std::move(saved);
    return result;
}

}  // namespace morvane::game
