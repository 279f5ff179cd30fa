/*
 * Turns quest bytes into UTF-8 and back. IsValidUtf8 decodes each sequence to its code point,
 * rejecting overlong forms, surrogates and values past U+10FFFF. QuestTextToUtf8 keeps valid text
 * as it is; otherwise it tries iconv from the code page that LegacyCodePage reads from the
 * environment, and failing that maps every byte as Latin-1. Utf8ToQuestText converts back only
 * when MORVANE_CODEPAGE is set, and keeps the UTF-8 when iconv fails.
 */
#include "shared/text_encoding.h"

#include <iconv.h>

#include <cstdlib>

namespace morvane::shared {

namespace {

// The length of the UTF-8 sequence that `lead` starts and the smallest code
// point it may carry; 0 for a byte that starts none.
struct SequenceStart {
    std::size_t length = 0;
    unsigned int min = 0;
};

// Continuation bytes 0x80 to 0xBF, and leads from 0xF8 up, start no sequence. Leads 0xF5 to 0xF7
// pass here but decode past U+10FFFF, so the range check rejects them.
SequenceStart StartOf(unsigned char lead) {
    if (lead < 0x80)
        return {1, 0};
    if ((lead & 0xE0) == 0xC0)
        return {2, 0x80};
    if ((lead & 0xF0) == 0xE0)
        return {3, 0x800};
    if ((lead & 0xF8) == 0xF0)
        return {4, 0x10000};
    return {};
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // Each byte is taken as the code point of the same value, so 0xE9 becomes C3 A9 and
            // the result is always valid UTF-8.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const SequenceStart start = StartOf(lead);
        if (start.length == 0 || i + start.length > bytes.size())
            return false;
        // For C3 A9 the lead gives 3, and the code becomes 3 << 6 | 0x29 = 0xE9. C0 80 decodes to
        // 0, below its minimum of 0x80, and fails as overlong.
        unsigned int code = start.length == 1 ? lead : lead & (0xFF >> (start.length + 1));
        for (std::size_t k = 1; k < start.length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < start.min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += start.length;
    }
    return true;
}

std::string LegacyCodePage() {
    const char* named = std::getenv("MORVANE_CODEPAGE");
    // A variable that is set but empty counts as unset.
    return named && *named ? named : "WINDOWS-1251";
}

std::optional<std::string> ConvertEncoding(std::string_view bytes, const std::string& to,
                                           const std::string& from) {
    iconv_t converter = ::iconv_open(to.c_str(), from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Four bytes a character hold any 8-bit code page in UTF-8 and back.
    std::string out(bytes.size() * 4 + 16, '\0');
    char* in_ptr = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    // A single call must convert the whole text. An invalid or incomplete sequence, or a full
    // buffer, makes iconv return -1, and the conversion then fails as a whole.
    const std::size_t result = ::iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left);
    ::iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        return std::nullopt;
    out.resize(out.size() - out_left);
    return out;
}

std::string QuestTextToUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    if (auto utf8 = ConvertEncoding(bytes, "UTF-8", LegacyCodePage()))
        return *utf8;
    return Latin1ToUtf8(bytes);
}

std::string Utf8ToQuestText(const std::string& utf8) {
    // With the variable unset the text stays UTF-8. If it is set but empty, the text is converted
    // to Windows-1251, since LegacyCodePage treats an empty value as unset.
    if (!std::getenv("MORVANE_CODEPAGE"))
        return utf8;
    return ConvertEncoding(utf8, LegacyCodePage(), "UTF-8").value_or(utf8);
}

}  // namespace morvane::shared
