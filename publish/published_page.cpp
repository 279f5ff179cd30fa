/*
 * Builds the script text and single-file HTML for a published quest. QuestScript writes
 * window.MORVANE_QUEST, listing the quest's and each language's files by name, with their bytes as
 * base64 when inline. WasmScript puts the engine's wasm into window.MORVANE_WASM. SingleFilePage
 * then swaps the template's stylesheet link and script tags for inline elements, escaping each
 * inlined script so that it cannot close its element early.
 */
#include "publish/published_page.h"

#include <cstdio>

namespace morvane::publish {

namespace {

// The text in a <script> element: "</script" may not appear in it, nor
// "<!--"; "<\/" means "</" to JavaScript in every place where it can occur
// in the scripts the page holds (strings and regular expressions).
std::string InScriptElement(const std::string& script) {
    std::string safe;
    safe.reserve(script.size());
    // Each "<" followed by "/" or "!" gains a backslash: "</script>" becomes "<\/script>" and
    // "<!--" becomes "<\!--".
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '<' && i + 1 < script.size() &&
            (script[i + 1] == '/' || script[i + 1] == '!'))
            safe += "<\\";
        else
            safe += script[i];
    }
    return safe;
}

// Only the first occurrence is replaced; false leaves the text unchanged.
bool ReplaceOnce(std::string& text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    if (at == std::string::npos)
        return false;
    text.replace(at, what.size(), with);
    return true;
}

}  // namespace

std::string Base64(const std::string& bytes) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four digits per started group of three bytes, e.g. 5 bytes reserve 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Takes only whole triples; the one or two bytes left over are padded below.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned value = static_cast<unsigned char>(bytes[i]) << 16 |
                               static_cast<unsigned char>(bytes[i + 1]) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[value >> 18];
        out += kDigits[(value >> 12) & 63];
        out += kDigits[(value >> 6) & 63];
        out += kDigits[value & 63];
    }
    // One byte left gives two digits and "==", two bytes give three digits and "=", e.g. "Ma"
    // gives "TWE=".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned value = static_cast<unsigned char>(bytes[i]) << 16 |
                               (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
        out += kDigits[value >> 18];
        out += kDigits[(value >> 12) & 63];
        out += two ? kDigits[(value >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string ScriptString(const std::string& utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string QuestScript(const PublishedQuest& quest, bool inline_bytes) {
    const auto file_list = [inline_bytes](const std::vector<QuestFileBytes>& files,
                                          const std::string& indent) {
        std::string list = "[\n";
        for (const QuestFileBytes& file : files) {
            list += indent + "  { name: " + ScriptString(file.name);
            // Only the single-file page carries the bytes; the folder page's engine finds each
            // file by name.
            if (inline_bytes)
                list += ", data: \"" + Base64(file.bytes) + "\"";
            list += " },\n";
        }
        return list + indent + "]";
    };
    std::string script = "window.MORVANE_QUEST = {\n  id: " + ScriptString(quest.id) +
                         ",\n  mainFile: " + ScriptString(quest.main_file) +
                         ",\n  files: " + file_list(quest.files, "  ") + ",\n  languages: [\n";
    for (const PublishedLanguage& language : quest.languages)
        script += "    { code: " + ScriptString(language.code) +
                  ", name: " + ScriptString(language.name) +
                  ", files: " + file_list(language.files, "    ") + " },\n";
    return script + "  ],\n};\n";
}

std::string WasmScript(const std::string& wasm) {
    // Base64 holds no "<", so this script needs no InScriptElement.
    return "window.MORVANE_WASM = \"" + Base64(wasm) + "\";\n";
}

std::optional<std::string> SingleFilePage(const std::string& page_template,
                                          const std::string& style, const std::string& quest_script,
                                          const std::string& wasm_script,
                                          const std::string& engine_script,
                                          const std::string& page_script) {
    std::string page = page_template;
    // The chain stops at the first tag it cannot find, and the page is then dropped. The wasm
    // script goes just before the engine script, so MORVANE_WASM is already set when the engine's
    // code runs.
    const bool whole = ReplaceOnce(page, "<link rel=\"stylesheet\" href=\"morvane.css\">",
                                   "<style>\n" + style + "</style>") &&
                       ReplaceOnce(page, "<script src=\"quest.js\"></script>",
                                   "<script>\n" + InScriptElement(quest_script) + "</script>") &&
                       ReplaceOnce(page, "<script src=\"morvane-web.js\"></script>",
                                   "<script>\n" + wasm_script + "</script>\n<script>\n" +
                                       InScriptElement(engine_script) + "</script>") &&
                       ReplaceOnce(page, "<script src=\"morvane.js\"></script>",
                                   "<script>\n" + InScriptElement(page_script) + "</script>");
    if (!whole)
        return std::nullopt;
    return page;
}

}  // namespace morvane::publish
