#include "game/tty/line_editor.h"

// libedit's readline.h needs stdio's FILE declared ahead of it.
#include <editline/readline.h>

#include <cstdio>
#include <cstdlib>

#include "walkthrough/words.h"

namespace morvane::game::tty {

using walkthrough::Trim;

namespace {

// Enough to go back through a long session; the oldest lines go first.
constexpr int kHistoryLines = 500;

}  // namespace

LineEditor::LineEditor() {
    using_history();
    stifle_history(kHistoryLines);
}

LineEditor::~LineEditor() {
    clear_history();
}

std::optional<std::string> LineEditor::ReadLine(const std::string& prompt) {
    char* typed = readline(prompt.c_str());
    if (!typed)
        return std::nullopt;
    std::string line(typed);
    std::free(typed);
    const HIST_ENTRY* last =
        history_length > 0 ? history_get(history_base + history_length - 1) : nullptr;
    if (!Trim(line).empty() && !(last && last->line == line))
        add_history(line.c_str());
    return line;
}

}  // namespace morvane::game::tty
