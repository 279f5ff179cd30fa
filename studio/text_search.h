// Finding and replacing a text in the quest's files as the author sees
// them: each file's editor text where it is open (saved or not), else the
// disk's text shown as the editor would show it. The texts are UTF-8;
// places are lines (from 1) and byte offsets, which is how the editor
// counts too.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::studio {

class StudioSession;

struct SearchOptions {
    bool match_case = false;
    // The text found must not stand inside a longer word (letters, digits
    // and "_" on either side).
    bool whole_word = false;
};

// One place where the text stands, by byte offsets in the whole text.
struct TextMatch {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const TextMatch& other) const {
        return begin == other.begin && end == other.end;
    }
};

// Every place of `query` in `text`, in order, none overlapping. Without
// match_case, letters of the Latin and Cyrillic alphabets match in either
// case. An empty query finds nothing.
std::vector<TextMatch> FindInText(std::string_view text, std::string_view query,
                                  const SearchOptions& options);

// The match to go to from a cursor at byte `from`: the first that begins
// at or after it going forward, the last that ends at or before it going
// back; round the end of the text when there is none that way.
std::optional<TextMatch> NextMatch(const std::vector<TextMatch>& matches, std::size_t from,
                                   bool forward);

// `text` with every match of `query` replaced by `replacement`; `count`
// says how many were.
std::string ReplaceAll(std::string_view text, std::string_view query, std::string_view replacement,
                       const SearchOptions& options, std::size_t* count = nullptr);

// A match in one of the quest's files.
struct FileMatch {
    std::string path;
    int line = 0;            // from 1
    std::size_t column = 0;  // bytes from the line's start
    std::size_t length = 0;  // bytes
    std::string line_text;   // the whole line, without its break
};

// The matches in each text of `texts` (UTF-8 by path), file by file in the
// order of the paths, lines split at CR LF, LF or CR.
std::vector<FileMatch> FindInTexts(const std::map<std::string, std::string>& texts,
                                   std::string_view query, const SearchOptions& options);

// The quest's files as the author sees them: the main file, the resource
// files and the rules file, each the editor's text from `open_texts` (UTF-8
// by path) where it has one, else the disk's in its own encoding shown as
// UTF-8; a file that cannot be read is left out.
std::map<std::string, std::string> QuestTexts(const StudioSession& session,
                                              const std::map<std::string, std::string>& open_texts);

}  // namespace morvane::studio
