// The sectioned-file lookup and the one-character text splitters that every
// quest reader uses. A file is read afresh by each call: nothing is cached,
// so a quest changed on disk is seen by the next lookup.
#pragma once

#include <string>
#include <string_view>

namespace morvane::shared {

// The value behind the first "=" of the first line in the section whose
// header line equals `header` and whose key (the text ahead of the first
// "=") equals `key`. The section ends behind the first line that begins with
// "<". Empty when the file, the section or the key is missing, or the file
// cannot be read. A line that is exactly the key, without "=", gives "".
std::string GetValue(const std::string& path, std::string_view header, std::string_view key);

// True when some line of the file equals `header`; false for a missing or
// unreadable file.
bool SectionExists(const std::string& path, std::string_view header);

// The text ahead of the first separator, or the whole text without one.
std::string TextBefore(std::string_view text, std::string_view separator);

// The text behind the first separator with every further separator removed;
// empty when the text holds none.
std::string TextAfter(std::string_view text, std::string_view separator);

// True when the text holds the separator. Takes the text first, as
// TextBefore and TextAfter do.
bool HasSeparator(std::string_view text, std::string_view separator);

// The same lookup on bytes already in memory, for callers that hold the text.
std::string GetValueInText(std::string_view text, std::string_view header, std::string_view key);
bool SectionExistsInText(std::string_view text, std::string_view header);

// The key of a key line: the text ahead of its first "=", or the whole line.
std::string_view KeyOfLine(std::string_view line);

}  // namespace morvane::shared
