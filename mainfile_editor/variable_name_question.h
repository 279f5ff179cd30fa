// Whether Add Variable may declare a name at once, or must first ask the
// author: the game looks a name up through every declaration and keeps the
// last one, so a second declaration silently takes the place of the first
// (its value and its start value) in every condition and step.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane::mainfile_editor {

// The question to ask before "Var NA=`name`" joins the main file `text`,
// whose "<VARIABLES>" count is `count`: it names the declarations of that
// name among the first `count` (as the game reads them, byte for byte) and
// what a second one would do. Nothing when no variable has the name yet, or
// the name is empty (a cancelled box).
std::optional<std::string> DuplicateVariableQuestion(std::string_view text, long long count,
                                                     std::string_view name);

}  // namespace morvane::mainfile_editor
