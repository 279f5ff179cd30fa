// The section index against the literal lookup on arbitrary bytes: both
// must give the same value and the same answer to SectionExists for every
// header and key, whatever the file holds. Walking the index's sections and
// lines must meet what its lookups find, where they find it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "fuzz/split_input.h"
#include "shared/fileproc.h"
#include "shared/section_index.h"
#include "shared/text_file.h"

namespace {

void Compare(const morvane::shared::SectionIndex& index, const std::string& text,
             std::string_view header, std::string_view key) {
    if (index.GetValue(header, key) != morvane::shared::GetValueInText(text, header, key))
        __builtin_trap();
    if (index.SectionExists(header) != morvane::shared::SectionExistsInText(text, header))
        __builtin_trap();
}

// The text with a run of ordinary key lines behind its first line, so that
// the first section outgrows a scan and its keys come from a key table.
std::string Padded(const std::string& text) {
    const std::size_t feed = text.find('\n');
    if (feed == std::string::npos)
        return text;
    std::string padded = text.substr(0, feed + 1);
    for (int i = 0; i < 24; ++i)
        padded += "p" + std::to_string(i % 7) + "=padding of the section\r\n";
    return padded + text.substr(feed + 1);
}

// Every walked section and line against the lookups of the same index.
void CompareWalk(const morvane::shared::SectionIndex& index) {
    std::size_t last_line = 0;
    for (std::size_t id = 0; id < index.SectionCount(); ++id) {
        const morvane::shared::SectionHeader header = index.HeaderAt(id);
        const auto first = index.SectionId(header.text);
        if (header.line <= last_line || !first || *first > id ||
            index.HeaderAt(*first).text != header.text)
            __builtin_trap();
        last_line = header.line;
        const bool read = *first == id;  // the section the lookup reads
        std::unordered_set<std::string_view> keys;
        auto walk = index.Lines(id);
        for (morvane::shared::SectionLine line; walk.Next(line);) {
            if (line.line <= last_line)
                __builtin_trap();
            last_line = line.line;
            const auto found = index.FindLine(id, line.key);
            if (!found || found->key != line.key || found->line > line.line)
                __builtin_trap();
            if (!keys.insert(line.key).second)
                continue;
            if (found->line != line.line || found->value != line.value)
                __builtin_trap();
            if (read && (index.GetValue(header.text, line.key) != line.value ||
                         index.KeyLine(header.text, line.key) != line.line))
                __builtin_trap();
        }
        // The closing "<" line belongs to this section and opens the next.
        if (id + 1 < index.SectionCount() && last_line > index.HeaderAt(id + 1).line)
            __builtin_trap();
        last_line = id + 1 < index.SectionCount() ? index.HeaderAt(id + 1).line - 1 : last_line;
    }
}

// The asked header and key, then the file's own lines as headers with the
// keys of other lines: most of these are found.
void CompareAll(const std::string& text, const std::string& header, const std::string& key,
                std::size_t max_lines) {
    const morvane::shared::SectionIndex index(text);
    Compare(index, text, header, key);
    CompareWalk(index);
    std::vector<std::string_view> lines;
    morvane::shared::LineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(line) && lines.size() < max_lines)
        lines.push_back(line);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view other = lines[(i * 7 + 3) % lines.size()];
        Compare(index, text, lines[i], morvane::shared::KeyOfLine(other));
        Compare(index, text, lines[i], key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lookup = morvane::fuzz::SplitLookupInput(data, size);
    const std::string& header = lookup.header;
    const std::string& key = lookup.key;
    const std::string& text = lookup.text;
    CompareAll(text, header, key, 32);
    CompareAll(Padded(text), header, key, 8);
    return 0;
}
