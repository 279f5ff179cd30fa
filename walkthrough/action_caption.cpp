/*
 * Resolves do "CAPTION" to one row of the actions shown. ChooseByCaption matches the exact bytes
 * first and falls back to comparing screen forms only when no bytes match. Exactly one match
 * yields its row. Otherwise the error lists the shown actions or the numbered commands that tie,
 * with captions quoted through DoCaptionCommand so they can be copied back.
 */
#include "walkthrough/action_caption.h"

#include "walkthrough/commands.h"

namespace morvane::walkthrough {

namespace {

using Matches = std::vector<std::size_t>;

// Rows are counted from 0; the messages add 1 to match "do N".
Matches RowsWhere(const std::vector<std::string>& shown,
                  const std::function<bool(const std::string&)>& matches) {
    Matches rows;
    for (std::size_t row = 0; row < shown.size(); ++row) {
        if (matches(shown[row]))
            rows.push_back(row);
    }
    return rows;
}

// "do 1" and "do 3" / "do 1", "do 3" and "do 4".
std::string NumberCommands(const Matches& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += i + 1 == rows.size() ? " and " : ", ";
        text += "\"do " + std::to_string(rows[i] + 1) + "\"";
    }
    return text;
}

// A caption in quotes as do "CAPTION" takes it, so that it can be copied.
std::string Quoted(std::string_view caption) {
    // Dropping the first three characters removes the leading "do ", leaving the quoted caption
    // with any inner quotes doubled.
    return DoCaptionCommand(caption).substr(3);
}

// "1. "Open the door", 2. "Leave"".
std::string ShownList(const std::vector<std::string>& shown) {
    if (shown.empty())
        return "none is shown";
    std::string text = "shown are ";
    for (std::size_t row = 0; row < shown.size(); ++row)
        text += (row ? ", " : "") + std::to_string(row + 1) + ". " + Quoted(shown[row]);
    return text;
}

}  // namespace

CaptionChoice ChooseByCaption(const std::vector<std::string>& shown, std::string_view caption,
                              const std::function<std::string(std::string_view)>& screen_form) {
    Matches rows = RowsWhere(shown, [caption](const std::string& each) { return each == caption; });
    if (rows.empty()) {
        const std::string wanted = screen_form(caption);
        // The screen form of the typed caption is computed once, and every shown caption is
        // converted for the comparison.
        rows =
            RowsWhere(shown, [&](const std::string& each) { return screen_form(each) == wanted; });
    }
    const std::string quoted = Quoted(caption);
    if (rows.size() == 1)
        return {rows.front(), {}};
    if (rows.empty())
        return {std::nullopt,
                "No action shown is captioned " + quoted + "; " + ShownList(shown) + "."};
    // Two or more rows share the caption, and choosing any one of them would be a guess.
    return {std::nullopt, "The actions " + NumberCommands(rows) +
                              (rows.size() == 2 ? " are both" : " are all") + " captioned " +
                              quoted + ": choose one by its number."};
}

}  // namespace morvane::walkthrough
