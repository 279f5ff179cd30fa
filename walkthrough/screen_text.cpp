/*
 * Writes everything the terminal shows, from the play window to boxes and menus, as lines of text.
 * Every quest text passes through Printable, which turns control bytes into "?" and lets other
 * bytes pass. The public builders join such texts with fixed labels, and Line ends a line with one
 * "\n". Descriptions are split on CR LF, while PrintableLines splits on bare line feeds.
 */
#include "walkthrough/screen_text.h"

#include <vector>

#include "walkthrough/words.h"

namespace morvane::walkthrough {

namespace {

// The lines of a text whose line breaks are CR LF, as the description's are.
std::vector<std::string_view> BrokenLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        // A text with no CR LF is one line. A trailing CR LF leaves an empty last line, so
        // "a\r\nb\r\n" gives "a", "b" and "". A lone LF stays inside its line, where Printable
        // makes it "?".
        const std::size_t end = text.find("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 2);
    }
}

std::string IndentedLines(std::string_view text) {
    std::string indented;
    for (const std::string_view line : BrokenLines(text)) {
        indented += "  " + Printable(line) + "\n";
    }
    return indented;
}

std::string NumberedList(std::string_view heading, const std::vector<std::string>& entries) {
    // Numbering from 1 matches "do N" and "look N", which Session::Row turns back into index N-1.
    if (entries.empty())
        return std::string(heading) + " (none)\n";
    std::string list = std::string(heading) + "\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        list += "  " + std::to_string(i + 1) + ". " + Printable(entries[i]) + "\n";
    }
    return list;
}

// The exits as the compass commands that take them: "n", "nw", ...
std::string ExitsLine(const std::vector<std::string>& exits) {
    std::string line = "Exits:";
    for (const std::string& exit : exits) {
        // Lowercased so the line reads as the compass commands a player types.
        line += " " + Lowercase(exit);
    }
    return Line(exits.empty() ? line + " (none)" : line);
}

std::string BoxHead(std::string_view kind, std::string_view title) {
    return std::string(kind) + " [" + Printable(title) + "]: ";
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        // The tab is kept. The other C0 controls, including CR and LF, and DEL each become one
        // "?".
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) {
            printable += '?';
            ++pos;
            continue;
        }
        // A C1 control (U+0080 to U+009F) is the two bytes 0xC2 0x80..0x9F
        // of UTF-8; the same bytes elsewhere, or a lone byte of an 8-bit
        // code page, are text and pass as they are.
        if (byte == 0xc2 && pos + 1 < text.size()) {
            // The two-byte pair becomes a single "?", so 0xC2 0x85 gives "?". A 0xC2 at the very
            // end of the text, or one followed by another byte, passes unchanged.
            const auto next = static_cast<unsigned char>(text[pos + 1]);
            if (next >= 0x80 && next <= 0x9f) {
                printable += '?';
                pos += 2;
                continue;
            }
        }
        printable += text[pos];
        ++pos;
    }
    return printable;
}

std::string PrintableLines(std::string_view text) {
    std::string printable;
    while (true) {
        // Only the pieces between line feeds go through Printable, so the feeds themselves
        // survive: "a\nb\x07" gives "a\nb?".
        const std::size_t end = text.find('\n');
        printable += Printable(text.substr(0, end));
        if (end == std::string_view::npos)
            return printable;
        printable += '\n';
        text.remove_prefix(end + 1);
    }
}

std::string Line(std::string_view text) {
    return std::string(text) + "\n";
}

std::string ViewText(const game::PlayView& view) {
    // The leading "\n" sets each display apart from the output before it by a blank line.
    std::string text = "\n" + Line("Location: " + Printable(view.caption));
    // BrokenLines of an empty text gives one empty line, so without this check an empty
    // description would print a bare indented line.
    if (!view.description.empty())
        text += IndentedLines(view.description);
    text += NumberedList("Actions:", view.actions);
    text += NumberedList("Inventory:", view.inventory);
    text += Line("Status: " + Printable(view.status));
    text += ExitsLine(view.exits);
    return text;
}

std::string MessageLine(std::string_view text, std::string_view title, bool warning) {
    return Line(BoxHead(warning ? "Warning" : "Message", title) + Printable(text));
}

std::string QuestionPrompt(std::string_view text, std::string_view title) {
    // No Line here: the prompt stays open, so the answer, echoed or typed, follows on the same
    // line.
    return BoxHead("Question", title) + Printable(text) + " (yes/no)> ";
}

std::string InputPrompt(std::string_view prompt, std::string_view title) {
    return BoxHead("Input", title) + Printable(prompt) + "> ";
}

std::string MenuText(const game::MenuTexts& menu) {
    return "\n" + Line("Main Menu") + Line("Name: " + Printable(menu.name)) +
           Line("Author: " + Printable(menu.author)) + Line(kMenuCommands);
}

std::string SelectionText() {
    return Line("Select file");
}

std::string CharText(const game::CharTexts& labels) {
    return Line("Quest: " + Printable(labels.quest_name)) +
           Line("Points: " + Printable(labels.points));
}

std::string NotesText(std::string_view notes) {
    // An empty note prints "Notes: (none)" instead of an empty indented block.
    if (notes.empty())
        return Line("Notes: (none)");
    return Line("Notes:") + IndentedLines(notes);
}

std::string UnknownCommandLine(std::string_view line, std::string_view commands) {
    // The typed line is trimmed and made printable before it is quoted back to the player.
    return Line("Unknown command \"" + Printable(Trim(line)) + "\". " + std::string(commands));
}

}  // namespace morvane::walkthrough
