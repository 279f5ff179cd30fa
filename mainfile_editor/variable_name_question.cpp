/*
 * Checks which of the first `count` VarNameKey entries in "<VARIABLES>" hold the name exactly, and
 * when any do, words a question that lists those keys.
 */
#include "mainfile_editor/variable_name_question.h"

#include <vector>

#include "shared/quest_keys.h"
#include "shared/section_index.h"

namespace morvane::mainfile_editor {

std::optional<std::string> DuplicateVariableQuestion(std::string_view text, long long count,
                                                     std::string_view name) {
    if (name.empty())
        return std::nullopt;
    // One split of the file, not one scan per variable: a count may run to
    // 32766.
    const shared::SectionIndex file{std::string(text)};
    std::vector<std::string> keys;
    // Keys are numbered from 1 to count inclusive; a count of 0 or less checks nothing and asks no
    // question.
    for (long long i = 1; i <= count; ++i) {
        const std::string key = shared::keys::VarNameKey(i);
        // The comparison is byte for byte, so names that differ only in case count as different.
        if (file.GetValue(shared::keys::kVariables, key) == name)
            keys.push_back(key);
    }
    if (keys.empty())
        return std::nullopt;
    std::string declared = keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i)
        declared += (i + 1 == keys.size() ? " and " : ", ") + keys[i];
    return "The variable \"" + std::string(name) + "\" is declared already (" + declared +
           "). The game would use only the new one, with its own starting value, in every "
           "condition and step, and the one declared first would have no effect.\n\n"
           "Add a second \"" +
           std::string(name) + "\"?";
}

}  // namespace morvane::mainfile_editor
