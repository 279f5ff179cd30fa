/*
 * Splits one file's bytes into sections, each opened by a line that starts with "<", and answers
 * header and key lookups from that split. The constructor runs SplitSections to record each
 * section's offsets, the line marks and the location headers. Unless the index is literal,
 * IndexSections then fills a header table and, for bodies over kScanBytes, a key table per
 * section. A lookup goes FindSection, then FindKeyLine, then ValueAt or CutLine, comparing against
 * the stored bytes through HasKey. Literal indexes, and headers that do not start with "<", fall
 * back to the plain text scan.
 */
#include "shared/section_index.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "shared/fileproc.h"
#include "shared/quest_keys.h"
#include "shared/text_file.h"

namespace morvane::shared {

namespace {

// Sections up to this size (two or three short lines) are scanned line by
// line: such a scan costs no more than a hash look-up and saves the table.
// Larger ones get a key table, so no lookup ever scans more than this many
// bytes. (At 512 bytes the scans of typical location sections were the
// largest cost of the explorer; a table costs 6 to 12 bytes a line.)
constexpr std::size_t kScanBytes = 64;

// Texts longer than this are kept literal, so every stored offset fits in 32 bits, including a
// body_end equal to the text's size.
constexpr std::size_t kMaxOffset = std::numeric_limits<std::uint32_t>::max() - 1;

// A line mark every this many lines: 4 bytes for some 64 lines, and no line
// number counts more than this many lines.
constexpr std::size_t kLineMarkEvery = 64;

// A line's key ends at its first "=" or line feed, so a key holding either can match no line, and
// FindKeyLine answers none without searching.
bool CanBeKey(std::string_view key) {
    return key.find_first_of("=\n") == std::string_view::npos;
}

}  // namespace

std::optional<std::int16_t> LocationOfHeader(std::string_view header) {
    constexpr std::string_view kStart = "<LOC_";
    // At least eight bytes are needed, so the number part taken below has at least two bytes and
    // front() is safe; for "<LOC_ 5>" that part is " 5".
    if (header.size() < kStart.size() + 3 || header.substr(0, kStart.size()) != kStart ||
        header.back() != '>') {
        return std::nullopt;
    }
    std::string_view number = header.substr(kStart.size(), header.size() - kStart.size() - 1);
    // Only one leading space is dropped, so " 5" parses as 5; a second space makes from_chars
    // fail.
    if (number.front() == ' ')
        number.remove_prefix(1);
    int value = 0;
    // The whole remaining text must parse as an int within the int16 range; trailing bytes or an
    // overflow reject the header.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || value < INT16_MIN ||
        value > INT16_MAX) {
        return std::nullopt;
    }
    // Only the exact number form is the game's header ("<LOC_ 05>" is not).
    if (keys::LocHeader(value) != header)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

SectionIndex::SectionIndex(std::string bytes, Split split)
    : bytes_(std::move(bytes)), literal_(split == Split::Literal || bytes_.size() > kMaxOffset) {
    // Such a text gets only its location list: sections_, line marks and tables stay empty, so
    // SectionCount is 0 and header lookups take the text scan because literal_ is set.
    if (bytes_.size() > kMaxOffset) {
        LineCursor cursor(bytes_);
        std::string_view line;
        while (cursor.Next(line)) {
            if (const auto location = LocationOfHeader(line))
                locations_.push_back(*location);
        }
        return;
    }
    // Where the sections stand is kept in both modes, so that walking a file
    // gives the same lines either way; only the indexed mode looks up by it.
    SplitSections();
    if (!literal_)
        IndexSections();
}

void SectionIndex::SplitSections() {
    const char* const text = bytes_.data();
    const std::size_t size = bytes_.size();
    std::uint32_t line_number = 0;
    for (std::size_t pos = 0; pos < size;) {
        const void* feed = std::memchr(text + pos, '\n', size - pos);
        const std::size_t end = feed ? static_cast<const char*>(feed) - text : size;
        std::size_t text_end = end;
        // A carriage return is dropped only when a line feed follows it, so a last line that ends
        // in a lone CR keeps it in its header text.
        if (feed && text_end > pos && text[text_end - 1] == '\r')
            --text_end;
        const std::size_t next = feed ? end + 1 : size;
        if (line_number % kLineMarkEvery == 0)
            line_marks_.push_back(static_cast<std::uint32_t>(pos));
        ++line_number;
        // pos is below size here, so this read is valid even for an empty line, whose byte is the
        // line feed.
        if (text[pos] == '<') {
            // The previous section ends behind this header line and its break, which keeps that
            // line in its body.
            if (!sections_.empty())
                sections_.back().body_end = static_cast<std::uint32_t>(next);
            SectionSpan section;
            section.header_begin = static_cast<std::uint32_t>(pos);
            section.header_size = static_cast<std::uint32_t>(text_end - pos);
            section.body_begin = static_cast<std::uint32_t>(next);
            // Until another header appears, the section runs to the end of the text.
            section.body_end = static_cast<std::uint32_t>(size);
            // Already incremented, so header_line counts from 1.
            section.header_line = line_number;
            sections_.push_back(section);
        }
        pos = next;
    }
    // Locations are read from the section headers after the split, in file order, repeats
    // included.
    for (const SectionSpan& section : sections_) {
        const std::string_view header(text + section.header_begin, section.header_size);
        if (const auto location = LocationOfHeader(header))
            locations_.push_back(*location);
    }
}

void SectionIndex::IndexSections() {
    // The table is sized to the section count. AddFirst keeps the first id of a repeated header,
    // which matches the scan that stops at the first equal line.
    headers_ = FirstTextTable(sections_.size());
    // The table compares its candidates through this, reading each header back from bytes_ by its
    // section id.
    const auto same_header = [this](std::uint32_t id, std::string_view header) {
        const SectionSpan& section = sections_[id];
        return std::string_view(bytes_.data() + section.header_begin, section.header_size) ==
               header;
    };
    for (std::uint32_t id = 0; id < sections_.size(); ++id) {
        SectionSpan& section = sections_[id];
        const std::string_view header(bytes_.data() + section.header_begin, section.header_size);
        headers_.AddFirst(id, header, same_header);
        // Bodies of at most kScanBytes get no table and are scanned line by line in FindKeyLine.
        if (section.body_end - section.body_begin > kScanBytes)
            BuildKeyTable(section);
    }
}

// Works in two passes: the first counts the body's lines to size the table, and the second adds
// each line's start offset under its key, the first line winning for a repeated key.
void SectionIndex::BuildKeyTable(SectionSpan& section) {
    const char* const text = bytes_.data();
    std::size_t lines = 0;
    // A body whose last line has no line feed still counts that line, since pos then jumps to
    // body_end.
    for (std::size_t pos = section.body_begin; pos < section.body_end; ++lines) {
        const void* feed = std::memchr(text + pos, '\n', section.body_end - pos);
        pos = feed ? static_cast<const char*>(feed) - text + 1 : section.body_end;
    }
    FirstTextTable table(lines);
    // Keys are compared with HasKey, so CR LF endings and lines without "=" match the same way as
    // in the scan.
    const auto same_key = [this](std::uint32_t line, std::string_view key) {
        return HasKey(line, key);
    };
    for (std::size_t pos = section.body_begin; pos < section.body_end;) {
        table.AddFirst(static_cast<std::uint32_t>(pos), KeyAt(static_cast<std::uint32_t>(pos)),
                       same_key);
        const void* feed = std::memchr(text + pos, '\n', section.body_end - pos);
        pos = feed ? static_cast<const char*>(feed) - text + 1 : section.body_end;
    }
    key_tables_.push_back(std::move(table));
    // Stored as the table's index plus one, so 0 stays free for sections without a table; because
    // it is an index, later growth of key_tables_ does not disturb it.
    section.key_table = static_cast<std::uint32_t>(key_tables_.size());
}

// The key is not bounded by the section: it stops at the line's first "=", its line feed or the
// text's end. For example, "k\r\n" gives "k" but "k\r=v" gives "k\r".
std::string_view SectionIndex::KeyAt(std::uint32_t line) const {
    const char* const text = bytes_.data();
    std::size_t end = line;
    while (end < bytes_.size() && text[end] != '=' && text[end] != '\n')
        ++end;
    // The carriage return of a CR LF break is not part of the line.
    if (end < bytes_.size() && text[end] == '\n' && end > line && text[end - 1] == '\r')
        --end;
    return std::string_view(text + line, end - line);
}

// Matches the key KeyAt would give without building it: the key's bytes must start the line and be
// followed by "=", the text's end, a line feed, or CR LF.
bool SectionIndex::HasKey(std::uint32_t line, std::string_view key) const {
    const std::size_t size = bytes_.size();
    // The first byte alone turns most lines away, without a call.
    if (key.size() > size - line || (!key.empty() && bytes_[line] != key.front()) ||
        bytes_.compare(line, key.size(), key) != 0)
        return false;
    const std::size_t end = line + key.size();
    if (end == size || bytes_[end] == '=')
        return true;
    // For key "k\r" on the line "k\r\n", the CR belongs to the break, so the line's key is "k" and
    // the match fails.
    if (bytes_[end] == '\n')
        return key.empty() || key.back() != '\r';  // that CR belongs to the break
    // The line "k\r\n" matches key "k"; a CR followed by anything else means the line's key goes
    // on.
    return bytes_[end] == '\r' && end + 1 < size && bytes_[end + 1] == '\n';
}

std::string SectionIndex::ValueAt(std::uint32_t line, std::size_t key_size) const {
    // key_size must be the length of the key that HasKey matched at `line`; the value starts
    // behind the "=" that follows it.
    const std::size_t begin = line + key_size + 1;
    // A key line without "=" gives the empty value, as the plain lookup does.
    if (begin > bytes_.size() || bytes_[begin - 1] != '=')
        return {};
    const std::size_t feed = bytes_.find('\n', begin);
    std::size_t end = feed == std::string::npos ? bytes_.size() : feed;
    if (feed != std::string::npos && end > begin && bytes_[end - 1] == '\r')
        --end;
    return bytes_.substr(begin, end - begin);
}

bool SectionIndex::UsesSplit(std::string_view header) const {
    return !literal_ && !header.empty() && header.front() == '<';
}

std::optional<std::uint32_t> SectionIndex::FindSection(std::string_view header,
                                                       std::size_t* work) const {
    // The candidates are compared against the header bytes, and `work` is passed on so that the
    // table counts its probes.
    return headers_.Find(
        header,
        [this](std::uint32_t id, std::string_view text) {
            const SectionSpan& section = sections_[id];
            return std::string_view(bytes_.data() + section.header_begin, section.header_size) ==
                   text;
        },
        work);
}

std::optional<std::uint32_t> SectionIndex::FindKeyLine(const SectionSpan& section,
                                                       std::string_view key,
                                                       std::size_t* work) const {
    if (!CanBeKey(key))
        return std::nullopt;
    // Sections with a table are looked up by key. The others are scanned line by line, and each
    // line adds one to `work`; in the indexed mode these bodies are at most kScanBytes long.
    if (section.key_table != 0) {
        return key_tables_[section.key_table - 1].Find(
            key, [this](std::uint32_t line, std::string_view text) { return HasKey(line, text); },
            work);
    }
    const char* const text = bytes_.data();
    for (std::size_t pos = section.body_begin; pos < section.body_end;) {
        if (work)
            ++*work;
        if (HasKey(static_cast<std::uint32_t>(pos), key))
            return static_cast<std::uint32_t>(pos);
        const void* feed = std::memchr(text + pos, '\n', section.body_end - pos);
        pos = feed ? static_cast<const char*>(feed) - text + 1 : section.body_end;
    }
    return std::nullopt;
}

std::string SectionIndex::GetValue(std::string_view header, std::string_view key,
                                   std::size_t* work) const {
    // A header missing from the split, or a key missing from its section, gives the empty string,
    // just as a found line without "=" does.
    if (!UsesSplit(header))
        return GetValueInText(bytes_, header, key);
    const auto id = FindSection(header, work);
    if (!id)
        return {};
    const auto line = FindKeyLine(sections_[*id], key, work);
    return line ? ValueAt(*line, key.size()) : std::string();
}

bool SectionIndex::SectionExists(std::string_view header, std::size_t* work) const {
    if (!UsesSplit(header))
        return SectionExistsInText(bytes_, header);
    return FindSection(header, work).has_value();
}

std::optional<std::size_t> SectionIndex::HeaderLine(std::string_view header) const {
    // With the split the number is stored. Otherwise it is the first line, counted from 1, that
    // equals the header.
    if (UsesSplit(header)) {
        const auto id = FindSection(header, nullptr);
        return id ? std::optional<std::size_t>(sections_[*id].header_line) : std::nullopt;
    }
    LineCursor cursor(bytes_);
    std::string_view line;
    for (std::size_t number = 1; cursor.Next(line); ++number) {
        if (line == header)
            return number;
    }
    return std::nullopt;
}

std::optional<std::size_t> SectionIndex::KeyLine(std::string_view header,
                                                 std::string_view key) const {
    if (!UsesSplit(header)) {
        // The same walk as the lookup, counting lines.
        const auto header_line = HeaderLine(header);
        if (!header_line)
            return std::nullopt;
        LineCursor cursor(bytes_);
        std::string_view line;
        std::size_t number = 0;
        // Skips lines up to and including the header line, so that the search starts at the first
        // body line.
        while (number < *header_line && cursor.Next(line))
            ++number;
        while (cursor.Next(line)) {
            ++number;
            if (KeyOfLine(line) == key)
                return number;
            // The key of a "<" line is checked before stopping, because a section's search
            // includes the next header line.
            if (!line.empty() && line.front() == '<')
                break;
        }
        return std::nullopt;
    }
    const auto id = FindSection(header, nullptr);
    if (!id)
        return std::nullopt;
    const SectionSpan& section = sections_[*id];
    const auto line = FindKeyLine(section, key, nullptr);
    if (!line)
        return std::nullopt;
    return LineNumberAt(section, *line);
}

std::size_t SectionIndex::LineNumberAt(const SectionSpan& section, std::size_t pos) const {
    // Counted from the section's first line or from the last line mark at or
    // before `pos`, whichever is nearer.
    // A short way (most sections) is counted without a search.
    constexpr std::size_t kCountWithoutMarks = 2048;
    std::size_t from = section.body_begin;
    std::size_t number = section.header_line + 1;
    // The mark table is searched only when pos lies more than kCountWithoutMarks bytes into the
    // body. A mark at or before body_begin gains nothing, so the section's own start is kept.
    if (pos - from > kCountWithoutMarks) {
        const auto mark = std::upper_bound(line_marks_.begin(), line_marks_.end(), pos);
        if (mark != line_marks_.begin() && *(mark - 1) > from) {
            from = *(mark - 1);
            number = static_cast<std::size_t>(mark - 1 - line_marks_.begin()) * kLineMarkEvery + 1;
        }
    }
    return number +
           static_cast<std::size_t>(std::count(bytes_.data() + from, bytes_.data() + pos, '\n'));
}

std::string_view SectionIndex::SectionText(std::size_t id) const {
    const SectionSpan& section = sections_.at(id);
    // The text ends at body_end, so it closes with the next header line and its break, or with the
    // end of the text.
    return std::string_view(bytes_.data() + section.header_begin,
                            section.body_end - section.header_begin);
}

SectionHeader SectionIndex::HeaderAt(std::size_t id) const {
    const SectionSpan& section = sections_.at(id);
    return {std::string_view(bytes_.data() + section.header_begin, section.header_size),
            section.header_line};
}

std::optional<std::size_t> SectionIndex::SectionId(std::string_view header) const {
    // The indexed mode answers from headers_; a header that does not start with "<" is never in
    // it, since only "<" lines open sections.
    if (!literal_)
        return FindSection(header, nullptr);
    // The reference mode keeps no header table: the first header that
    // equals, in file order.
    for (std::size_t id = 0; id < sections_.size(); ++id) {
        if (HeaderAt(id).text == header)
            return id;
    }
    return std::nullopt;
}

SectionLine SectionIndex::CutLine(std::size_t pos, std::size_t end, std::size_t& next) const {
    const char* const text = bytes_.data();
    // `end` bounds the search for the line feed, so a section's last line stops at body_end. The
    // line number is left at 0 for the caller to fill.
    const void* feed = std::memchr(text + pos, '\n', end - pos);
    std::size_t text_end = feed ? static_cast<const char*>(feed) - text : end;
    next = feed ? text_end + 1 : end;
    // The carriage return of a CR LF break is not part of the line.
    if (feed && text_end > pos && text[text_end - 1] == '\r')
        --text_end;
    const std::string_view line(text + pos, text_end - pos);
    // Only the first "=" splits the line, so "a=b=c" gives key "a" and value "b=c"; a line without
    // one is all key, with an empty value.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return {line, {}, 0};
    return {line.substr(0, equals), line.substr(equals + 1), 0};
}

bool SectionIndex::SectionLineWalk::Next(SectionLine& line) {
    if (pos_ >= end_)
        return false;
    // pos_ is passed by value as the start and by reference as `next`, so it moves on to the
    // following line only after the cut.
    line = index_.CutLine(pos_, end_, pos_);
    // Line numbers go on from the header's line plus one, one for each line cut.
    line.line = line_++;
    return true;
}

SectionIndex::SectionLineWalk SectionIndex::Lines(std::size_t id) const {
    const SectionSpan& section = sections_.at(id);
    return SectionLineWalk(*this, section.body_begin, section.body_end, section.header_line + 1);
}

std::optional<SectionLine> SectionIndex::FindLine(std::size_t id, std::string_view key) const {
    const SectionSpan& section = sections_.at(id);
    const auto pos = FindKeyLine(section, key, nullptr);
    if (!pos)
        return std::nullopt;
    std::size_t next = 0;
    SectionLine line = CutLine(*pos, section.body_end, next);
    // The number is counted by LineNumberAt, which may count line feeds up to the nearest mark;
    // FindValue skips that count.
    line.line = LineNumberAt(section, *pos);
    return line;
}

std::optional<std::string_view> SectionIndex::FindValue(std::size_t id,
                                                        std::string_view key) const {
    const SectionSpan& section = sections_.at(id);
    const auto pos = FindKeyLine(section, key, nullptr);
    if (!pos)
        return std::nullopt;
    std::size_t next = 0;
    // The result is a view into bytes_, valid while the index lives; a line without "=" gives an
    // empty view, not none.
    return CutLine(*pos, section.body_end, next).value;
}

std::size_t SectionIndex::MemoryBytes() const {
    // Adds up capacities rather than sizes, and adds each key table's own storage on top of the
    // vector slots that hold the tables.
    std::size_t total = bytes_.capacity() + sections_.capacity() * sizeof(SectionSpan) +
                        headers_.MemoryBytes() + locations_.capacity() * sizeof(std::int16_t) +
                        key_tables_.capacity() * sizeof(FirstTextTable) +
                        line_marks_.capacity() * sizeof(std::uint32_t);
    for (const FirstTextTable& table : key_tables_)
        total += table.MemoryBytes();
    return total;
}

}  // namespace morvane::shared
