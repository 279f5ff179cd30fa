// The translated quest: every quest file with the translated texts put in
// place of the originals and every other byte left as it was. The one
// writer behind "morvane-check translate apply", the checker's proof and
// the games that play a translation (through quest index overlays).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "translation/catalog.h"
#include "translation/quest_texts.h"

namespace morvane::shared {
class QuestIndex;
}

namespace morvane::translation {

// A fault of one text or one file of the translation.
struct TranslationProblem {
    std::string file;  // relative to the quest folder
    std::size_t line = 0;
    std::string code;     // "not-encodable", "structure-changed"
    std::string message;  // names the entry
};

struct TranslatedQuest {
    // Each quest file by its path (QuestText::path), with its name and its
    // translated bytes, the main file first.
    struct TranslatedFile {
        std::string name;
        std::string path;
        std::string bytes;
    };
    std::vector<TranslatedFile> files;
    std::size_t translated = 0;
    std::size_t fuzzy = 0;         // kept in the original
    std::size_t untranslated = 0;  // kept in the original (changed sources included)
    std::vector<TranslationProblem> problems;
};

// The entry that translates `text`, if it is a live, translated, not fuzzy
// one made for the text as it stands now.
const CatalogEntry* TranslationOf(const Catalog& catalog, const QuestText& text);

// True when `encoding` names an encoding that glibc's iconv can write.
bool IsKnownEncoding(const std::string& encoding);

// Writes the translation of `texts` (listed through `index`) from
// `catalog`, the translated texts in `encoding` ("UTF-8" or an 8-bit code
// page). A text that the encoding cannot hold keeps its original and is a
// problem; so is a translated file whose sections, keys or values outside
// the texts differ from the original's, or a location whose actions become
// equal (or different) where the originals are not.
TranslatedQuest TranslateQuest(shared::QuestIndex& index, const std::vector<QuestText>& texts,
                               const Catalog& catalog, const std::string& encoding);

// Puts the translated files in place of the originals for every lookup
// through `index` (the games play a translation this way).
void OverlayTranslation(shared::QuestIndex& index, const TranslatedQuest& quest);

}  // namespace morvane::translation
