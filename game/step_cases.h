// Whether the engine has a case for a step letter (game/steps.cpp): every
// row of the step table (syntax/step_table.h) must have one.
#pragma once

namespace morvane::game {

bool HasStepCase(char letter);

}  // namespace morvane::game
