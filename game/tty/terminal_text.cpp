#include "game/tty/terminal_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cctype>
#include <cerrno>

#include "shared/text_encoding.h"

namespace morvane::game::tty {

namespace {

bool IsUtf8Name(const std::string& codeset) {
    std::string letters;
    for (const char c : codeset) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return letters == "UTF8";
}

// U+0080..U+009F steer some terminals as escape sequences do.
std::string WithoutC1Controls(std::string utf8) {
    std::string clean;
    clean.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const bool c1 = byte == 0xC2 && i + 1 < utf8.size() &&
                        static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
        if (c1) {
            clean += '?';
            ++i;
        } else {
            clean += utf8[i];
        }
    }
    return clean;
}

// The bytes of the UTF-8 sequence that starts with `lead` (1 for a stray
// byte), to step over a character the target cannot take.
std::size_t SequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// UTF-8 text in `codeset`, character by character where it must be: unlike
// ConvertEncoding, which converts a text whole or not at all, a terminal
// shows what it can and "?" for the rest.
std::string Utf8To(const std::string& codeset, const std::string& utf8) {
    iconv_t converter = ::iconv_open((codeset + "//TRANSLIT").c_str(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        converter = ::iconv_open(codeset.c_str(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return utf8;  // a set iconv does not know: leave the text as it is
    std::string out;
    char* in_ptr = const_cast<char*>(utf8.data());
    std::size_t in_left = utf8.size();
    char chunk[256];
    while (in_left > 0) {
        char* out_ptr = chunk;
        std::size_t out_left = sizeof chunk;
        const std::size_t result = ::iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left);
        const int error = errno;
        out.append(chunk, sizeof chunk - out_left);
        if (result != static_cast<std::size_t>(-1) || error == E2BIG)
            continue;
        // A character the set lacks (or a cut one at the end): "?" for it.
        out += '?';
        const std::size_t skip = SequenceLength(static_cast<unsigned char>(*in_ptr));
        const std::size_t step = skip < in_left ? skip : in_left;
        in_ptr += step;
        in_left -= step;
    }
    ::iconv_close(converter);
    return out;
}

}  // namespace

TerminalText TerminalText::ForLocale() {
    const char* codeset = ::nl_langinfo(CODESET);
    return TerminalText(codeset && *codeset ? codeset : "ANSI_X3.4-1968");
}

std::string TerminalText::operator()(std::string_view text) const {
    if (codeset_.empty())
        return std::string(text);
    std::string shown;
    shown.reserve(text.size());
    while (true) {
        const std::size_t end = text.find('\n');
        shown += LineForTerminal(text.substr(0, end));
        if (end == std::string_view::npos)
            return shown;
        shown += '\n';
        text.remove_prefix(end + 1);
    }
}

std::string TerminalText::LineForTerminal(std::string_view line) const {
    bool ascii = true;
    for (const char c : line)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return std::string(line);
    const std::string utf8 = WithoutC1Controls(shared::QuestTextToUtf8(line));
    return IsUtf8Name(codeset_) ? utf8 : Utf8To(codeset_, utf8);
}

}  // namespace morvane::game::tty
