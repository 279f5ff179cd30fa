// do "CAPTION": the action shown with that caption, found by its text so
// that a hidden action does not shift the choice, as a number would.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::walkthrough {

// The row of the action chosen, or why none is.
struct CaptionChoice {
    std::optional<std::size_t> row;
    std::string error;
};

// The one action of `shown` (the captions as the play view lists them, the
// quest's bytes) captioned `caption`. The bytes are compared first; when no
// caption has them, the captions as the terminal shows them (`screen_form`)
// are, so that a walkthrough in the terminal's character set finds the
// captions of a quest in another. No action, or two, is an error that names
// the actions shown.
CaptionChoice ChooseByCaption(const std::vector<std::string>& shown, std::string_view caption,
                              const std::function<std::string(std::string_view)>& screen_form);

}  // namespace morvane::walkthrough
