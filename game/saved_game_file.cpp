#include "game/saved_game_file.h"

#include <limits>

#include "game/texts.h"
#include "shared/numbers.h"
#include "shared/preset.h"
#include "shared/text_file.h"

namespace morvane::game {

namespace {

// Takes the lines of a saved game one by one, as far as they are needed.
class SavedGameLines {
  public:
    SavedGameLines(std::size_t slots, std::size_t vars, const std::string& name)
        : slots_(slots), vars_(vars), needed_(2 + slots + vars), name_(name) {}

    // False once no more lines are wanted: all are read, or one was wrong.
    bool Wanted() const { return result_.error.empty() && numbers_.size() < needed_; }

    void Take(std::string_view line) {
        const double number = shared::ReadNumber(Kept(line));
        const auto value = shared::ToInt16(number);
        if (!value) {
            result_.error = "Line " + std::to_string(numbers_.size() + 1) + " of " + name_ + ": " +
                            texts::DoesNotFit(number) + ", so no game was loaded.";
            return;
        }
        numbers_.push_back(*value);
    }

    SavedGameRead Finish() {
        if (!result_.error.empty())
            return std::move(result_);
        // A save of an older version of the quest lacks the lines of the
        // variables added at the end since; those start at their initial
        // values. Without every position and slot it is no save of this quest.
        if (numbers_.size() < 2 + slots_) {
            result_.error = name_ + " holds " + std::to_string(numbers_.size()) +
                            " lines, but a saved game of this quest has " +
                            std::to_string(needed_) + " (2 + " + std::to_string(slots_) +
                            " backpack slots + " + std::to_string(vars_) +
                            " variables; at least the " + std::to_string(2 + slots_) +
                            " of the positions and slots), so no game was loaded.";
            return std::move(result_);
        }
        SavedGame saved;
        saved.CurLoc = numbers_[0];
        saved.PrevLoc = numbers_[1];
        saved.Backpack.assign(numbers_.begin() + 2, numbers_.begin() + 2 + slots_);
        saved.Values.assign(numbers_.begin() + 2 + slots_, numbers_.end());
        result_.saved = std::move(saved);
        return std::move(result_);
    }

    // What of a line is read: its first kSavedLineKept bytes behind its
    // leading blanks.
    static std::string_view Kept(std::string_view line) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            return {};
        return line.substr(start, kSavedLineKept);
    }

  private:
    std::size_t slots_;
    std::size_t vars_;
    std::size_t needed_;
    const std::string& name_;
    std::vector<std::int16_t> numbers_;
    SavedGameRead result_;
};

// Reads the next line of `in` into `line`, keeping only what Kept() would
// read of it. False at the end of the input.
bool NextKeptLine(std::istream& in, std::string& line) {
    line.clear();
    std::istream::sentry ok(in, true);
    if (!ok)
        return false;
    std::streambuf& buffer = *in.rdbuf();
    bool any = false;
    bool in_blanks = true;
    for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
        any = true;
        if (c == '\n')
            return true;
        if (in_blanks && (c == ' ' || c == '\t'))
            continue;
        in_blanks = false;
        if (line.size() < kSavedLineKept)
            line.push_back(static_cast<char>(c));
    }
    in.setstate(std::ios::eofbit);
    return any;
}

}  // namespace

std::string FormatSavedGame(const SavedGame& saved) {
    std::string text;
    const auto add = [&text](std::int16_t value) {
        text += shared::NumberForm(value) + shared::kLineBreak;
    };
    add(saved.CurLoc);
    add(saved.PrevLoc);
    for (const std::int16_t slot : saved.Backpack)
        add(slot);
    for (const std::int16_t value : saved.Values)
        add(value);
    return text;
}

SavedGameRead ParseSavedGame(std::string_view bytes, std::size_t slots, std::size_t vars,
                             const std::string& name) {
    SavedGameLines lines(slots, vars, name);
    shared::LineCursor cursor(bytes);
    std::string_view line;
    while (lines.Wanted() && cursor.Next(line))
        lines.Take(line);
    return lines.Finish();
}

SavedGameRead ReadSavedGame(std::istream& in, std::size_t slots, std::size_t vars,
                            const std::string& name) {
    SavedGameLines lines(slots, vars, name);
    std::string line;
    while (lines.Wanted() && NextKeptLine(in, line))
        lines.Take(line);
    return lines.Finish();
}

}  // namespace morvane::game
