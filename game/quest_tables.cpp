/*
 * Reads the counts that size the game's tables from the main file, through a lookup callback.
 * ReadTableCount checks one count and writes the message. ReadQuestTables reads three counts in
 * turn, stops at the first bad one and prefixes its message, then fills the resource names, the
 * variable names and the backpack by keys numbered from 1. ApplyStartValues then works on those
 * variables and collects one message for each value that does not fit, without stopping.
 */
#include "game/quest_tables.h"

#include "game/counts.h"
#include "game/texts.h"
#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::game {

std::optional<std::size_t> ReadTableCount(const MainLookup& main, std::string_view header,
                                          std::string_view key, const std::string& main_name,
                                          std::string& error) {
    const std::string text = main(header, key);
    const std::optional<long long> count = shared::ReadWholeNumber(text);
    // The range check comes before the cast, so a negative count cannot wrap into a huge size_t.
    if (count && *count >= 0 && *count <= kMaxCount)
        return static_cast<std::size_t>(*count);
    // Empty text gets the "missing or empty" wording, since it has no value to quote.
    error = texts::Quoted(key) + " in " + std::string(header) + " of " + main_name +
            " must be a whole number from 0 to " + std::to_string(kMaxCount) + ", " +
            (text.empty() ? std::string("but it is missing or empty.")
                          : "not " + texts::Quoted(text) + ".");
    return std::nullopt;
}

namespace {

// The count, or the message why the quest cannot start.
std::optional<std::size_t> ReadStartCount(const MainLookup& main, std::string_view header,
                                          std::string_view key, const std::string& main_name,
                                          std::string& error) {
    const auto count = ReadTableCount(main, header, key, main_name, error);
    if (!count)
        error = "Cannot start the quest: " + error;
    return count;
}

}  // namespace

QuestTablesResult ReadQuestTables(const MainLookup& main, const std::string& main_name) {
    QuestTablesResult result;
    const auto res_count =
        ReadStartCount(main, shared::keys::kResFiles, shared::keys::kNum, main_name, result.error);
    // The first failing count returns at once, so the error names only that key and no tables are
    // set.
    if (!res_count)
        return result;
    const auto var_count =
        ReadStartCount(main, shared::keys::kVariables, shared::keys::kNum, main_name, result.error);
    if (!var_count)
        return result;
    const auto slots = ReadStartCount(main, shared::keys::kHeader, shared::keys::kBPSlots,
                                      main_name, result.error);
    if (!slots)
        return result;

    QuestTables tables;
    // Key i lands at index i - 1; a count of 0 leaves the table empty.
    for (std::size_t i = 1; i <= *res_count; ++i) {
        tables.ResFiles.push_back(main(shared::keys::kResFiles, shared::keys::ResKey(i)));
    }
    tables.Vars.resize(*var_count);
    for (std::size_t i = 1; i <= *var_count; ++i) {
        tables.Vars[i - 1].Name = main(shared::keys::kVariables, shared::keys::VarNameKey(i));
    }
    tables.Backpack.assign(*slots, 0);
    result.tables = std::move(tables);
    return result;
}

std::vector<std::string> ApplyStartValues(const MainLookup& main, const std::string& main_name,
                                          std::vector<VarEntry>& vars) {
    std::vector<std::string> problems;
    for (std::size_t i = 1; i <= vars.size(); ++i) {
        const std::string key = shared::keys::VarValueKey(i);
        const std::string text = main(shared::keys::kVariables, key);
        const double number = shared::ReadNumber(text);
        // A value that does not fit is skipped, not clamped: vars[i - 1].Value stays as it was,
        // and the loop goes on to the next variable.
        if (const auto value = shared::ToInt16(number)) {
            vars[i - 1].Value = *value;
        } else {
            problems.push_back("The starting value of the variable " +
                               texts::Quoted(vars[i - 1].Name) + " (" + key + "=" + text + " in " +
                               main_name + "): " + texts::DoesNotFit(number) +
                               ", so the variable starts at 0.");
        }
    }
    return problems;
}

}  // namespace morvane::game
