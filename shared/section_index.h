// One quest file split once into its sections and key lines, answering the
// sectioned-file lookup (shared::GetValueInText and SectionExistsInText)
// with exactly the same results, by hash look-ups instead of scans:
//   - a header is found at the first line that equals it;
//   - its section runs to and includes the first line that begins with "<",
//     whose key is compared too;
//   - the first line of the section with the key gives the value; a key line
//     without "=" gives the empty text;
//   - lines end at a line feed, a carriage return ahead of it belonging to
//     the break.
// Plain C++ without state beyond the split, for the game, morvane-check and
// any tool that reads many values from one file:
//   SectionIndex file(bytes);
//   file.GetValue("<LOC_ 5>", "Title");
//   file.KeyLine("<LOC_ 5>", "Title");  // the line number, for reports
// Tools that read every line (morvane-check) walk the same split:
//   for (std::size_t id = 0; id < file.SectionCount(); ++id) {
//       auto lines = file.Lines(id);
//       for (SectionLine line; lines.Next(line);) ...
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/first_text_table.h"

namespace morvane::shared {

// A header line that opens a section, as it stands in the file.
struct SectionHeader {
    std::string_view text;
    std::size_t line = 0;  // from 1
};

// One line of a section, cut as the lookup cuts it: the key is the text
// ahead of the first "=" (the whole line when it has none), the value the
// text behind it. Views into the index's bytes.
struct SectionLine {
    std::string_view key;
    std::string_view value;
    std::size_t line = 0;  // from 1
};

class SectionIndex {
  public:
    enum class Split {
        Indexed,  // split into sections and key tables
        Literal,  // no tables: every lookup scans the bytes as the plain lookup does
    };

    // Takes the bytes of one file. A text too large for 32-bit offsets is
    // kept literal.
    explicit SectionIndex(std::string bytes = {}, Split split = Split::Indexed);

    // The same results as shared::GetValueInText and SectionExistsInText.
    // `work`, when given, grows by the slots probed and lines compared: the
    // look-up's cost, which tests hold to a bound.
    std::string GetValue(std::string_view header, std::string_view key,
                         std::size_t* work = nullptr) const;
    bool SectionExists(std::string_view header, std::size_t* work = nullptr) const;

    // The line numbers (from 1) of the header line that opens the section,
    // and of the line that gives the key's value; empty when the lookup
    // finds none.
    std::optional<std::size_t> HeaderLine(std::string_view header) const;
    std::optional<std::size_t> KeyLine(std::string_view header, std::string_view key) const;

    // Every section in file order, repeated headers included, by its id
    // from 0 to SectionCount() - 1. A text too large for 32-bit offsets
    // (larger than the quest index ever reads) has no sections to walk.
    std::size_t SectionCount() const { return sections_.size(); }
    SectionHeader HeaderAt(std::size_t id) const;
    // The bytes of section `id`: its header line and every line behind it
    // that its lookups search (up to and including the next "<" line).
    std::string_view SectionText(std::size_t id) const;
    // The id of the section that the lookup reads for `header`: the first
    // one with it. Only lines that begin with "<" open sections.
    std::optional<std::size_t> SectionId(std::string_view header) const;

    // Walks the lines of one section: every line behind its header up to and
    // including the next line that begins with "<", blank ones, repeated
    // keys and lines without "=" included.
    class SectionLineWalk {
      public:
        bool Next(SectionLine& line);

      private:
        friend class SectionIndex;
        SectionLineWalk(const SectionIndex& index, std::size_t begin, std::size_t end,
                        std::size_t line)
            : index_(index), pos_(begin), end_(end), line_(line) {}

        const SectionIndex& index_;
        std::size_t pos_;
        std::size_t end_;
        std::size_t line_;  // the number of the next line
    };
    SectionLineWalk Lines(std::size_t id) const;
    // The first line of section `id` with `key`: where GetValue finds it
    // when `id` is the section it reads.
    std::optional<SectionLine> FindLine(std::size_t id, std::string_view key) const;
    // Its value alone, without counting lines for its number.
    std::optional<std::string_view> FindValue(std::size_t id, std::string_view key) const;

    // Every location number whose header ("<LOC_" number form ">") stands
    // in the file, in file order, repeats included.
    const std::vector<std::int16_t>& Locations() const { return locations_; }

    const std::string& Bytes() const { return bytes_; }
    bool IsIndexed() const { return !literal_; }
    // The bytes held: the file's and the index's.
    std::size_t MemoryBytes() const;

  private:
    // A header line that begins with "<", and the section behind it.
    struct SectionSpan {
        std::uint32_t header_begin = 0;
        std::uint32_t header_size = 0;
        std::uint32_t body_begin = 0;  // the line behind the header
        std::uint32_t body_end = 0;    // behind the next "<" line and its break
        std::uint32_t header_line = 0;
        std::uint32_t key_table = 0;  // index + 1 into key_tables_, 0 for none
    };

    void SplitSections();
    void IndexSections();
    void BuildKeyTable(SectionSpan& section);
    std::optional<std::uint32_t> FindSection(std::string_view header, std::size_t* work) const;
    // The offset of the line that gives `key` in `section`.
    std::optional<std::uint32_t> FindKeyLine(const SectionSpan& section, std::string_view key,
                                             std::size_t* work) const;
    // True when the line starting at `line` has the key `key`, which holds
    // no "=" and no line feed.
    bool HasKey(std::uint32_t line, std::string_view key) const;
    std::string_view KeyAt(std::uint32_t line) const;
    // The line that starts at `pos` (before `end`), cut into key and value;
    // `next` is set to the start of the line behind it.
    SectionLine CutLine(std::size_t pos, std::size_t end, std::size_t& next) const;
    // The number of the line that starts at `pos` inside `section`.
    std::size_t LineNumberAt(const SectionSpan& section, std::size_t pos) const;
    std::string ValueAt(std::uint32_t line, std::size_t key_size) const;
    // Whether the lookup of `header` uses the split; headers that do not
    // begin with "<" (never asked by the game) are scanned.
    bool UsesSplit(std::string_view header) const;

    std::string bytes_;
    bool literal_ = false;
    std::vector<SectionSpan> sections_;
    FirstTextTable headers_;  // section ids by header text, first wins
    std::vector<FirstTextTable> key_tables_;
    std::vector<std::int16_t> locations_;
    // The offset of every kLineMarkEvery-th line (lines 1, 1 + kLineMarkEvery, ...),
    // so that the number of a line is counted from a mark near it rather than
    // from the start of a section that may be megabytes long.
    std::vector<std::uint32_t> line_marks_;
};

// The location number of a header "<LOC_" number form ">", if it is one.
std::optional<std::int16_t> LocationOfHeader(std::string_view header);

}  // namespace morvane::shared
