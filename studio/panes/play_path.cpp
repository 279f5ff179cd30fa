/*
 * Keeps a walkthrough as lines_, with starts_ holding the index of each command's first line.
 * StartNew, StartFromSavedGame and SetLines replace both. Add appends a command with its answers
 * and expectation. DropLast and CutBefore shorten lines_ and starts_ together. CommandAt maps a
 * replay's stop line back to its command through starts_.
 */
#include "studio/panes/play_path.h"

#include <algorithm>
#include <cctype>

#include "shared/quest_keys.h"
#include "walkthrough/commands.h"

namespace morvane::studio::panes {

namespace {

std::string ExpectLocation(std::int16_t location) {
    return "expect location " + std::to_string(location);
}

}  // namespace

void PlayPath::StartNew() {
    lines_ = {"new"};
    starts_.clear();
}

void PlayPath::StartFromSavedGame(const std::string& saved_game, std::int16_t location) {
    lines_ = {"load", saved_game, ExpectLocation(location)};
    starts_.clear();
}

void PlayPath::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    starts_.clear();
    // Every line behind the start that is neither an expectation nor a
    // box's empty answer begins a command; the start is "new", or "load"
    // and its file.
    std::size_t first = 1;
    // After "load", index 1 holds the saved game's file, so commands begin at index 2; otherwise
    // they begin at index 1.
    if (!lines_.empty() && lines_.front() == "load")
        first = 2;
    for (std::size_t i = first; i < lines_.size(); ++i) {
        if (!lines_[i].empty() && lines_[i].rfind("expect", 0) != 0)
            starts_.push_back(i);
    }
}

std::string PlayPath::DoItLine(std::optional<std::size_t> row,
                               const std::vector<std::string>& shown) {
    if (!row)
        return "do";
    // The caption is used only when exactly one shown action has it. For example, with shown
    // {"Open","Take","Open"}, row 1 gives the caption command and row 0 gives "do 1".
    if (*row < shown.size() && std::count(shown.begin(), shown.end(), shown[*row]) == 1)
        return walkthrough::DoCaptionCommand(shown[*row]);
    return "do " + std::to_string(*row + 1);
}

std::string PlayPath::MoveLine(game::Direction direction) {
    // The exit key's text is lowercased to form the terminal's move word.
    std::string word(shared::keys::kExitKeys[static_cast<int>(direction)]);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

std::string PlayPath::LookLine(std::size_t row) {
    return "look " + std::to_string(row + 1);
}

void PlayPath::Add(const std::string& command, std::optional<std::int16_t> location,
                   const std::vector<std::string>& answers) {
    if (lines_.empty())
        StartNew();
    // The index is recorded before the push, so DropLast can resize back to exactly this point.
    starts_.push_back(lines_.size());
    lines_.push_back(command);
    lines_.insert(lines_.end(), answers.begin(), answers.end());
    if (location)
        lines_.push_back(ExpectLocation(*location));
}

bool PlayPath::DropLast() {
    if (starts_.empty())
        return false;
    // This also drops the command's answers, its expectation and any ExpectHere lines after it.
    lines_.resize(starts_.back());
    starts_.pop_back();
    return true;
}

void PlayPath::CutBefore(int line) {
    const std::size_t keep = line < 1 ? 0 : static_cast<std::size_t>(line - 1);
    while (!starts_.empty() && starts_.back() >= keep)
        starts_.pop_back();
    if (keep < lines_.size())
        lines_.resize(keep);
}

void PlayPath::ExpectHere(std::int16_t location) {
    lines_.push_back(ExpectLocation(location));
}

std::string PlayPath::Text() const {
    std::string text;
    for (const std::string& line : lines_)
        text += line + "\n";
    return text;
}

std::pair<std::size_t, std::string> PlayPath::CommandAt(int line) const {
    std::pair<std::size_t, std::string> found{0, ""};
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        if (static_cast<int>(starts_[i]) + 1 > line)
            break;
        found = {i + 1, lines_[starts_[i]]};
    }
    return found;
}

}  // namespace morvane::studio::panes
