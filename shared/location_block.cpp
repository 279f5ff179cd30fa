/*
 * Builds the clipboard text of one location from the editor's boxes and its action and text lists.
 * ComposeLocationBlock lays out the location header, title, exits, the two counts, the condition
 * and text pairs and the action headers, and JoinLines puts a line break between them. Every
 * number is written through NumberForm, so it carries a leading blank.
 */
#include "shared/location_block.h"

#include "shared/numbers.h"
#include "shared/preset.h"
#include "shared/quest_keys.h"

namespace morvane::shared {

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += kLineBreak;
        joined += lines[i];
    }
    return joined;
}

// "YslA 1=c1", "Actn_ 1=Open door", ... for actions; "Ysl"/"Text" for texts.
std::string PairLines(const std::vector<CondText>& entries, std::string_view cond_word,
                      std::string_view text_word) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Keys count from 1, so the first entry gives the pair of lines with index 1.
        const long long index = static_cast<long long>(i) + 1;
        lines.push_back(keys::IndexedKey(cond_word, index) + "=" + entries[i].Cond);
        lines.push_back(keys::IndexedKey(text_word, index) + "=" + entries[i].Text);
    }
    return JoinLines(lines);
}

// The editor writes the number as typed, with the blank of "<ACT_ " ahead.
std::string ActionHeaders(const std::string& number, std::size_t count) {
    std::string headers;
    for (std::size_t i = 1; i <= count; ++i) {
        // For number "3" and two actions this gives "<ACT_ 3_ 1>" and "<ACT_ 3_ 2>", each followed
        // by a line break.
        headers += "<ACT_ " + number + "_" + NumberForm(static_cast<long long>(i)) + ">";
        headers += kLineBreak;
    }
    return headers;
}

}  // namespace

std::string ComposeLocationBlock(const LocationBoxes& boxes, const std::vector<CondText>& acts,
                                 const std::vector<CondText>& texts) {
    std::vector<std::string> exit_lines;
    for (std::size_t i = 0; i < boxes.exits.size(); ++i) {
        // The exit keys are taken in the same order as the boxes' exits, one line each.
        exit_lines.push_back(std::string(keys::kExitKeys[i]) + "=" + boxes.exits[i]);
    }
    const std::vector<std::string> parts = {
        "<LOC_ " + boxes.number + ">",
        std::string(keys::kTitle) + "=" + boxes.title,
        JoinLines(exit_lines),
        std::string(keys::kActNum) + "=" + NumberForm(static_cast<long long>(acts.size())),
        std::string(keys::kTextNum) + "=" + NumberForm(static_cast<long long>(texts.size())),
        PairLines(acts, keys::kYslA, keys::kActn),
        PairLines(texts, keys::kYsl, keys::kText),
        ActionHeaders(boxes.number, acts.size()),
    };
    // An empty action list still keeps its place: the join puts a line break ahead of the empty
    // part, so the block ends with a line break in either case.
    return JoinLines(parts);
}

}  // namespace morvane::shared
