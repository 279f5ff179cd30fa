// The question the studio asks before it removes a variable that the quest
// still names: where the names stand, so the author sees what will become
// an unknown variable.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "language/language.h"

namespace morvane::studio {

// How many places the question lists before it only counts the rest.
inline constexpr std::size_t kListedPlaces = 10;

// The question about removing variable `name` (UTF-8) named at `places`
// (the language core's answer): each line once as "file:line", the file
// relative to `quest_dir`, the first kListedPlaces of them and then
// "and N more". Empty when there are no places: nothing to ask.
std::string RemovalQuestion(const std::string& name, const std::vector<language::Location>& places,
                            const std::string& quest_dir);

}  // namespace morvane::studio
