// The one rule that turns quest bytes into readable text, for the windows
// and the terminal alike: bytes that are valid UTF-8 are UTF-8; any other
// text is in a legacy 8-bit code page, Windows-1251 unless the environment
// variable MORVANE_CODEPAGE names another (any name glibc's iconv knows).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane::shared {

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// The legacy code page in use: MORVANE_CODEPAGE, or "WINDOWS-1251".
std::string LegacyCodePage();

// `bytes` converted from the encoding `from` to `to` with glibc's iconv;
// empty when an encoding is unknown or the text cannot be converted whole.
std::optional<std::string> ConvertEncoding(std::string_view bytes, const std::string& to,
                                           const std::string& from);

// Quest bytes as UTF-8 by the rule above. Bytes that the code page does not
// define either (0x98 in Windows-1251) make the text read as Latin-1, so
// nothing is ever lost.
std::string QuestTextToUtf8(std::string_view bytes);

// Typed UTF-8 text as bytes for a quest file: UTF-8 as it is, or the code
// page that MORVANE_CODEPAGE names when it is set (text that the code page
// cannot hold keeps its UTF-8 form rather than being lost).
std::string Utf8ToQuestText(const std::string& utf8);

}  // namespace morvane::shared
