// How quest texts reach the terminal: read by the one rule the windows use
// too (valid UTF-8 is UTF-8, anything else the legacy code page, see
// shared/text_encoding.h) and written in the terminal's character set.
#pragma once

#include <string>
#include <string_view>

namespace morvane::game::tty {

class TerminalText {
  public:
    // The bytes as they are (--raw).
    static TerminalText Raw() { return TerminalText(""); }
    // The character set of the current locale (LC_CTYPE), as
    // nl_langinfo(CODESET) names it.
    static TerminalText ForLocale();
    // The character set `codeset`, as iconv names it ("UTF-8", "KOI8-R").
    static TerminalText ForCodeset(std::string codeset) { return TerminalText(std::move(codeset)); }

    // `text` as the terminal is to show it. Each line is read by itself,
    // because every line of a screen holds one quest text at most and two
    // files of a quest may differ in their encoding. C1 control characters
    // become "?", like the other control characters, and a character the
    // terminal's set lacks becomes its nearest likeness or "?".
    std::string operator()(std::string_view text) const;

  private:
    explicit TerminalText(std::string codeset) : codeset_(std::move(codeset)) {}
    std::string LineForTerminal(std::string_view line) const;

    std::string codeset_;  // empty: raw bytes
};

}  // namespace morvane::game::tty
