// Reading typed lines: blanks, words and letter case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane::walkthrough {

// `text` without blanks and tabs at either end.
std::string_view Trim(std::string_view text);

// `text` with the letters A to Z made small; every other byte stays.
std::string Lowercase(std::string_view text);

// The words of `text`: the pieces between runs of blanks and tabs.
std::vector<std::string_view> Words(std::string_view text);

// What follows the first word of `text` and the blanks behind it.
std::string_view AfterFirstWord(std::string_view text);

// True when the first word of `text`, in any letter case, is `word`.
bool FirstWordIs(std::string_view text, std::string_view word);

}  // namespace morvane::walkthrough
