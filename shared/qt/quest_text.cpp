#include "shared/qt/quest_text.h"

#include <iconv.h>

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace morvane::qt {

namespace {

bool IsValidUtf8(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        unsigned int min = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, min = 0x10000;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        unsigned int code = lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Converts between encodings with glibc's iconv; empty when the code page is
// unknown or the text cannot be converted whole.
std::optional<std::string> Convert(const std::string& bytes, const std::string& to,
                                   const std::string& from) {
    iconv_t converter = ::iconv_open(to.c_str(), from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(bytes.size() * 4 + 16, '\0');
    char* in_ptr = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    const std::size_t result = ::iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left);
    ::iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        return std::nullopt;
    out.resize(out.size() - out_left);
    return out;
}

}  // namespace

std::string LegacyCodePage() {
    const char* named = std::getenv("MORVANE_CODEPAGE");
    return named && *named ? named : "WINDOWS-1251";
}

QString QuestToQString(const std::string& bytes) {
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    if (auto utf8 = Convert(bytes, "UTF-8", LegacyCodePage())) {
        return QString::fromUtf8(utf8->data(), qsizetype(utf8->size()));
    }
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string QStringToQuest(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::string bytes(utf8.constData(), std::size_t(utf8.size()));
    if (!std::getenv("MORVANE_CODEPAGE"))
        return bytes;
    return Convert(bytes, LegacyCodePage(), "UTF-8").value_or(bytes);
}

std::string FileNameBytes(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace morvane::qt
