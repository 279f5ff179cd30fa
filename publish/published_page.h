// What morvane-publish writes: the page, the web engine and the quest, as a
// folder for a web server or as one HTML file that holds everything.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvane::publish {

// One quest file as the page puts it into the engine's file system: its
// name relative to the quest folder and its bytes.
struct QuestFileBytes {
    std::string name;
    std::string bytes;
};

// One translation of the quest: its language and the files its texts
// change, translated (the page writes them over the originals).
struct PublishedLanguage {
    std::string code;
    std::string name;  // the language's own name, for the page's choice
    std::vector<QuestFileBytes> files;
};

struct PublishedQuest {
    // Names the quest's saved games in the browser's storage: the quest
    // folder's name and the main file, so a new edition keeps them.
    std::string id;
    std::string main_file;
    std::vector<QuestFileBytes> files;
    std::vector<PublishedLanguage> languages;
};

// `bytes` in base64 (RFC 4648, with padding). Written here because the
// page needs only this one small encoder and no library in use offers it.
std::string Base64(const std::string& bytes);

// A text as a JSON string literal that is also safe inside an HTML <script>
// element ("<" is escaped, so no "</script>" can close it).
std::string ScriptString(const std::string& utf8);

// The script quest.js: the quest's manifest (id, main file, file names,
// and the languages with their files), with the files' bytes inlined in
// base64 when `inline_bytes` is set.
std::string QuestScript(const PublishedQuest& quest, bool inline_bytes);

// The script that hands the engine's WebAssembly to the page in base64.
std::string WasmScript(const std::string& wasm);

// The page with its <link> and <script> elements for the style sheet, the
// quest, the engine and the page's script replaced by the texts themselves
// (the engine's script preceded by `wasm_script`). Empty when the template
// lacks one of them.
std::optional<std::string> SingleFilePage(const std::string& page_template,
                                          const std::string& style, const std::string& quest_script,
                                          const std::string& wasm_script,
                                          const std::string& engine_script,
                                          const std::string& page_script);

}  // namespace morvane::publish
